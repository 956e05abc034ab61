/*
 * Builds the framed docking site: a vertical layout holding one grey, centred, plain-text label
 * that stands for the site while it is empty; EmptyCaption reads that label's text back.
 */
#include "ui/dock_site.h"

#include <QLabel>
#include <QVBoxLayout>

namespace qv {

TDockSitePanel::TDockSitePanel(const QString& name, const QString& emptyCaption, QWidget* parent)
    : QFrame(parent) {
    setObjectName(name);
    setFrameShape(QFrame::StyledPanel);
    fLayout = new QVBoxLayout(this);
    fLayout->setContentsMargins(1, 1, 1, 1);
    fEmpty = new QLabel(this);
    // With no caption the label gets the shared name ImageEmpty and shows a dot; with one it is
    // named after the site plus _Caption.
    fEmpty->setObjectName(emptyCaption.isEmpty() ? "ImageEmpty" : name + "_Caption");
    fEmpty->setTextFormat(Qt::PlainText);
    fEmpty->setAlignment(Qt::AlignCenter);
    fEmpty->setStyleSheet("color: grey;");
    fEmpty->setText(emptyCaption.isEmpty() ? QStringLiteral("·") : emptyCaption);
    fEmpty->setToolTip("Docking site: result windows can be docked here");
    fLayout->addWidget(fEmpty);
}

QString TDockSitePanel::EmptyCaption() const {
    return fEmpty->text();
}

}  // namespace qv
