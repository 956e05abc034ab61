#include "ui/dialogs/about_window.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QTabWidget>
#include <QVBoxLayout>

#include "base/program_identity.h"
#include "ui/main_window/help_files.h"
#include "ui/main_window/icons.h"

namespace qv {

TFAbout::TFAbout(QWidget* parent, std::optional<TMemoryStatus> memory) : QDialog(parent) {
    setObjectName("FAbout");
    setWindowTitle("About program");
    fTabs = new QTabWidget(this);
    fTabs->setObjectName("AboutTabs");
    auto* page = new QWidget(fTabs);
    fTabs->addTab(page, "Information");

    auto* logo = new QLabel(page);
    logo->setPixmap(LogoPixmap(96));
    auto* name = new QLabel("Quorvane®", page);
    QFont big = name->font();
    big.setPointSizeF(big.pointSizeF() * 1.8);
    big.setBold(true);
    name->setFont(big);
    auto* text = new QLabel(page);
    text->setTextFormat(Qt::PlainText);
    text->setText(QString("Version %1\n%2\n\nSupport: %3\nHome page: %4")
                      .arg(QString::fromUtf8(kProgramVersion.data(), kProgramVersion.size()),
                           QString::fromUtf8(kCopyrightLine.data(), kCopyrightLine.size()),
                           kSupportAddress, kHomePage));
    text->setTextInteractionFlags(Qt::TextSelectableByMouse);

    // Unknown figures stay empty.
    fTotal = new QLabel(
        memory ? QString::fromStdString(FormatKilobytes(memory->TotalKilobytes)) : QString(), page);
    fTotal->setObjectName("LTotalMemory");
    // LoadPercent is shown as the number followed by " %", so 42 becomes "42 %".
    fUsed = new QLabel(memory ? QString("%1 %").arg(memory->LoadPercent) : QString(), page);
    fUsed->setObjectName("LUsedMemory");
    auto* figures = new QFormLayout;
    figures->addRow("Total physical memory:", fTotal);
    figures->addRow("Used memory:", fUsed);

    auto* right = new QVBoxLayout;
    right->addWidget(name);
    right->addWidget(text);
    right->addLayout(figures);
    right->addStretch();
    auto* row = new QHBoxLayout(page);
    // Top alignment keeps the logo level with the name instead of centred against the taller text
    // column.
    row->addWidget(logo, 0, Qt::AlignTop);
    row->addLayout(right);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(fTabs);
    layout->addWidget(buttons);
}

}  // namespace qv
