#pragma once

// "Columns/levels list selection": which columns and which levels of a tree
// are printed, every one ticked at first.

#include <QDialog>

#include "project/report/tree_print_lines.h"

class QListWidget;
class QTabWidget;

namespace qv {

class TFTreePrintSelection : public QDialog {
    Q_OBJECT
  public:
    explicit TFTreePrintSelection(const TTreeList& tree, QWidget* parent = nullptr);

    QListWidget* Columns() const { return fColumns; }
    // None when the tree has a single level.
    QListWidget* Levels() const { return fLevels; }
    QTabWidget* Tabs() const { return fTabs; }
    // The ticked columns and levels.
    TTreePrintChoice Choice() const;

  private:
    const TTreeList& fTree;
    QTabWidget* fTabs;
    QListWidget* fColumns;
    QListWidget* fLevels = nullptr;
};

}  // namespace qv
