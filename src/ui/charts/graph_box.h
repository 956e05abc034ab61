#pragma once

// The graph box of a graph page: the original data chart in a fixed upper
// area, then every other section of the page in a scroll area, each with a
// header (title and buttons) and its charts a fixed number per row. A chart
// cell has a title bar, a tool bar and two pages: the chart and the value
// table. Cells are made when they come into view, so a page with hundreds of
// charts opens and scrolls at once.

#include <functional>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include <QFrame>
#include <QPointer>
#include <QWidget>

#include "ui/charts/graph_box_layout.h"

class QCheckBox;
class QLabel;
class QScrollArea;
class QStackedWidget;
class QToolButton;

namespace qv {

class IMessageSink;
class TGraphBox;
class TKVGraph;
class TSetup;
class TTimeSerie;
class TValuesView;
struct TChartDescription;

struct TGraphBoxSection {
    int Code = 0;
    int Order = 0;  // display order, ascending
    bool Collapsed = false;
    int ContentHeight = 0;
    std::optional<int> RowCount;  // charts per row of its own; none: the box's
    bool IsDecomposition = false;
};

// The sections of a box, numbered in the order they are added.
class TGraphBoxSections {
  public:
    TGraphBoxSection& Add(int code);
    TGraphBoxSection* Find(int code);
    std::vector<TGraphBoxSection>& Items() { return fItems; }
    const std::vector<TGraphBoxSection>& Items() const { return fItems; }

  private:
    std::vector<TGraphBoxSection> fItems;
    int fCounter = 1;
};

// One chart cell: title bar, tool bar, chart and value table (or the message
// of a chart that could not be calculated).
class TGraphCell : public QFrame {
    Q_OBJECT
  public:
    TGraphCell(TGraphBox& box, TTimeSerie& timeSerie, QWidget* parent);

    TTimeSerie& TimeSerie() const { return *fTimeSerie; }
    TKVGraph* Graph() const { return fGraph; }
    bool IsErrorEntry() const { return fGraph == nullptr; }
    void SetHighlight(bool selected, int selectionType);
    // 0 the chart, 1 the value table (made when first shown).
    void ShowPage(int page);
    int ShownPage() const;
    // The chart drawn again from the time serie (after a setting or forecast change).
    void RebuildChart();
    void SyncSelection();

    QLabel* TitleBar() const { return fTitle; }
    QToolButton* GraphButton() const { return fGraphButton; }
    QToolButton* DataButton() const { return fDataButton; }
    QToolButton* ActionsButton() const { return fActionsButton; }
    QToolButton* PreferencesButton() const { return fPreferencesButton; }
    QCheckBox* SelectionBox() const { return fSelection; }
    QLabel* ErrorLabel() const { return fError; }
    TValuesView* Values() const { return fValues; }

  protected:
    void mousePressEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    TGraphBox& fBox;
    TTimeSerie* fTimeSerie;
    QString fName;
    QLabel* fTitle = nullptr;
    QWidget* fToolBar = nullptr;
    QToolButton* fGraphButton = nullptr;
    QToolButton* fDataButton = nullptr;
    QToolButton* fActionsButton = nullptr;
    QToolButton* fPreferencesButton = nullptr;
    QCheckBox* fSelection = nullptr;
    QStackedWidget* fPages = nullptr;
    TKVGraph* fGraph = nullptr;
    TValuesView* fValues = nullptr;
    QLabel* fError = nullptr;
};

// A section header: the title at the left, the buttons from the right end.
class TSectionHeader : public QFrame {
    Q_OBJECT
  public:
    TSectionHeader(TGraphBox& box, const TGraphBoxSection& section, QWidget* parent);

    int Code() const { return fCode; }
    QLabel* Title() const { return fTitle; }
    QToolButton* CollapseButton() const { return fCollapse; }
    QToolButton* PrintButton() const { return fPrint; }
    QToolButton* SettingsButton() const { return fSettings; }
    QToolButton* ZoomButton() const { return fZoom; }
    QToolButton* FocusSummaryButton() const { return fFocusSummary; }

  protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    TGraphBox& fBox;
    int fCode;
    QLabel* fTitle;
    QToolButton* fCollapse;
    QToolButton* fPrint;
    QToolButton* fSettings;
    QToolButton* fZoom;
    QToolButton* fFocusSummary = nullptr;
};

class TGraphBox : public QWidget {
    Q_OBJECT
  public:
    TGraphBox(TTimeSerie* timeSerie, const TSetup& setup, QWidget* parent = nullptr);
    ~TGraphBox() override;

    TTimeSerie* TimeSerie;
    TGraphBoxSections Sections;
    int GraphsPerRow = 4;
    double HeightRatio = 0.9;
    int HeaderHeight = 30;
    int HorizontalGap = 5;
    int VerticalGap = 5;
    int ItemHeight = 0;
    bool ShowForecast = false;
    bool HideErrorSeries = false;
    int SelectionType = 0;
    TTimeSerie* SelectedTimeSerie = nullptr;
    IMessageSink* Messages = nullptr;

    // What the main window does for the box.
    std::function<void(TTimeSerie*)> OnSelectTimeSerie;
    std::function<void(TTimeSerie*, TKVGraph*, const QPoint&)> OnActionsOnTimeSerie;
    std::function<void(int code, const QPoint&)> OnPrintSection;
    std::function<bool(int code)> OnSectionSettingsEnabled;
    std::function<void(int code)> OnSectionSettings;
    std::function<bool()> OnFocusSummaryEnabled;
    std::function<void()> OnFocusSummary;
    std::function<void(double x, double y)> OnGraphMouseMove;
    std::function<void()> OnGraphMouseLeave;
    std::function<void(TTimeSerie*, TKVGraph*, const QPoint&)> OnGraphPopup;
    std::function<void(TTimeSerie*, TKVGraph*)> OnGraphTitlePressed;
    // A chart's value table was made (it is made when first shown).
    std::function<void(TValuesView&)> OnValuesMade;
    // True while a worker calculates the project's charts: the box then makes
    // nothing from them (a resize meanwhile is laid out once it is false).
    std::function<bool()> IsProjectBusy;

    const TSetup& Setup() const { return *fSetup; }
    // Lays the whole box out again (made visible: at once; hidden: when shown).
    void Rebuild();
    void CollapseAll(bool includeTop);
    void ExpandAll();
    void ToggleSection(int code);
    // 0 ticks every "Selection" box, 1 clears them all, 2 inverts each.
    void SetSelection(int mode);
    void SetGraphsPerRow(int count);
    void ApplyForecastVisibility();
    // Scrolls the time serie's section into view and selects its chart.
    bool LocateTimeSerie(const TTimeSerie* timeSerie);
    // The chart showing the time serie (made now when its cell was not yet); none when not shown.
    TKVGraph* GraphOfTimeSerie(const TTimeSerie* timeSerie);
    void SelectTimeSerie(TTimeSerie* timeSerie);
    // The chart of a time serie as this box builds it, before its own setting.
    TChartDescription BuildChart(const TTimeSerie& timeSerie) const;

    const std::vector<TTimeSerie*>& ShownTimeSeries() const { return fShown; }
    // Whether a section of the box holds the time serie (shown or collapsed).
    bool HoldsTimeSerie(const TTimeSerie* timeSerie) const;
    // The cell of a shown time serie when it has been made.
    TGraphCell* CellOf(const TTimeSerie* timeSerie) const;
    int MadeCellCount() const;
    const TGraphBoxGeometry& Geometry() const { return fGeometry; }
    std::vector<TSectionHeader*> Headers() const;
    QScrollArea* ScrollArea() const { return fScroll; }
    QWidget* UpperArea() const { return fUpper; }
    bool IsRebuilding() const { return fRebuilding; }
    // Laid out for its tree and width, with no layout waiting in the queue.
    bool IsLaidOut() const { return !fDirty && !fRebuildQueued && width() == fBuiltWidth; }
    // Makes the cells in view (and a screen more); called on scroll and resize.
    void MakeVisibleCells();

  protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    // The wheel over the upper area scrolls the sections below it.
    void wheelEvent(QWheelEvent* event) override;

  private:
    friend class TGraphCell;
    struct TCellSlot {
        TTimeSerie* timeSerie = nullptr;
        QRect rect;  // inside its area
        bool top = false;
        QPointer<TGraphCell> cell;
    };
    std::vector<TTimeSerie*> SectionMembers(int code) const;
    bool InTree(const TTimeSerie* timeSerie) const;
    TGraphCell* MakeCell(TCellSlot& slot);
    void CellPressed(TGraphCell& cell);
    void ScheduleRebuild();
    void RunQueuedRebuild();
    // The root's seasonal key labels, made once per layout for all its charts.
    const std::unordered_map<double, std::string>& RootKeyLabels() const;
    bool ProjectBusy() const { return IsProjectBusy && IsProjectBusy(); }
    void Clear();

    const TSetup* fSetup;
    QWidget* fUpper = nullptr;
    QFrame* fSeparator = nullptr;
    QScrollArea* fScroll = nullptr;
    QWidget* fContent = nullptr;
    std::vector<TTimeSerie*> fShown;
    std::vector<TCellSlot> fSlots;
    std::vector<QPointer<TSectionHeader>> fHeaders;
    TGraphBoxGeometry fGeometry;
    std::optional<std::pair<double, double>> fOriginalRange;
    bool fRebuilding = false;
    bool fDirty = true;
    bool fRebuildQueued = false;
    mutable std::optional<std::unordered_map<double, std::string>> fRootKeyLabels;
    int fBuiltWidth = -1;
};

}  // namespace qv
