/*
 * Builds the main window's left area and the strip that replaces it while it is minimised. A
 * stacked widget holds a tab page (statistics, data summary, docking site) at index 0 and a faded
 * logo at index 1. The constructor ends on the logo page until ShowProjectsPage(true) is called.
 * Each call to BuildTimeSerieStatistics refills the upper statistics tree and deletes and
 * recreates the per-serie tabs below it, while FillDataSummary refills the data summary tree. A
 * mouse release on the logo or the program name emits AboutRequested, and the strip emits
 * RestoreRequested as soon as the mouse enters it.
 */
#include "ui/main_window/left_area.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QSplitter>
#include <QStackedWidget>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "project/view_models/statistics_tree.h"
#include "series/serie_kind.h"
#include "series/time_serie.h"
#include "ui/charts/box_plot.h"
#include "ui/main_window/icons.h"
#include "ui/results/dock_site.h"
#include "ui/results/tree_list_view.h"
#include "ui/results/tree_popup.h"

namespace qv {
namespace {

// Names and values are never cut: each column as wide as its longest text,
// the values taking what the area has beyond that (a scroll bar when it has less).
void SizeColumnsToContent(QHeaderView* header) {
    header->setStretchLastSection(true);
    // Every section sizes to its text; the stretch set just before still lets the last (value)
    // column take whatever width is left over.
    header->setSectionResizeMode(QHeaderView::ResizeToContents);
}

// A header-less statistics tree of a "Selected time serie" tab.
TTreeListView* SelectedSerieTree(QWidget* parent) {
    // Each tab's tree gets this same object name, no header and no drawn selection; the tab
    // caption carries the serie kind instead.
    auto* tree = new TTreeListView(TTreeListStyle::Statistics, parent);
    tree->setObjectName("Tree_SelectedStatistics");
    tree->setHeaderHidden(true);
    tree->SetSelectionVisible(false);
    return tree;
}

void SizeStatisticsColumns(TTreeListView* tree) {
    // A tree with fewer than two columns keeps its header as it is, so this must run only after
    // the columns have reached the view.
    if (tree->columnCount() < 2) return;
    SizeColumnsToContent(tree->header());
}

QPushButton* LargeButton(const QString& name, const QString& caption, QWidget* parent) {
    // Only the height is bound (at least 44 px); the width follows the layout, so the long
    // captions span the tab.
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setMinimumHeight(44);
    return button;
}

}  // namespace

TLeftArea::TLeftArea(QWidget* parent) : QWidget(parent) {
    setObjectName("PLeft");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(2);

    // The top row: the stretch pushes the « button to the right edge. Its click only emits
    // MinimiseRequested; the area itself hides nothing.
    auto* top = new QHBoxLayout;
    top->addStretch();
    minimise = new QToolButton(this);
    minimise->setObjectName("SpeedButton3");
    minimise->setText("«");
    minimise->setAutoRaise(true);
    minimise->setToolTip("Minimalize this section");
    minimise->setStatusTip("Minimalize this section");
    connect(minimise, &QToolButton::clicked, this, &TLeftArea::MinimiseRequested);
    top->addWidget(minimise);
    layout->addLayout(top);

    // Page order matters: ShowProjectsPage maps true to index 0 and false to index 1, so the tab
    // page must be added before the logo page.
    notebook = new QStackedWidget(this);
    notebook->setObjectName("N_Left");
    layout->addWidget(notebook, 1);

    // "projects"
    pages = new QTabWidget;
    pages->setObjectName("PG_Left");
    notebook->addWidget(pages);

    tabStatistic = new QWidget;
    tabStatistic->setObjectName("TabStatistic");
    auto* statisticLayout = new QVBoxLayout(tabStatistic);
    statisticLayout->setContentsMargins(0, 0, 0, 0);
    // Upper part: the original data tree with its 50-pixel box plot. Lower part: the "Selected
    // time serie" panel, which stays hidden until BuildTimeSerieStatistics shows it.
    auto* splitter = new QSplitter(Qt::Vertical, tabStatistic);
    splitter->setObjectName("Splitter_Selected");
    auto* original = new QWidget(splitter);
    auto* originalLayout = new QVBoxLayout(original);
    originalLayout->setContentsMargins(0, 0, 0, 0);
    originalLayout->setSpacing(0);
    treeStatistics = new TTreeListView(TTreeListStyle::Statistics, original);
    treeStatistics->setObjectName("Tree_Statistics");
    treeStatistics->Tree().SetColumns({" Original data", "Value"});
    treeStatistics->Refill();
    // Called after Refill, because the column count it checks is the view's.
    SizeStatisticsColumns(treeStatistics);
    originalLayout->addWidget(treeStatistics, 1);
    auto* boxPanel = new QWidget(original);
    boxPanel->setObjectName("PanelBoxPlot_Original");
    boxPanel->setFixedHeight(50);
    auto* boxLayout = new QVBoxLayout(boxPanel);
    boxLayout->setContentsMargins(0, 0, 0, 0);
    originalBoxPlot = new TPlot(boxPanel);
    originalBoxPlot->setObjectName("OriginalBoxPlot");
    originalBoxPlot->PlotKind = 1;
    originalBoxPlot->setStatusTip(
        "Box plot of the original data: minimum, quartiles, median, maximum and mean");
    boxLayout->addWidget(originalBoxPlot);
    originalLayout->addWidget(boxPanel);
    splitter->addWidget(original);
    selected = new QWidget(splitter);
    selected->setObjectName("PSelected");
    auto* selectedLayout = new QVBoxLayout(selected);
    selectedLayout->setContentsMargins(0, 0, 0, 0);
    auto* selectedCaption = new QLabel("Selected time serie", selected);
    QFont bold = selectedCaption->font();
    bold.setBold(true);
    selectedCaption->setFont(bold);
    selectedLayout->addWidget(selectedCaption);
    statisticsPages = new QTabWidget(selected);
    statisticsPages->setObjectName("PCStatistics");
    statisticsPages->setTabPosition(QTabWidget::West);
    selectedLayout->addWidget(statisticsPages, 1);
    splitter->addWidget(selected);
    // Starts hidden; only BuildTimeSerieStatistics makes it visible, and only for a time serie
    // without its own original data.
    selected->hide();
    statisticLayout->addWidget(splitter);
    pages->addTab(tabStatistic, " Statistics");

    tabData = new QWidget;
    tabData->setObjectName("TabData");
    auto* dataLayout = new QVBoxLayout(tabData);
    dataLayout->setContentsMargins(0, 0, 0, 0);
    treeDataStatistics = new TTreeListView(TTreeListStyle::Statistics, tabData);
    treeDataStatistics->setObjectName("Tree_DataStatistics");
    treeDataStatistics->Tree().SetColumns({" Data summary", "Value"});
    treeDataStatistics->Refill();
    SizeStatisticsColumns(treeDataStatistics);
    dataLayout->addWidget(treeDataStatistics, 1);
    makeTimeSerie =
        LargeButton("BMakeTimeSerie", "..take DATA and make TIME SERIE project..", tabData);
    makeDependency =
        LargeButton("BMakeDependency", "..take DATA and make DEPENDENCY project..", tabData);
    dataLayout->addWidget(makeTimeSerie);
    dataLayout->addWidget(makeDependency);
    pages->addTab(tabData, "Data");

    tabDockStack = new QWidget;
    tabDockStack->setObjectName("TabDockStack");
    auto* dockLayout = new QVBoxLayout(tabDockStack);
    dockLayout->setContentsMargins(0, 0, 0, 0);
    dockLeft = new TDockSitePanel("PDockLeft", "< empty >", tabDockStack);
    dockLayout->addWidget(dockLeft);
    pages->addTab(tabDockStack, " Docking site");

    // "empty": pictures only
    auto* empty = new QLabel;
    empty->setObjectName("N_Left_empty");
    empty->setAlignment(Qt::AlignCenter);
    // The empty page shows the logo faded: a transparent pixmap of the logo's size, with the logo
    // painted on it at 18% opacity.
    QPixmap faded(LogoPixmap(160).size());
    faded.fill(Qt::transparent);
    {
        // The painter lives only inside this block, so painting on the pixmap has ended before
        // setPixmap uses it.
        QPainter p(&faded);
        p.setOpacity(0.18);
        p.drawPixmap(0, 0, LogoPixmap(160));
    }
    empty->setPixmap(faded);
    notebook->addWidget(empty);

    // The logo panel: a click opens the About window.
    auto* logoPanel = new QWidget(this);
    logoPanel->setObjectName("PLogo");
    auto* logoLayout = new QHBoxLayout(logoPanel);
    logoLayout->setContentsMargins(6, 4, 6, 4);
    fLogo = new QLabel(logoPanel);
    fLogo->setPixmap(LogoPixmap(40));
    fLogo->setCursor(Qt::PointingHandCursor);
    fLogo->setStatusTip("About Quorvane");
    // With this filter, a mouse release on the logo (and, further down, on the name) becomes
    // AboutRequested.
    fLogo->installEventFilter(this);
    auto* name = new QLabel("Quorvane", logoPanel);
    QFont large = name->font();
    // Half again the current size, e.g. 10 pt becomes 15 pt.
    large.setPointSizeF(large.pointSizeF() * 1.5);
    large.setBold(true);
    name->setFont(large);
    name->setStyleSheet("color: rgb(28, 79, 140);");
    name->setCursor(Qt::PointingHandCursor);
    name->installEventFilter(this);
    logoLayout->addWidget(fLogo);
    logoLayout->addWidget(name);
    logoLayout->addStretch();
    layout->addWidget(logoPanel);

    // No project yet: start on the faded logo page.
    ShowProjectsPage(false);
}

void TLeftArea::ShowProjectsPage(bool projects) {
    notebook->setCurrentIndex(projects ? 0 : 1);
}

// Rebuilds from scratch: one top row per group and one child row (caption, value) per value, all
// expanded, then pushed to the view by Refill. An empty list leaves an empty tree.
void TLeftArea::FillDataSummary(const std::vector<TSummaryGroup>& groups) {
    TTreeList& tree = treeDataStatistics->Tree();
    tree.Clear();
    for (const TSummaryGroup& group : groups) {
        TTreeRow& groupRow = tree.AddRow({group.Caption});
        for (const auto& value : group.Values) groupRow.AddChild({value.Caption, value.Value});
    }
    tree.ExpandAll();
    treeDataStatistics->Refill();
}

void TLeftArea::BuildTimeSerieStatistics(const TTimeSerie* timeSerie, const TTimeSerie* root,
                                         const TSetup& setup) {
    // removeTab only detaches a page, so each old tree is deleted here. Pages are taken from index
    // 0 until none are left.
    while (statisticsPages->count() > 0) {
        QWidget* page = statisticsPages->widget(0);
        statisticsPages->removeTab(0);
        delete page;
    }
    // Root's original data by default; a time serie with its own original data shows that instead.
    // Cases: a serie with original data shows its own, a serie without shows root's, and no serie
    // shows root's if root is given.
    const TDataSerie* original = root ? root->OriginalSerie() : nullptr;
    const bool showsOriginal = timeSerie && timeSerie->OriginalSerie();
    if (showsOriginal) original = timeSerie->OriginalSerie();
    TTreeList& upper = treeStatistics->Tree();
    if (original)
        FillStatisticsTree(upper, *original, showsOriginal ? *timeSerie : *root, setup);
    else
        upper.Clear();
    // Set after filling or clearing, so these are the captions the view shows.
    upper.SetColumns({" Original data", "Value"});
    treeStatistics->Refill();
    const TTimeSerie* upperSerie = showsOriginal ? timeSerie : root;
    // The key of the serie whose data is shown above, or an empty key when the tree shows nothing.
    treeStatistics->TimeSerieKey = upperSerie && original ? upperSerie->GetKey() : std::string();
    SizeStatisticsColumns(treeStatistics);

    // Tabs are built only for a serie that does not show original data itself.
    const bool other = timeSerie && !showsOriginal;
    if (other) {
        for (const TDataSerie* serie : StatisticsTabSeries(*timeSerie)) {
            auto* tree = SelectedSerieTree(statisticsPages);
            FillStatisticsTree(tree->Tree(), *serie, *timeSerie, setup);
            tree->Refill();
            tree->TimeSerieKey = timeSerie->GetKey();
            SizeStatisticsColumns(tree);
            // A tree gets a popup only if TreePopup was set before this call.
            if (TreePopup) TreePopup->Attach(*tree);
            statisticsPages->addTab(tree, QString::fromStdString(SerieKindName(serie->Kind)));
        }
        // After each rebuild the first serie's tab is current. With no series, the panel is shown
        // without tabs.
        statisticsPages->setCurrentIndex(0);
    }
    selected->setVisible(other);
}

std::vector<TTreeListView*> TLeftArea::SelectedStatisticsTrees() const {
    std::vector<TTreeListView*> trees;
    // Pages that are not TTreeListView are skipped.
    for (int i = 0; i < statisticsPages->count(); ++i)
        if (auto* tree = qobject_cast<TTreeListView*>(statisticsPages->widget(i)))
            trees.push_back(tree);
    return trees;
}

void TLeftArea::SelectTab(QWidget* tab) {
    // A widget that is not a tab of PG_Left is ignored. A hidden tab is shown again before it is
    // made current.
    const int index = pages->indexOf(tab);
    if (index < 0) return;
    pages->setTabVisible(index, true);
    pages->setCurrentIndex(index);
}

bool TLeftArea::eventFilter(QObject* watched, QEvent* event) {
    // Any mouse release on a watched widget (the logo and the name label set up in the
    // constructor) emits AboutRequested and is consumed; other events go on as usual.
    if (event->type() == QEvent::MouseButtonRelease && watched->isWidgetType()) {
        emit AboutRequested();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

TLeftMenuStrip::TLeftMenuStrip(QWidget* parent) : QWidget(parent) {
    setObjectName("PLeft_Menu");
    setFixedWidth(20);
    setStatusTip("Show the left section");
}

void TLeftMenuStrip::enterEvent(QEnterEvent*) {
    // Hovering is enough: no click is needed to ask for the left area back.
    emit RestoreRequested();
}

void TLeftMenuStrip::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // A light blue background with a » mark centred in the band from 8 to 28 pixels below the top.
    p.fillRect(rect(), QColor(214, 228, 245));
    p.setPen(QColor(28, 79, 140));
    p.drawText(QRect(0, 8, width(), 20), Qt::AlignCenter, "»");
}

}  // namespace qv
