#pragma once

// The view commands of a time serie project: graphs per row, "All"/"Active",
// forecast, error series, the selection, refresh, full collapse and expand.
// They act on every graph box of the active project while "All" is down,
// else on the box of the active page.

#include <vector>

#include <QObject>

namespace qv {

class TFMain;
class TGraphBox;
class TMainCommands;

class TGraphViewCommands : public QObject {
    Q_OBJECT
  public:
    // Connects the view commands of `commands`.
    TGraphViewCommands(TFMain& window, TMainCommands& commands);

    // The graph boxes the commands act on.
    std::vector<TGraphBox*> ChosenGraphBoxes() const;

  private:
    void SetGraphsPerRow(int count);
    void Refresh();

    TFMain& fWindow;
    TMainCommands& fCommands;
};

}  // namespace qv
