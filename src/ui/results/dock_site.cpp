/*
 * Implements the docking panel as a framed box layout whose first item is a grey, centred label
 * holding the empty caption. Docked widgets are appended after that label with stretch 1. Clients
 * are held as guarded pointers, so deleted widgets drop out, and Clients further keeps only
 * widgets still parented to the panel.
 */
#include "ui/results/dock_site.h"

#include <QBoxLayout>
#include <QLabel>

namespace qv {

TDockSitePanel::TDockSitePanel(const QString& name, const QString& emptyCaption, QWidget* parent,
                               Qt::Orientation orientation)
    : QFrame(parent), fCaption(emptyCaption.isEmpty() ? QStringLiteral("·") : emptyCaption) {
    setObjectName(name);
    setFrameShape(QFrame::StyledPanel);
    fLayout = new QBoxLayout(
        orientation == Qt::Horizontal ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom, this);
    fLayout->setContentsMargins(1, 1, 1, 1);
    fLayout->setSpacing(2);
    fEmpty = new QLabel(this);
    // The object name picks the picture styling when no caption was given, and a name-based
    // caption styling otherwise.
    fEmpty->setObjectName(emptyCaption.isEmpty() ? "ImageEmpty" : name + "_Caption");
    fEmpty->setTextFormat(Qt::PlainText);
    fEmpty->setAlignment(Qt::AlignCenter);
    fEmpty->setStyleSheet("color: grey;");
    fEmpty->setText(fCaption);
    fEmpty->setToolTip("Docking site: result windows can be docked here");
    fLayout->addWidget(fEmpty);
}

QString TDockSitePanel::EmptyCaption() const {
    return fEmpty->text();
}

bool TDockSitePanel::EmptyShown() const {
    return !fEmpty->isHidden();
}

void TDockSitePanel::ShowEmpty(bool shown) {
    // While hidden, the label's text is cleared, so EmptyCaption returns an empty string until
    // ShowEmpty(true) restores fCaption.
    fEmpty->setText(shown ? fCaption : QString());
    fEmpty->setHidden(!shown);
}

int TDockSitePanel::ClientCount() const {
    return static_cast<int>(Clients().size());
}

QList<QWidget*> TDockSitePanel::Clients() const {
    QList<QWidget*> clients;
    for (const QPointer<QWidget>& c : fClients)
        if (c && c->parentWidget() == this) clients.append(c.data());
    return clients;
}

void TDockSitePanel::AddClient(QWidget* client) {
    // Guards whose widgets were deleted are dropped before the duplicate check. Adding a widget
    // the panel already holds does nothing.
    fClients.removeAll(nullptr);
    if (fClients.contains(client)) return;
    fClients.append(client);
    fLayout->addWidget(client, 1);
}

bool TDockSitePanel::RemoveClient(QWidget* client) {
    fClients.removeAll(nullptr);
    // removeAll returns how many entries it removed. Zero means the site never held the widget,
    // and the layout is then left untouched.
    if (!fClients.removeAll(client)) return false;
    fLayout->removeWidget(client);
    return true;
}

}  // namespace qv
