/*
 * Lays out a graph page and builds its widgets. Rebuild pairs each non-empty section's members
 * with the geometry from LayOutGraphBox. It makes every section header at once, but stores each
 * chart as a slot: a rect plus an empty cell pointer. MakeVisibleCells fills the slots near the
 * scroll position, and MakeCell fills any slot that is asked for directly. Cells report clicks
 * back through CellPressed, and the box forwards them through its std::function hooks.
 * SelectedTimeSerie, ShowForecast and fOriginalRange are shared state that BuildChart reads for
 * every cell. Layout requests go through ScheduleRebuild, which runs at most one rebuild per queue
 * and retries while IsProjectBusy reports true.
 */
#include "ui/charts/graph_box.h"

#include <algorithm>

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTextDocument>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>

#include "base/message_sink.h"
#include "project/view_models/chart_description.h"
#include "project/view_models/value_table.h"
#include "series/seasonal_labels.h"
#include "series/section_code.h"
#include "series/time_serie.h"
#include "series/time_series.h"
#include "settings/setup.h"
#include "ui/charts/elided_name.h"
#include "ui/charts/kv_graph.h"
#include "ui/charts/values_view.h"
#include "ui/main_window/icons.h"
#include "ui/results/tree_list_view.h"

namespace qv {
namespace {

// The title bar's height also offsets the error message in resizeEvent (ItemHeight / 4 minus
// this).
constexpr int kTitleHeight = 23;
constexpr int kToolBarHeight = 23;
constexpr int kButtonSize = 22;
const QColor kBoxColor(Qt::white);
const QColor kHeaderColor(232, 232, 232);
const QColor kSelectedCellColor(215, 215, 215);

// The two original sections go to the fixed upper area and get the "Summary" button.
// CollapseAll(false) leaves them open, and LocateTimeSerie does not scroll for them.
bool IsTopCode(int code) {
    return code == Section::Original || code == Section::OriginalSecond;
}

// A chart title of its own wins; an empty one falls back to the display name.
QString PlainName(const TTimeSerie& t) {
    const std::string& name = t.ChartTitle.empty() ? t.DisplayName() : t.ChartTitle;
    return QString::fromStdString(name);
}

// Without autoFillBackground the palette's Window colour is not painted. SetHighlight calls this
// again to change the colour.
void PaintBackground(QWidget* w, const QColor& color) {
    w->setAutoFillBackground(true);
    QPalette p = w->palette();
    p.setColor(QPalette::Window, color);
    w->setPalette(p);
}

// NoFocus keeps a click from taking the keyboard focus, so the box keeps its page and home/end
// keys.
QToolButton* FlatButton(QWidget* parent, const char* name, TCommandIcon icon, const QString& hint) {
    auto* b = new QToolButton(parent);
    b->setObjectName(name);
    b->setAutoRaise(true);
    b->setIcon(CommandIcon(icon));
    b->setIconSize(QSize(16, 16));
    b->setFixedSize(kButtonSize, kButtonSize);
    b->setToolTip(hint);
    b->setStatusTip(hint);
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

// The inner page (of a tab control) that holds `w`.
std::pair<QTabWidget*, QWidget*> PageHolding(QWidget* w) {
    // A tab widget's page is the child of its internal QStackedWidget, whose parent is the
    // QTabWidget. The walk climbs until it finds that pattern.
    for (; w; w = w->parentWidget()) {
        QWidget* stack = w->parentWidget();
        if (stack && qobject_cast<QStackedWidget*>(stack))
            if (auto* tabs = qobject_cast<QTabWidget*>(stack->parentWidget())) return {tabs, w};
    }
    // The widget sits in no tab page.
    return {nullptr, nullptr};
}

}  // namespace

// --- sections ----------------------------------------------------------------------

TGraphBoxSection& TGraphBoxSections::Add(int code) {
    // Order comes from a counter starting at 1, so sections are shown in the order they were
    // added.
    TGraphBoxSection s;
    s.Code = code;
    s.Order = fCounter++;
    // The original data section shows one chart per row.
    if (code == Section::Original) s.RowCount = 1;
    fItems.push_back(s);
    return fItems.back();
}

// The first section with the code, or null; ToggleSection ignores a null.
TGraphBoxSection* TGraphBoxSections::Find(int code) {
    for (TGraphBoxSection& s : fItems)
        if (s.Code == code) return &s;
    return nullptr;
}

// --- a chart cell --------------------------------------------------------------------

TGraphCell::TGraphCell(TGraphBox& box, TTimeSerie& timeSerie, QWidget* parent)
    : QFrame(parent), fBox(box), fTimeSerie(&timeSerie) {
    setObjectName("GraphCell");
    PaintBackground(this, kBoxColor);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(1, 1, 1, 1);
    column->setSpacing(0);

    // The whole name is kept so resizeEvent can elide it again at every width.
    const QString name = PlainName(timeSerie);
    fName = name;
    fTitle = new QLabel(name, this);
    fTitle->setObjectName("GraphTitle");
    fTitle->setTextFormat(Qt::PlainText);
    fTitle->setFixedHeight(kTitleHeight);
    // A hint shows rich text when it looks like it; an imported name is shown as it stands.
    fTitle->setToolTip(Qt::convertFromPlainText(name, Qt::WhiteSpaceNormal));
    fTitle->setStatusTip(name);
    fTitle->setStyleSheet(
        "QLabel { background: rgb(128, 128, 128); color: white; font-weight: bold;"
        " padding-left: 4px; }");
    // Presses and double clicks on the title are handled in eventFilter.
    fTitle->installEventFilter(this);
    column->addWidget(fTitle);

    // An entry that could not be calculated gets only the message area. The early return leaves
    // the tool bar, pages and graph null, and the other methods test for that.
    if (timeSerie.CalcProblem) {
        auto* area = new QWidget(this);
        area->setObjectName("GraphErrorArea");
        PaintBackground(area, kBoxColor);
        fError = new QLabel(QString::fromStdString(timeSerie.ProblemText), area);
        fError->setObjectName("GraphError");
        fError->setTextFormat(Qt::PlainText);
        fError->setWordWrap(true);
        fError->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        QFont f = fError->font();
        f.setPointSize(10);
        fError->setFont(f);
        fError->installEventFilter(this);
        // The error area takes all the height below the title.
        column->addWidget(area, 1);
        return;
    }

    fToolBar = new QWidget(this);
    fToolBar->setObjectName("GraphToolBar");
    fToolBar->setFixedHeight(kToolBarHeight);
    PaintBackground(fToolBar, QColor(225, 225, 225));
    fGraphButton = FlatButton(fToolBar, "GraphButton", TCommandIcon::Graph, "Graph");
    fDataButton = FlatButton(fToolBar, "DataButton", TCommandIcon::Data, "Data");
    fActionsButton =
        FlatButton(fToolBar, "ActionsButton", TCommandIcon::Actions, "Actions on time serie");
    fPreferencesButton =
        FlatButton(fToolBar, "PreferencesButton", TCommandIcon::Preferences, "Preferences");
    fPreferencesButton->setEnabled(false);
    // The group ids 0 and 1 are the page numbers that ShowPage takes.
    for (QToolButton* b : {fGraphButton, fDataButton}) b->setCheckable(true);
    auto* group = new QButtonGroup(this);
    group->addButton(fGraphButton, 0);
    group->addButton(fDataButton, 1);
    group->setExclusive(true);
    // The tool bar has no layout; the buttons sit at fixed x positions and the Selection box is
    // placed in resizeEvent.
    fGraphButton->move(13, 0);
    fDataButton->move(36, 0);
    fActionsButton->move(66, 0);
    fPreferencesButton->move(96, 0);
    fSelection = new QCheckBox("Selection", fToolBar);
    fSelection->setObjectName("SelectionBox");
    fSelection->setFocusPolicy(Qt::NoFocus);
    // The box starts from the time serie's flag and writes every change back to it (see the
    // toggled connection).
    fSelection->setChecked(timeSerie.Selected);
    fSelection->adjustSize();
    column->addWidget(fToolBar);

    fPages = new QStackedWidget(this);
    fPages->setObjectName("GraphPages");
    fGraph = new TKVGraph(fPages);
    fPages->addWidget(fGraph);
    column->addWidget(fPages, 1);
    // The box builds the chart with its shared context, then the serie's own graph setting is
    // applied.
    fGraph->SetChart(box.BuildChart(timeSerie), timeSerie.GraphSetting);

    connect(group, &QButtonGroup::idClicked, this, [this](int id) { ShowPage(id); });
    connect(fSelection, &QCheckBox::toggled, this, [this](bool on) { fTimeSerie->Selected = on; });
    // The chart is selected first, then the actions menu is offered just below the button.
    connect(fActionsButton, &QToolButton::clicked, this, [this] {
        fBox.CellPressed(*this);
        if (fBox.OnActionsOnTimeSerie)
            fBox.OnActionsOnTimeSerie(
                fTimeSerie, fGraph,
                fActionsButton->mapToGlobal(fActionsButton->rect().bottomLeft()));
    });
    // Any button press selects the cell; only a right press opens the popup at the given point.
    connect(fGraph, &TKVGraph::Pressed, this, [this](Qt::MouseButton button, const QPoint& at) {
        fBox.CellPressed(*this);
        if (button == Qt::RightButton && fBox.OnGraphPopup)
            fBox.OnGraphPopup(fTimeSerie, fGraph, at);
    });
    connect(fGraph, &TKVGraph::MousePosition, this, [this](double x, double y) {
        if (fBox.OnGraphMouseMove) fBox.OnGraphMouseMove(x, y);
    });
    connect(fGraph, &TKVGraph::MouseLeftAxes, this, [this] {
        if (fBox.OnGraphMouseLeave) fBox.OnGraphMouseLeave();
    });
    // A stored page of 1 reopens the value table; any other value opens the chart.
    ShowPage(timeSerie.StartPage == 1 ? 1 : 0);
}

// Does nothing for an error entry, which has no pages. The value table is made on first use only
// and reported once through OnValuesMade.
void TGraphCell::ShowPage(int page) {
    if (!fPages) return;
    if (page == 1 && !fValues) {
        const TSetup& setup = fBox.Setup();
        fValues = new TValuesView(FillValueTable(*fTimeSerie, setup), setup.TextPredictionColor,
                                  setup.GraphBoxTreeAutoWidth, fPages);
        // The view is tagged with the time serie's key.
        fValues->View()->TimeSerieKey = fTimeSerie->GetKey();
        fPages->addWidget(fValues);
        if (fBox.OnValuesMade) fBox.OnValuesMade(*fValues);
    }
    fPages->setCurrentWidget(page == 1 ? static_cast<QWidget*>(fValues) : fGraph);
    // The page is stored on the time serie, so a cell made again after a rebuild opens on the same
    // page.
    fTimeSerie->StartPage = static_cast<std::uint8_t>(page == 1 ? 1 : 0);
    // The buttons are set here as well, for calls that do not come from a click.
    fGraphButton->setChecked(page != 1);
    fDataButton->setChecked(page == 1);
}

int TGraphCell::ShownPage() const {
    // 1 only when the value table exists and is the current page.
    return fPages && fValues && fPages->currentWidget() == fValues ? 1 : 0;
}

void TGraphCell::RebuildChart() {
    // An error entry has no graph, so nothing is redrawn.
    if (fGraph) fGraph->SetChart(fBox.BuildChart(*fTimeSerie), fTimeSerie->GraphSetting);
}

void TGraphCell::SyncSelection() {
    if (fSelection) fSelection->setChecked(fTimeSerie->Selected);
}

void TGraphCell::SetHighlight(bool selected, int selectionType) {
    // Example: a selected cell with selectionType 1 turns the frame dark but keeps the normal
    // chart face. Only selectionType 0 also fills the chart or error area.
    const bool filled = selected && selectionType == 0;
    // The layout's 1-pixel margins let this background show as a border around the cell.
    PaintBackground(this, selected ? QColor(60, 60, 60) : kBoxColor);
    if (fError) PaintBackground(fError->parentWidget(), filled ? kSelectedCellColor : kBoxColor);
    if (fGraph) fGraph->SetBaseBackground(filled ? kChartSelectionColor : kChartFaceColor);
}

void TGraphCell::mousePressEvent(QMouseEvent* event) {
    // A press on the frame itself, such as its margins, also selects the chart.
    fBox.CellPressed(*this);
    QFrame::mousePressEvent(event);
}

bool TGraphCell::eventFilter(QObject* watched, QEvent* event) {
    // A click on the title selects the chart, a right click opens its popup;
    // only a left double click copies it into a floating window.
    if (watched == fTitle && event->type() == QEvent::MouseButtonPress) {
        auto* e = static_cast<QMouseEvent*>(event);
        fBox.CellPressed(*this);
        if (e->button() == Qt::RightButton && fGraph && fBox.OnGraphPopup)
            fBox.OnGraphPopup(fTimeSerie, fGraph, e->globalPosition().toPoint());
        // Returning true consumes the press, so it does not go on to the label.
        return true;
    }
    if (watched == fTitle && event->type() == QEvent::MouseButtonDblClick) {
        if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton &&
            fBox.OnGraphTitlePressed)
            fBox.OnGraphTitlePressed(fTimeSerie, fGraph);
        return true;
    }
    // A press on the message selects the chart but is not consumed.
    if (watched == fError && event->type() == QEvent::MouseButtonPress) fBox.CellPressed(*this);
    // The error log is preferred when it has text; carriage returns become line feeds, so "a\r\nb"
    // is shown as "a\n\nb".
    if (watched == fError && event->type() == QEvent::MouseButtonDblClick && fBox.Messages) {
        std::string detail =
            fTimeSerie->ErrorLog.empty() ? fTimeSerie->ProblemText : fTimeSerie->ErrorLog;
        std::replace(detail.begin(), detail.end(), '\r', '\n');
        fBox.Messages->ShowInformation(detail);
        return true;
    }
    return QFrame::eventFilter(watched, event);
}

void TGraphCell::resizeEvent(QResizeEvent* event) {
    QFrame::resizeEvent(event);
    // A name longer than the bar is shortened with "…"; the hint shows it whole.
    QFont bold = fTitle->font();
    bold.setBold(true);
    fTitle->setText(ElideName(QFontMetrics(bold), fName, std::max(20, fTitle->width() - 10)));
    // The box keeps 4 pixels from the right edge but never goes left of x 120, past the last
    // button (96 + 22 = 118). It is centred vertically in the bar.
    if (fSelection)
        fSelection->move(std::max(120, fToolBar->width() - fSelection->width() - 4),
                         (kToolBarHeight - fSelection->height()) / 2);
    if (fError) {
        // The message keeps 20 pixels on each side. Its top is ItemHeight / 4 below the area minus
        // the title height, so an ItemHeight of 200 puts it at 27, and never above 0.
        const int w = std::max(1, width() - 40);
        fError->setFixedWidth(w);
        fError->adjustSize();
        fError->move(20, std::max(0, fBox.ItemHeight / 4 - kTitleHeight));
    }
}

// --- a section header ------------------------------------------------------------

TSectionHeader::TSectionHeader(TGraphBox& box, const TGraphBoxSection& section, QWidget* parent)
    : QFrame(parent), fBox(box), fCode(section.Code) {
    setObjectName("SectionHeader");
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setStyleSheet("TSectionHeader, qv--TSectionHeader { color: rgb(160, 160, 160); }");
    PaintBackground(this, kHeaderColor);
    // The title is the section code's name.
    fTitle = new QLabel(QString::fromStdString(SectionCodeName(section.Code)), this);
    fTitle->setObjectName("SectionTitle");
    fTitle->setTextFormat(Qt::PlainText);
    QFont bold = fTitle->font();
    bold.setBold(true);
    fTitle->setFont(bold);
    fTitle->move(8, 0);

    // The icon and hint follow the current state. The header is made again on every rebuild, so
    // they stay current.
    fCollapse = FlatButton(
        this, "SectionCollapse",
        section.Collapsed ? TCommandIcon::SectionMaximise : TCommandIcon::SectionMinimise,
        section.Collapsed ? "Maximalize section" : "Minimalize section");
    fPrint = FlatButton(this, "SectionPrint", TCommandIcon::Print, "Print section");
    fSettings = FlatButton(this, "SectionSettings", TCommandIcon::Settings, "Section settings..");
    fZoom = FlatButton(this, "SectionZoom", TCommandIcon::Zoom, "Zoom section");
    // Enabled only when the hook is set and returns true for this code.
    fSettings->setEnabled(box.OnSectionSettingsEnabled && box.OnSectionSettingsEnabled(fCode));
    // Only the original data sections get the "Summary" button.
    if (IsTopCode(fCode)) {
        fFocusSummary = FlatButton(this, "SectionFocusSummary", TCommandIcon::FocusSummary,
                                   "Focus to \"Summary\" page");
        fFocusSummary->setEnabled(box.OnFocusSummaryEnabled && box.OnFocusSummaryEnabled());
        connect(fFocusSummary, &QToolButton::clicked, this, [this] {
            if (fBox.OnFocusSummary) fBox.OnFocusSummary();
        });
    }
    // The box is laid out again after the click, which frees this header.
    connect(fCollapse, &QToolButton::clicked, this, [this] {
        // The box and code are captured by value, not this, because the header may already be
        // deleted when the timer fires.
        QTimer::singleShot(0, &fBox, [box = &fBox, code = fCode] { box->ToggleSection(code); });
    });
    connect(fPrint, &QToolButton::clicked, this, [this] {
        if (fBox.OnPrintSection)
            fBox.OnPrintSection(fCode, fPrint->mapToGlobal(fPrint->rect().bottomLeft()));
    });
    connect(fSettings, &QToolButton::clicked, this, [this] {
        if (fBox.OnSectionSettings) fBox.OnSectionSettings(fCode);
    });
    connect(fZoom, &QToolButton::clicked, this, [this] {
        if (fBox.Messages) fBox.Messages->ShowInformation("Not implemented in this version.");
    });
}

void TSectionHeader::resizeEvent(QResizeEvent* event) {
    QFrame::resizeEvent(event);
    // The buttons are placed right to left at fixed distances from the right edge. The title gets
    // what is left minus 16: at width 400 without the "Summary" button, 400 - 110 - 16 = 274,
    // never under 10.
    const int w = width(), y = (height() - kButtonSize) / 2;
    fCollapse->move(w - 30, y);
    fPrint->move(w - 60, y);
    fSettings->move(w - 85, y);
    fZoom->move(w - 110, y);
    if (fFocusSummary) fFocusSummary->move(w - 135, y);
    const int titleRoom = std::max(10, w - (fFocusSummary ? 135 : 110) - 16);
    fTitle->setGeometry(8, 0, titleRoom, height());
}

void TSectionHeader::mouseDoubleClickEvent(QMouseEvent* event) {
    event->accept();
    // Deferred for the same reason as the collapse button: the rebuild deletes this header.
    QTimer::singleShot(0, &fBox, [box = &fBox, code = fCode] { box->ToggleSection(code); });
}

// --- the box -------------------------------------------------------------------------

TGraphBox::TGraphBox(TTimeSerie* timeSerie, const TSetup& setup, QWidget* parent)
    : QWidget(parent), TimeSerie(timeSerie), fSetup(&setup) {
    setObjectName("GraphBox");
    // StrongFocus lets keyPressEvent receive the page and home/end keys.
    setFocusPolicy(Qt::StrongFocus);
    // The setup values are copied; later changes go through the public members and
    // SetGraphsPerRow.
    GraphsPerRow = ClampGraphsPerRow(setup.GraphOnRowCount);
    ShowForecast = setup.ShowForecast;
    HideErrorSeries = setup.HideErrorSeries;
    SelectionType = setup.SelectionType;

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    fUpper = new QWidget(this);
    fUpper->setObjectName("GraphBoxUpper");
    PaintBackground(fUpper, kBoxColor);
    column->addWidget(fUpper);
    fSeparator = new QFrame(this);
    fSeparator->setObjectName("GraphBoxSeparator");
    fSeparator->setFixedHeight(6);
    PaintBackground(fSeparator, QColor(160, 160, 160));
    column->addWidget(fSeparator);
    fScroll = new QScrollArea(this);
    fScroll->setObjectName("GraphBoxScroll");
    fScroll->setFrameShape(QFrame::NoFrame);
    // The content widget is not resized by the scroll area; Rebuild sizes it to the laid-out
    // height.
    fScroll->setWidgetResizable(false);
    // The bar is always shown, so Rebuild can subtract its width from the width that cells get.
    fScroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    fScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    fScroll->setFocusPolicy(Qt::NoFocus);
    PaintBackground(fScroll->viewport(), kBoxColor);
    // setWidget reparents the content into the scroll area.
    fContent = new QWidget;
    fContent->setObjectName("GraphBoxContent");
    PaintBackground(fContent, kBoxColor);
    fScroll->setWidget(fContent);
    column->addWidget(fScroll, 1);
    // With tracking, valueChanged fires while the bar is dragged, so cells appear during the drag.
    fScroll->verticalScrollBar()->setTracking(true);
    connect(fScroll->verticalScrollBar(), &QScrollBar::valueChanged, this,
            [this] { MakeVisibleCells(); });
}

TGraphBox::~TGraphBox() = default;

// Follows the serie's section chain: each member's SectionOrder leads to the next. The walk stops
// when a member has no order. Without a root the list is empty.
std::vector<TTimeSerie*> TGraphBox::SectionMembers(int code) const {
    std::vector<TTimeSerie*> members;
    if (!TimeSerie) return members;
    for (TTimeSerie* t = TimeSerie->FirstInSection(code, HideErrorSeries); t;) {
        members.push_back(t);
        const auto order = t->SectionOrder(code);
        if (!order) break;
        t = TimeSerie->NextInSection(code, HideErrorSeries, *order);
    }
    return members;
}

// Only the root and its direct children count; Rebuild drops a selection outside them.
bool TGraphBox::InTree(const TTimeSerie* t) const {
    if (!t || !TimeSerie) return false;
    if (t == TimeSerie) return true;
    for (const auto& child : *TimeSerie->Children)
        if (child.get() == t) return true;
    return false;
}

TChartDescription TGraphBox::BuildChart(const TTimeSerie& t) const {
    TChartBuildContext context;
    context.Setup = fSetup;
    context.ShowForecast = ShowForecast;
    // Only the selected time serie's chart is built as selected.
    context.Selected = &t == SelectedTimeSerie;
    context.SelectionType = SelectionType;
    context.OriginalLeftRange = fOriginalRange;
    if (TimeSerie) {
        context.LabelsRoot = TimeSerie;
        context.RootKeyLabels = &RootKeyLabels();
    }
    return BuildChartDescription(t, context);
}

// Built on first use and kept until Clear, so all charts of one layout share one table.
const std::unordered_map<double, std::string>& TGraphBox::RootKeyLabels() const {
    if (!fRootKeyLabels) fRootKeyLabels = SeasonalKeyLabels(*TimeSerie);
    return *fRootKeyLabels;
}

void TGraphBox::ScheduleRebuild() {
    // Requests made before the queued call runs, such as a burst of resizes, become one rebuild.
    if (fRebuildQueued) return;
    fRebuildQueued = true;
    QTimer::singleShot(0, this, [this] { RunQueuedRebuild(); });
}

void TGraphBox::RunQueuedRebuild() {
    // While the project is busy the rebuild is retried every 50 ms. fRebuildQueued stays true
    // meanwhile, so no second retry chain starts.
    if (ProjectBusy()) {
        constexpr int kBusyRetryMs = 50;
        QTimer::singleShot(kBusyRetryMs, this, [this] { RunQueuedRebuild(); });
        return;
    }
    fRebuildQueued = false;
    Rebuild();
}

void TGraphBox::Clear() {
    // Deletes the headers and cells, the direct children of both areas, and forgets them.
    for (QWidget* area : {fUpper, fContent})
        for (QWidget* w : area->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) delete w;
    fShown.clear();
    fSlots.clear();
    fHeaders.clear();
    // The seasonal labels are rebuilt for the next tree.
    fRootKeyLabels.reset();
}

void TGraphBox::Rebuild() {
    if (!isVisible()) {
        // Laid out when shown; nothing made for the old tree stays meanwhile.
        Clear();
        fDirty = true;
        return;
    }
    // The flag stops MakeVisibleCells during the rebuild, for instance when setValue below emits
    // valueChanged.
    fRebuilding = true;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The scroll position is kept and restored below, clamped to the new maximum.
    const int scrolled = fScroll->verticalScrollBar()->value();
    Clear();
    if (!InTree(SelectedTimeSerie)) SelectedTimeSerie = nullptr;

    // The sections in display order with their members.
    std::vector<TGraphBoxSection*> ordered;
    for (TGraphBoxSection& s : Sections.Items()) ordered.push_back(&s);
    // stable_sort keeps sections with equal Order in their vector order.
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const auto* a, const auto* b) { return a->Order < b->Order; });
    std::vector<TLayoutSection> input;
    std::vector<std::vector<TTimeSerie*>> members;
    std::vector<TGraphBoxSection*> shownSections;
    for (TGraphBoxSection* s : ordered) {
        std::vector<TTimeSerie*> m = SectionMembers(s->Code);
        // A section with no members gets no header at all. The three vectors below stay aligned by
        // index with the layout's sections.
        if (m.empty()) continue;
        TLayoutSection l;
        l.Code = s->Code;
        l.Count = static_cast<int>(m.size());
        l.Collapsed = s->Collapsed;
        l.RowCount = s->RowCount;
        l.IsDecomposition = s->IsDecomposition;
        l.Top = IsTopCode(s->Code);
        const auto root = std::find(m.begin(), m.end(), TimeSerie);
        // WideCell is set only in the section that holds the root, at the root's index.
        if (root != m.end()) l.WideCell = static_cast<int>(root - m.begin());
        input.push_back(l);
        members.push_back(std::move(m));
        shownSections.push_back(s);
    }

    TGraphBoxMetrics metrics;
    metrics.PageWidth = width();
    const int bar = fScroll->verticalScrollBar()->sizeHint().width();
    // Example: width 1000 and a 17-pixel bar give cells 983 pixels.
    metrics.ScrollClientWidth = std::max(1, width() - bar);
    metrics.GraphsPerRow = GraphsPerRow;
    metrics.HeightRatio = HeightRatio;
    metrics.HeaderHeight = HeaderHeight;
    metrics.HorizontalGap = HorizontalGap;
    metrics.VerticalGap = VerticalGap;
    metrics.TwoOnRowForDecomposition = fSetup->TwoOnRowForDecomposition;
    fGeometry = LayOutGraphBox(metrics, input);
    ItemHeight = fGeometry.ItemHeight;

    // The original data chart's left axis, for the charts that share it.
    fOriginalRange.reset();
    for (size_t i = 0; i < input.size(); ++i)
        if (input[i].WideCell >= 0) {
            // The root's left axis range is taken from its chart as the box builds it. Every later
            // BuildChart passes it on as the original range.
            const TAxisRange r = ResolveAxisRange(BuildChart(*TimeSerie), TChartAxisId::Left);
            fOriginalRange = std::pair{r.Minimum, r.Maximum};
        }

    for (size_t i = 0; i < fGeometry.Sections.size(); ++i) {
        const TSectionGeometry& g = fGeometry.Sections[i];
        TGraphBoxSection& section = *shownSections[i];
        section.ContentHeight = g.ContentHeight;
        // Top sections go into the fixed upper area at the full width; the others go into the
        // scrolled content at the client width.
        QWidget* area = g.Top ? fUpper : fContent;
        const int areaWidth = g.Top ? metrics.PageWidth : metrics.ScrollClientWidth;
        auto* header = new TSectionHeader(*this, section, area);
        header->setGeometry(0, g.Y, areaWidth, HeaderHeight);
        header->show();
        fHeaders.push_back(header);
        for (size_t k = 0; k < g.Cells.size(); ++k) {
            TTimeSerie* t = members[i][k];
            const TCellGeometry& c = g.Cells[k];
            // With nothing selected, the root becomes selected when it is laid out.
            if (!SelectedTimeSerie && t == TimeSerie) SelectedTimeSerie = t;
            fShown.push_back(t);
            // The rect is offset by the section's Y. The cell stays null until MakeCell fills it.
            fSlots.push_back({t, QRect(c.Left, g.Y + c.Top, c.Width, c.Height), g.Top, nullptr});
        }
    }
    // A zero upper height hides the upper area and its separator.
    const bool upper = fGeometry.UpperHeight > 0;
    fUpper->setVisible(upper);
    fSeparator->setVisible(upper);
    fUpper->setFixedHeight(fGeometry.UpperHeight);
    fContent->resize(metrics.ScrollClientWidth, std::max(1, fGeometry.ScrollHeight));
    // Example: an ItemHeight of 240 scrolls 30 pixels a step, never less than 10.
    fScroll->verticalScrollBar()->setSingleStep(std::max(10, ItemHeight / 8));
    fScroll->verticalScrollBar()->setValue(
        std::min(scrolled, fScroll->verticalScrollBar()->maximum()));

    fDirty = false;
    // The width is recorded, so a later resize to the same width does not lay out again.
    fBuiltWidth = width();
    fRebuilding = false;
    QApplication::restoreOverrideCursor();
    // The flags are cleared first, so cells in view can now be made.
    MakeVisibleCells();
}

TGraphCell* TGraphBox::MakeCell(TCellSlot& slot) {
    // The cell is made in the area that its slot's rect refers to.
    auto* cell = new TGraphCell(*this, *slot.timeSerie, slot.top ? fUpper : fContent);
    cell->setGeometry(slot.rect);
    // The highlight is set at creation, so a cell made after a selection change shows it.
    cell->SetHighlight(slot.timeSerie == SelectedTimeSerie, SelectionType);
    cell->show();
    slot.cell = cell;
    return cell;
}

void TGraphBox::MakeVisibleCells() {
    // Nothing is made during a rebuild or while the layout is stale.
    if (fRebuilding || fDirty) return;
    // While busy, a rebuild is queued instead; it retries until the project is free.
    if (ProjectBusy()) {
        ScheduleRebuild();
        return;
    }
    const int top = fScroll->verticalScrollBar()->value();
    const int height = std::max(1, fScroll->viewport()->height());
    // What is in view, half a screen above it and a screen below it.
    const QRect around(0, top - height / 2, std::max(1, fContent->width()),
                       height * 2 + height / 2);
    for (TCellSlot& slot : fSlots)
        if (!slot.cell && (slot.top || slot.rect.intersects(around))) MakeCell(slot);
}

TGraphCell* TGraphBox::CellOf(const TTimeSerie* t) const {
    // Only made cells are returned; a slot still waiting gives null.
    for (const TCellSlot& slot : fSlots)
        if (slot.timeSerie == t && slot.cell) return slot.cell;
    return nullptr;
}

int TGraphBox::MadeCellCount() const {
    // The QPointer is null once a cell has been deleted.
    return static_cast<int>(std::count_if(fSlots.begin(), fSlots.end(),
                                          [](const TCellSlot& s) { return !s.cell.isNull(); }));
}

std::vector<TSectionHeader*> TGraphBox::Headers() const {
    std::vector<TSectionHeader*> headers;
    // Headers deleted since the rebuild are left out.
    for (const auto& h : fHeaders)
        if (h) headers.push_back(h);
    return headers;
}

TKVGraph* TGraphBox::GraphOfTimeSerie(const TTimeSerie* t) {
    for (TCellSlot& slot : fSlots)
        if (slot.timeSerie == t) {
            // A cell out of view is made now. The result is null when the serie has no slot, for
            // example in a collapsed section, or when the cell is an error entry.
            TGraphCell* cell = slot.cell ? slot.cell.data() : MakeCell(slot);
            return cell->Graph();
        }
    return nullptr;
}

void TGraphBox::CellPressed(TGraphCell& cell) {
    SelectTimeSerie(&cell.TimeSerie());
}

void TGraphBox::SelectTimeSerie(TTimeSerie* t) {
    // Only made cells are repainted; later ones get the highlight in MakeCell. The hook runs even
    // when the selection does not change.
    if (t != SelectedTimeSerie) {
        SelectedTimeSerie = t;
        for (const TCellSlot& slot : fSlots)
            if (slot.cell) slot.cell->SetHighlight(slot.timeSerie == t, SelectionType);
        setFocus(Qt::MouseFocusReason);
    }
    if (OnSelectTimeSerie) OnSelectTimeSerie(t);
}

void TGraphBox::CollapseAll(bool includeTop) {
    for (TGraphBoxSection& s : Sections.Items())
        if (includeTop || !IsTopCode(s.Code)) s.Collapsed = true;
    // The bar goes to the top first, so Rebuild saves and restores 0.
    fScroll->verticalScrollBar()->setValue(0);
    Rebuild();
}

void TGraphBox::ExpandAll() {
    for (TGraphBoxSection& s : Sections.Items()) s.Collapsed = false;
    Rebuild();
}

void TGraphBox::ToggleSection(int code) {
    // An unknown code is ignored.
    if (TGraphBoxSection* s = Sections.Find(code)) {
        s->Collapsed = !s->Collapsed;
        Rebuild();
    }
}

void TGraphBox::SetSelection(int mode) {
    // Members of collapsed sections are set too. Any mode other than 0 or 1 inverts.
    for (const TGraphBoxSection& s : Sections.Items())
        for (TTimeSerie* t : SectionMembers(s.Code)) {
            if (t->CalcProblem) continue;  // an error entry has no "Selection" box
            t->Selected = mode == 0 ? true : mode == 1 ? false : !t->Selected;
        }
    // Made cells show the new flags; cells made later read them in their constructor.
    for (const TCellSlot& slot : fSlots)
        if (slot.cell) slot.cell->SyncSelection();
}

void TGraphBox::SetGraphsPerRow(int count) {
    GraphsPerRow = ClampGraphsPerRow(count);
    Rebuild();
}

void TGraphBox::ApplyForecastVisibility() {
    // Redraws made charts with the current ShowForecast; charts made later read it through
    // BuildChart.
    for (const TCellSlot& slot : fSlots)
        if (slot.cell) slot.cell->RebuildChart();
}

bool TGraphBox::HoldsTimeSerie(const TTimeSerie* t) const {
    // SectionMembers ignores Collapsed, so collapsed sections count.
    for (const TGraphBoxSection& s : Sections.Items()) {
        const auto m = SectionMembers(s.Code);
        if (std::find(m.begin(), m.end(), t) != m.end()) return true;
    }
    return false;
}

bool TGraphBox::LocateTimeSerie(const TTimeSerie* t) {
    if (!t) return false;
    TGraphBoxSection* found = nullptr;
    // The first section holding the time serie is used.
    for (TGraphBoxSection& s : Sections.Items()) {
        const auto m = SectionMembers(s.Code);
        if (std::find(m.begin(), m.end(), t) != m.end()) {
            found = &s;
            break;
        }
    }
    if (!found) return false;
    // A hidden tab page holding the box is brought to the front first.
    if (auto [tabs, page] = PageHolding(this); tabs) tabs->setCurrentWidget(page);
    // A collapsed section is opened and laid out, so the cell gets a slot.
    if (found->Collapsed) {
        found->Collapsed = false;
        Rebuild();
    }
    if (!IsTopCode(found->Code)) {
        // The section's top; further down when the chart would still be out of view.
        int target = -1;
        for (const TSectionGeometry& g : fGeometry.Sections)
            if (g.Code == found->Code) target = g.Y;
        // Example: section top 2000, viewport 500 and a cell from 2700 to 2900. The cell ends
        // below 2500, so the target becomes 2700 - HeaderHeight.
        for (const TCellSlot& slot : fSlots)
            if (slot.timeSerie == t && !slot.top && target >= 0 &&
                slot.rect.bottom() > target + fScroll->viewport()->height())
                target = slot.rect.top() - HeaderHeight;
        if (target >= 0) fScroll->verticalScrollBar()->setValue(target);
    }
    // The selection is stored as a mutable pointer.
    SelectTimeSerie(const_cast<TTimeSerie*>(t));
    return true;
}

void TGraphBox::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Only a change of width needs a new layout; a change of height just makes the cells now in
    // view.
    if (width() != fBuiltWidth)
        ScheduleRebuild();
    else
        MakeVisibleCells();
}

void TGraphBox::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // A rebuild asked for while hidden is carried out now.
    if (fDirty) ScheduleRebuild();
}

void TGraphBox::wheelEvent(QWheelEvent* event) {
    // Sent to the bar so the wheel scrolls the sections wherever it is turned; accepted so parents
    // do not scroll too.
    QCoreApplication::sendEvent(fScroll->verticalScrollBar(), event);
    event->accept();
}

void TGraphBox::keyPressEvent(QKeyEvent* event) {
    // Page up, page down, home and end move the vertical bar; other keys go to the base class.
    QScrollBar* bar = fScroll->verticalScrollBar();
    if (event->key() == Qt::Key_PageDown) {
        bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
        return;
    }
    if (event->key() == Qt::Key_PageUp) {
        bar->triggerAction(QAbstractSlider::SliderPageStepSub);
        return;
    }
    if (event->key() == Qt::Key_Home || event->key() == Qt::Key_End) {
        bar->triggerAction(event->key() == Qt::Key_Home ? QAbstractSlider::SliderToMinimum
                                                        : QAbstractSlider::SliderToMaximum);
        return;
    }
    QWidget::keyPressEvent(event);
}

}  // namespace qv
