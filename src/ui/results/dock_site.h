#pragma once

// A docking site of the main window: the place result windows are docked
// into. While it holds no window it shows its empty caption (or picture) and
// keeps its small size. Windows line up from the left in a horizontal site
// and stack from the top in a vertical one.

#include <QFrame>
#include <QList>
#include <QPointer>

class QBoxLayout;
class QLabel;

namespace qv {

class TDockSitePanel : public QFrame {
    Q_OBJECT
  public:
    // `emptyCaption` "< empty >", or empty for the small "empty" picture.
    TDockSitePanel(const QString& name, const QString& emptyCaption, QWidget* parent = nullptr,
                   Qt::Orientation orientation = Qt::Vertical);

    int ClientCount() const;
    QList<QWidget*> Clients() const;
    QString EmptyCaption() const;
    bool EmptyShown() const;
    // The empty caption (or picture) shown again, or hidden with its caption cleared.
    void ShowEmpty(bool shown);

    // Takes the widget into the site after the windows it already holds.
    void AddClient(QWidget* client);
    // Lets the widget go (it is not deleted); false when the site does not hold it.
    bool RemoveClient(QWidget* client);

  private:
    QLabel* fEmpty;
    QBoxLayout* fLayout;
    QString fCaption;
    QList<QPointer<QWidget>> fClients;
};

}  // namespace qv
