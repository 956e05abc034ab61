#pragma once

// A docking site of the main window: the place result windows are docked
// into. While it holds no window it shows its empty caption (or picture) and
// keeps its small size.

#include <QFrame>

class QLabel;
class QVBoxLayout;

namespace qv {

class TDockSitePanel : public QFrame {
    Q_OBJECT
  public:
    // `emptyCaption` "< empty >", or empty for the small "empty" picture.
    TDockSitePanel(const QString& name, const QString& emptyCaption, QWidget* parent = nullptr);

    int ClientCount() const { return fClients; }
    QString EmptyCaption() const;

  private:
    QLabel* fEmpty;
    QVBoxLayout* fLayout;
    int fClients = 0;
};

}  // namespace qv
