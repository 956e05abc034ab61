#pragma once

// The value table of a time serie as a list: a caption above the columns,
// every row in its own line, odd rows light grey, forecast rows in the
// prediction colour; the hidden "forecast" column is not shown. The list is a
// tree list view, so the tree popup's commands work on it.

#include <string>

#include <QWidget>

#include "project/report/tree_list.h"
#include "project/view_models/value_table.h"
#include "settings/color.h"

class QLabel;

namespace qv {

class TTreeListView;

class TValuesView : public QWidget {
    Q_OBJECT
  public:
    // `fillWidth`: the columns share the width; else each is as wide as its texts.
    TValuesView(TValueTable table, TColor predictionColor, bool fillWidth,
                QWidget* parent = nullptr);

    TTreeListView* View() const { return fView; }
    QLabel* Caption() const { return fCaption; }
    const TValueTable& Table() const { return fTable; }

  private:
    TValueTable fTable;
    TTreeList fTree;
    QLabel* fCaption;
    TTreeListView* fView;
};

}  // namespace qv
