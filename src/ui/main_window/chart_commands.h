#pragma once

// The commands of the chart popups, on the chart (or "Actions on time serie"
// button) a popup was last opened on: copy, pictures, graph settings and their
// files, zoom, result windows, the model report and the regression's predict.

#include <optional>
#include <utility>

#include <QPointer>
#include <QString>

#include "ui/charts/chart_picture.h"

namespace qv {

class TDataSerie;
class TFMain;
class TGraphBox;
class TKVGraph;
class TProject;
class TProjectPage;
class TTimeSerie;
class TZoomFrame;

// The text report of the time serie's model (lines by line feeds); empty when it has none.
QString ModelReportText(const TTimeSerie* timeSerie);

class TChartCommands {
  public:
    explicit TChartCommands(TFMain& window) : fWindow(window) {}

    // The chart a popup was opened on.
    struct TContext {
        QPointer<TProjectPage> page;
        TTimeSerie* timeSerie = nullptr;
        QPointer<TKVGraph> graph;
    };
    // Remembers the chart of the active page the next command acts on.
    void Remember(TTimeSerie* timeSerie, TKVGraph* graph);
    // Forgets it once its charts are made again.
    void Forget() { fContext = {}; }
    const TContext& Context() const { return fContext; }

    void CopyGraph();
    bool SaveGraphPicture(TPictureKind kind);
    void EditGraphSetting();
    void LoadGraphSetting();
    void SaveGraphSetting();
    TZoomFrame* ZoomGraph();
    // The chart or the value table into a result window, floating or docked
    // in the default dock site.
    void GraphIntoWindow(bool dock);
    void DataIntoWindow(bool dock);
    // The model report into a floating text window 400 high.
    void ModelIntoTextWindow();
    // The chart alone on a page of one cell, to the printer or a PDF file.
    bool PrintGraph();
    // The model report of the chart's time serie, printed as text.
    bool PrintModelReport();
    // A section's charts (only the selected ones when asked).
    bool PrintSection(TGraphBox& box, int code, bool selectedOnly);
    // The "predict value" window of the regression.
    void PredictValue();
    // The residuals window of the chart's model, floating.
    void ResidualsWindow();

    // Compare: the chart's data serie (chosen when it has several) or the
    // project's original data is remembered, or compared with the remembered
    // one in a new window; Clear forgets it.
    void CompareAdd(bool original);
    void CompareClear();
    // The remembered serie of the project the popup was opened in; none when none is.
    TDataSerie* RememberedCompareSerie() const;

    // The chart's first serie of data (no helper line or copy) into a new
    // DATA project, when the user agrees.
    void ChartIntoDataProject();
    // A data serie of the active project, chosen by the user, into a new DATA project.
    void ExportData();

  private:
    TProject* Project() const;
    // The data serie (and its time serie) the user picks among those of
    // `only` (every time serie of the project when none); none on Cancel.
    std::optional<std::pair<TTimeSerie*, TDataSerie*>> ChooseDataSerie(TProject& project,
                                                                       const TTimeSerie* only);
    // Where a picture is saved first: the folder chosen last, else the project's.
    QString PictureFolder() const;
    // After a graph setting changed: the project is modified, the boxes laid out again.
    void SettingChanged();

    TFMain& fWindow;
    TContext fContext;
};

}  // namespace qv
