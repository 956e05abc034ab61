/*
 * Edits a project's title and description and shows its file name, lowercased, in a tree below
 * them. The controls are filled once from the project when the dialog is built. Only OK writes
 * both texts back and calls SetModified, even if nothing changed; Cancel leaves the project as it
 * was.
 */
#include "ui/dialogs/project_information_dialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "project/project_ancestor.h"

namespace qv {

TFProjectInformation::TFProjectInformation(TProjectAncestor& project, QWidget* parent)
    : QDialog(parent), fProject(project) {
    setObjectName("FProjectInformation");
    setWindowTitle("Project information");
    resize(460, 380);
    auto* layout = new QVBoxLayout(this);
    auto* group = new QGroupBox(" Project information ", this);
    auto* form = new QFormLayout(group);
    fTitle = new QLineEdit(QString::fromStdString(project.Title), group);
    fTitle->setObjectName("Title");
    fDescription = new QPlainTextEdit(QString::fromStdString(project.Description), group);
    fDescription->setObjectName("Description");
    form->addRow("Title:", fTitle);
    form->addRow("Description:", fDescription);
    layout->addWidget(group, 1);

    fOther = new QTreeWidget(this);
    fOther->setObjectName("OtherInformation");
    fOther->setColumnCount(2);
    fOther->setHeaderLabels({"Item", "Value"});
    auto* band = new QTreeWidgetItem(fOther, {"Other information.."});
    // The lowercasing affects only this display; the project's FileName is never written.
    new QTreeWidgetItem(band, {"Filename", QString::fromStdString(project.FileName).toLower()});
    fOther->expandAll();
    layout->addWidget(fOther);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &TFProjectInformation::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &TFProjectInformation::reject);
}

// Writes both texts back and marks the project modified without comparing them to the old values,
// then closes with Accepted.
void TFProjectInformation::accept() {
    fProject.Title = fTitle->text().toStdString();
    fProject.Description = fDescription->toPlainText().toStdString();
    fProject.SetModified();
    QDialog::accept();
}

}  // namespace qv
