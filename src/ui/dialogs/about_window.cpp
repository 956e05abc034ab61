#include "ui/dialogs/about_window.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "base/program_identity.h"
#include "ui/main_window/help_files.h"
#include "ui/main_window/icons.h"

namespace qv {

TFAbout::TFAbout(QWidget* parent) : QDialog(parent) {
    setObjectName("FAbout");
    setWindowTitle("About Quorvane");
    auto* logo = new QLabel(this);
    logo->setPixmap(LogoPixmap(96));
    auto* name = new QLabel("Quorvane®", this);
    QFont big = name->font();
    big.setPointSizeF(big.pointSizeF() * 1.8);
    big.setBold(true);
    name->setFont(big);
    auto* text = new QLabel(this);
    text->setTextFormat(Qt::PlainText);
    text->setText(QString("Version %1\n%2\n\nSupport: %3\nHome page: %4")
                      .arg(QString::fromUtf8(kProgramVersion.data(), kProgramVersion.size()),
                           QString::fromUtf8(kCopyrightLine.data(), kCopyrightLine.size()),
                           kSupportAddress, kHomePage));
    text->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    auto* right = new QVBoxLayout;
    right->addWidget(name);
    right->addWidget(text);
    auto* row = new QHBoxLayout;
    row->addWidget(logo, 0, Qt::AlignTop);
    row->addLayout(right);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(row);
    layout->addWidget(buttons);
}

}  // namespace qv
