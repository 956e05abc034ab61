#pragma once

// The commands of a data project: a new project, the import, the data
// wizard, random data, the clear drop-down, the column title and the making
// of a time serie project from the grid. Each acts on the active data page.

#include <QObject>

namespace qv {

class TFMain;
class TMainCommands;

class TDataCommands : public QObject {
    Q_OBJECT
  public:
    // Connects the data menu and tool bar of `commands`.
    TDataCommands(TFMain& window, TMainCommands& commands);

    void NewDataProject();
    void Import();
    void Wizard();
    void Random();
    // The items of the clear drop-down, in menu order (0 "Clear all.." … 5
    // "Delete selected row(s)..").
    void Clear(int item);
    void MakeTimeSerie();

  private:
    // After the grid changed: the project is modified and the summary made again.
    void GridChanged();

    TFMain& fWindow;
};

}  // namespace qv
