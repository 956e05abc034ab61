/*
 * Builds the five sunken, fixed-width plain text panels of the status bar, fills the first two
 * with the informational text and the version, and lets ShowState and ShowHint overwrite the third
 * and fourth panels.
 */
#include "ui/main_window/status_bar.h"

#include <QLabel>

#include "base/program_identity.h"

namespace qv {

TMainStatusBar::TMainStatusBar(QWidget* parent) : QStatusBar(parent) {
    setObjectName("StatusBar1");
    setSizeGripEnabled(true);
    for (size_t i = 0; i < fPanels.size(); ++i) {
        auto* panel = new QLabel(this);
        panel->setObjectName("StatusPanel" + QString::number(i));
        // Plain text, so a state or hint that looks like markup is shown as it is.
        panel->setTextFormat(Qt::PlainText);
        panel->setFixedWidth(kWidths[i]);
        panel->setFrameShape(QFrame::StyledPanel);
        panel->setFrameShadow(QFrame::Sunken);
        // Panels 0 to 3 are centred, and panel 4 is aligned to the left.
        panel->setAlignment(i < 4 ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignVCenter);
        fPanels[i] = panel;
        addWidget(panel);
    }
    fPanels[0]->setText("Analysis of time series");
    fPanels[1]->setText("v." + QString::fromUtf8(kProgramVersion.data(), kProgramVersion.size()));
}

QString TMainStatusBar::PanelText(int index) const {
    return Panel(index)->text();
}

void TMainStatusBar::ShowHint(const QString& text) {
    // The leading space keeps the hint away from the panel's frame.
    fPanels[3]->setText(" " + text);
}

void TMainStatusBar::ShowState(const QString& text) {
    fPanels[2]->setText(text);
}

}  // namespace qv
