#pragma once

// The value table of a time serie as a list: a caption above the columns,
// every row in its own line, odd rows light grey, forecast rows in the
// prediction colour; the hidden "forecast" column is not shown.

#include <QAbstractTableModel>
#include <QWidget>

#include "project/view_models/value_table.h"
#include "settings/color.h"

class QLabel;
class QTableView;

namespace qv {

class TValueTableModel : public QAbstractTableModel {
    Q_OBJECT
  public:
    TValueTableModel(TValueTable table, TColor predictionColor, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    const TValueTable& Table() const { return fTable; }

  private:
    TValueTable fTable;
    TColor fPrediction;
};

class TValuesView : public QWidget {
    Q_OBJECT
  public:
    // `fillWidth`: the columns share the width; else each is as wide as its texts.
    TValuesView(TValueTable table, TColor predictionColor, bool fillWidth,
                QWidget* parent = nullptr);

    QTableView* View() const { return fView; }
    QLabel* Caption() const { return fCaption; }
    TValueTableModel* Model() const { return fModel; }

  private:
    QLabel* fCaption;
    QTableView* fView;
    TValueTableModel* fModel;
};

}  // namespace qv
