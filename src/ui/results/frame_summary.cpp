/*
 * Builds a project's Summary page as a widget with its tabs at the bottom. The four pages are the
 * summary tree, the hypothesis tests (with a level combo and a report box), and two scrolled
 * stacks of per-group order trees. Every view only points at tree lists owned by fProject.Summary,
 * and RefillAll rebinds them at construction and on every show. Cell colours come from callbacks
 * on the views that read the project setup each time a cell is asked for. Clicks on linked names
 * go out through OnLocateTimeSerie.
 */
#include "ui/results/frame_summary.h"

#include <QComboBox>
#include <QFontDatabase>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QSplitter>
#include <QTabWidget>
#include <QVBoxLayout>

#include "base/number_text.h"
#include "project/project.h"
#include "project/report/order_trees.h"
#include "stat/value_format.h"
#include "ui/dialogs/message_box_sink.h"
#include "ui/results/tree_list_view.h"

namespace qv {
namespace {

// Best cells are green and worst cells red, both with white text. The same pair marks accepted and
// rejected tests as well as model rankings.
const TCellColors kBest{QColor(3, 192, 60), Qt::white};
const TCellColors kWorst{QColor(245, 71, 106), Qt::white};
const QColor kBoxGrey(230, 230, 230);
constexpr int kGroupBoxMinimumHeight = 150;

// Suffixes for the tree object names, indexed by the group number g used in MakeOrderTab.
constexpr std::array<const char*, kModelGroupCount> kGroupNames = {
    "Regression", "AR",     "MA",   "ARMA",        "SimpleSmoothing",
    "Brown",      "Double", "Holt", "HoltWinters", "Other"};

// A read-only text box on a light grey base. fixedFont switches it to the system monospace font.
QPlainTextEdit* GreyBox(const char* name, bool fixedFont, QWidget* parent) {
    auto* box = new QPlainTextEdit(parent);
    box->setObjectName(name);
    box->setReadOnly(true);
    QPalette p = box->palette();
    p.setColor(QPalette::Base, kBoxGrey);
    box->setPalette(p);
    if (fixedFont) box->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    return box;
}

TTreeListView* SummaryView(const QString& name, TTreeListStyle style, QWidget* parent) {
    auto* tree = new TTreeListView(style, parent);
    tree->setObjectName(name);
    tree->SetSortable(true);
    return tree;
}

// The formatted first (best) and last (worst) value of a group's ranking by a criterion.
std::pair<std::string, std::string> BestAndWorst(const TModelOrderGroup& group, TOrderCriterion c,
                                                 const TValueFormat& format) {
    // RankingBy gives model indexes in rank order, so front is the best and back the worst. An
    // empty ranking returns two empty strings.
    const std::vector<int>& ranking = group.RankingBy(c);
    if (ranking.empty()) return {};
    const auto text = [&](int index) {
        const Value& v = group.Models[static_cast<size_t>(index)].Criterion(c);
        // A criterion value that is not a number gives an empty string.
        return v.IsNumber() ? FormatValue(v, format) : std::string();
    };
    return {text(ranking.front()), text(ranking.back())};
}

}  // namespace

// Tabs are added in the order of kSummaryTab through kMultipleCriteriaTab, which ShowOrderOf and
// TabChanged depend on. RefillAll has to come last because it uses fUsedCriteria, and only
// MakeOrderTab(true) creates that box.
TFrameSummary::TFrameSummary(TProject& project, QWidget* parent)
    : QWidget(parent), fProject(project) {
    setObjectName("FrameSummary");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    fTabs = new QTabWidget(this);
    fTabs->setObjectName("PCSummary");
    fTabs->setTabPosition(QTabWidget::South);
    fTabs->addTab(MakeSummaryTab(), "Summary");
    fTabs->addTab(MakeHypothesisTab(), "Hypothesis testing");
    fTabs->addTab(MakeOrderTab(false), "Best model (single criteria)");
    fTabs->addTab(MakeOrderTab(true), "Best model (multiple criteria)");
    layout->addWidget(fTabs);
    connect(fTabs, &QTabWidget::currentChanged, this, [this](int index) { TabChanged(index); });
    RefillAll();
}

QWidget* TFrameSummary::MakeSummaryTab() {
    fSummary = SummaryView("Tree_Summary", TTreeListStyle::Statistics, this);
    return fSummary;
}

QWidget* TFrameSummary::MakeHypothesisTab() {
    auto* page = new QWidget(this);
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 4, 0, 0);
    auto* top = new QHBoxLayout;
    top->setContentsMargins(6, 0, 6, 0);
    top->addWidget(new QLabel("Significance level:", page));
    fLevel = new QComboBox(page);
    fLevel->setObjectName("CBSignificanceLevel");
    fLevel->addItems({"0.01", "0.05", "0.10"});
    top->addWidget(fLevel);
    top->addStretch();
    layout->addLayout(top);
    auto* splitter = new QSplitter(Qt::Vertical, page);
    fHypothesis = SummaryView("Tree_Hypothesis", TTreeListStyle::Statistics, splitter);
    // Only column 3 is coloured, and only when the setup switch is on. The cell must read exactly
    // "Accepted." or "Rejected."; any other text stays uncoloured.
    fHypothesis->CellColors = [this](const TTreeRow& row,
                                     int column) -> std::optional<TCellColors> {
        if (!fProject.Setup.SummaryHypothesisTestingActiveColorInTable || column != 3)
            return std::nullopt;
        const std::string& text = CellText(row, 3);
        if (text == "Accepted.") return kBest;
        if (text == "Rejected.") return kWorst;
        return std::nullopt;
    };
    fReport = GreyBox("MTestReport", true, splitter);
    // Stays hidden until a row whose link matches a test is selected.
    fReport->hide();
    splitter->addWidget(fHypothesis);
    splitter->addWidget(fReport);
    layout->addWidget(splitter, 1);
    // A stored level outside 0..2 is clamped, so for example 7 selects "0.10".
    fLevel->setCurrentIndex(std::clamp<int>(fProject.Setup.SignificanceLevel, 0, 2));
    // activated fires only when the user chooses an item, so setCurrentIndex in RefillAll does not
    // run the tests again.
    connect(fLevel, &QComboBox::activated, this,
            [this](int index) { ChooseSignificanceLevel(index); });
    // Both signals refresh the report, so either a selection change or a move of the current item
    // updates it.
    connect(fHypothesis, &QTreeWidget::itemSelectionChanged, this,
            [this] { ShowSelectedTestReport(); });
    connect(fHypothesis, &QTreeWidget::currentItemChanged, this,
            [this] { ShowSelectedTestReport(); });
    return page;
}

QWidget* TFrameSummary::MakeOrderTab(bool multiple) {
    auto* splitter = new QSplitter(Qt::Vertical, this);
    splitter->setObjectName(multiple ? "SplitterMultiple" : "SplitterSingle");
    if (multiple) {
        auto* box = new QGroupBox(" Used criteria", splitter);
        auto* boxLayout = new QVBoxLayout(box);
        boxLayout->setContentsMargins(4, 4, 4, 4);
        // Only the multiple-criteria tab has this box. It shows Summary.UsedCriteria.
        fUsedCriteria = GreyBox("MUsedCriteria", false, box);
        fUsedCriteria->setMaximumHeight(60);
        boxLayout->addWidget(fUsedCriteria);
        splitter->addWidget(box);
    }
    // One group box per model group, each holding its own sortable tree whose column 0 links to a
    // time serie.
    for (int g = 0; g < kModelGroupCount; ++g) {
        const std::string caption = " " + ModelGroupCaption(static_cast<TModelGroup>(g));
        auto* box = new QGroupBox(QString::fromStdString(caption), splitter);
        auto* boxLayout = new QVBoxLayout(box);
        boxLayout->setContentsMargins(2, 2, 2, 2);
        const QString name = QString(multiple ? "Tree_Multiple" : "Tree_Order") +
                             kGroupNames[static_cast<size_t>(g)];
        TTreeListView* tree = SummaryView(name, TTreeListStyle::Table, box);
        const TModelGroup group = static_cast<TModelGroup>(g);
        if (multiple) {
            fMultiple[static_cast<size_t>(g)] = tree;
            tree->CellColors = [this, tree](const TTreeRow& row,
                                            int column) -> std::optional<TCellColors> {
                const TTreeList& list = tree->Tree();
                // Only column 1 is coloured, and only when there are at least two top-level rows,
                // because a lone model is neither best nor worst.
                if (!fProject.Setup.SummaryBestFitActiveColorInTable || column != 1 ||
                    list.TopLevelCount() < 2)
                    return std::nullopt;
                // Best and worst are the first and last rows of the list as stored, matched by row
                // address.
                if (&row == list.Rows().front().get()) return kBest;
                if (&row == list.Rows().back().get()) return kWorst;
                return std::nullopt;
            };
        } else {
            fOrder[static_cast<size_t>(g)] = tree;
            tree->CellColors = [this, tree, group](const TTreeRow& row,
                                                   int column) -> std::optional<TCellColors> {
                // Only odd columns are coloured. The number compared is read from the even column
                // that follows.
                if (!fProject.Setup.SummaryBestFitActiveColorInTable || column < 1 ||
                    column % 2 == 0 || tree->Tree().TopLevelCount() < 2)
                    return std::nullopt;
                // For example, column 3 gives slot (3−1)/2 = 1, so its criterion is
                // kOrderTreeCriteria[1] and its value is parsed from column 4. A slot beyond the
                // criteria list gets no colour.
                const size_t slot = static_cast<size_t>(column - 1) / 2;
                if (slot >= kOrderTreeCriteria.size()) return std::nullopt;
                const std::optional<double> raw =
                    ParseFloat(CellText(row, static_cast<size_t>(column + 1)));
                // A cell whose neighbour does not parse as a number is left uncoloured.
                if (!raw) return std::nullopt;
                const TValueFormat format = fProject.Setup.ValueFormat();
                // The raw value is formatted with the current value format and compared as text
                // with the group's best and worst. Every row whose value rounds to the same text
                // therefore gets the colour.
                const std::string text = FormatValue(Value(*raw), format);
                const auto [best, worst] =
                    BestAndWorst(fProject.Order.Group(group), kOrderTreeCriteria[slot], format);
                if (text == best) return kBest;
                if (text == worst) return kWorst;
                return std::nullopt;
            };
        }
        tree->SetLinkColumn(0);
        ConnectLinks(*tree);
        boxLayout->addWidget(tree);
        box->setMinimumHeight(kGroupBoxMinimumHeight);
        splitter->addWidget(box);
    }
    // Ten groups do not fit a page: the splitter scrolls, each group keeps room for a few rows.
    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(multiple ? "ScrollMultiple" : "ScrollSingle");
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(splitter);
    return scroll;
}

// A click does nothing when the row has no link or no handler is set.
void TFrameSummary::ConnectLinks(TTreeListView& tree) {
    connect(&tree, &TTreeListView::LinkClicked, this, [this](TTreeRow* row) {
        if (OnLocateTimeSerie && !row->Link.empty()) OnLocateTimeSerie(row->Link);
    });
}

// The two fixed views come first, then every order tree, then every multiple tree, each in group
// order: 2 + 2 × kModelGroupCount entries in all.
std::vector<TTreeListView*> TFrameSummary::Trees() const {
    std::vector<TTreeListView*> trees = {fSummary, fHypothesis};
    trees.insert(trees.end(), fOrder.begin(), fOrder.end());
    trees.insert(trees.end(), fMultiple.begin(), fMultiple.end());
    return trees;
}

// If the tree has rows but no current one, the first row becomes current so the keyboard focus
// lands on a row.
void TFrameSummary::ShowOrderOf(TModelGroup group) {
    fTabs->setCurrentIndex(kSingleCriteriaTab);
    TTreeListView* tree = OrderTree(group);
    tree->setFocus(Qt::OtherFocusReason);
    if (!tree->currentItem() && tree->topLevelItemCount() > 0)
        tree->setCurrentItem(tree->topLevelItem(0));
}

// Rebinds every view to the project's lists by address. Lists the project has filled again
// therefore show their current rows.
void TFrameSummary::RefillAll() {
    TProjectSummary& summary = fProject.Summary;
    fSummary->SetTree(&summary.SummaryTree);
    fHypothesis->SetTree(&summary.HypothesisTree);
    for (int g = 0; g < kModelGroupCount; ++g) {
        fOrder[static_cast<size_t>(g)]->SetTree(&summary.OrderTrees[static_cast<size_t>(g)]);
        fMultiple[static_cast<size_t>(g)]->SetTree(&summary.MultipleTrees[static_cast<size_t>(g)]);
    }
    fUsedCriteria->setPlainText(QString::fromStdString(summary.UsedCriteria));
    // Resyncs the combo with the stored level in case the project changed it.
    fLevel->setCurrentIndex(std::clamp<int>(fProject.Setup.SignificanceLevel, 0, 2));
    // Rechecks the report against the newly bound hypothesis tree.
    ShowSelectedTestReport();
}

void TFrameSummary::ChooseSignificanceLevel(int level) {
    // Levels outside 0..2 are ignored and nothing changes.
    if (level < 0 || level > 2) return;
    fLevel->setCurrentIndex(level);
    fProject.Setup.SignificanceLevel = static_cast<std::uint8_t>(level);
    // The report on screen belongs to the old level's results, so it is hidden before the tests
    // run again.
    fReport->hide();
    // The project is marked modified and the owner told first. Then the tests run, the project
    // fills the hypothesis tree, and the view is refilled, in that order, each step using the
    // result of the one before.
    fProject.SetModified();
    if (OnProjectModified) OnProjectModified();
    fProject.RunHypothesisTests();
    fProject.FillHypothesisTree();
    fHypothesis->Refill();
}

void TFrameSummary::ShowSelectedTestReport() {
    const TTreeRow* row = fHypothesis->FocusedRow();
    const QList<QTreeWidgetItem*> selected = fHypothesis->selectedItems();
    const THypothesisTest* test = nullptr;
    // A report needs a focused row with a link and a non-empty selection. The link is compared
    // with each test's Name; if several tests share a name, the last match wins.
    if (row && !row->Link.empty() && !selected.isEmpty())
        for (const THypothesisTest* t : fProject.AllTests())
            if (t->Name == row->Link) test = t;
    fReport->setVisible(test != nullptr);
    if (test) fReport->setPlainText(MessageText(test->GetReportText()));
}

void TFrameSummary::TabChanged(int index) {
    // Only a switch to the summary tab does any work: the project fills its summary tree anew and
    // the view shows it.
    if (index != kSummaryTab) return;
    fProject.FillSummaryTree();
    fSummary->Refill();
}

void TFrameSummary::showEvent(QShowEvent* event) {
    // The project may have filled its trees again while the page was hidden.
    RefillAll();
    QWidget::showEvent(event);
}

}  // namespace qv
