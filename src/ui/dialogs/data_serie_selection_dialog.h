#pragma once

// The "Data serie selection" dialog: the data series of one time serie or of
// every time serie of a project, in a two-column tree, with a field that
// finds a data serie by the beginning of its name. OK returns the focused
// data serie and its time serie.

#include <optional>
#include <utility>

#include <QDialog>

#include "project/view_models/data_serie_selection.h"

class QCheckBox;
class QLineEdit;
class QPushButton;
class QTreeWidget;

namespace qv {

class TFSelectDataSerie : public QDialog {
    Q_OBJECT
  public:
    // `root`: the project's root (none: nothing to list); `only`: list that time serie alone.
    TFSelectDataSerie(TTimeSerie* root, const TTimeSerie* only, QWidget* parent = nullptr);

    QLineEdit* Locate() const { return fLocate; }
    QCheckBox* NotNullOnly() const { return fNotNull; }
    QCheckBox* Unique() const { return fUnique; }
    QPushButton* RefreshButton() const { return fRefresh; }
    QTreeWidget* Tree() const { return fTree; }
    QPushButton* OkButton() const { return fOk; }

    void Fill();
    // The focused data serie row's selection; none on a time serie row.
    std::optional<std::pair<TTimeSerie*, TDataSerie*>> Selection() const;

  private:
    void UpdateOk();
    void LocateTyped(const QString& text);

    TTimeSerie* fRoot;
    const TTimeSerie* fOnly;
    std::vector<TDataSerieChoice> fChoices;
    QLineEdit* fLocate = nullptr;
    QCheckBox* fNotNull = nullptr;
    QCheckBox* fUnique = nullptr;
    QPushButton* fRefresh = nullptr;
    QTreeWidget* fTree = nullptr;
    QPushButton* fOk = nullptr;
};

}  // namespace qv
