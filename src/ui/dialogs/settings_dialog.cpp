/*
 * Shows the settings as a tree of pages beside a stacked widget. Most pages are generated from the
 * SettingsControls table; the section list, the printing button and the series-appearance editor
 * with its live preview are built by hand. The constructor takes a snapshot of the setup, builds
 * every page and the tree, then Fill copies the setup into the controls. accept checks the
 * seasonal mask, then stores each table control through StoreSettingsControl, skipping global-only
 * pages in project mode. Appearance edits, the section and print sub-dialogs and the Default menu
 * write into fSettings at once, and reject copies the snapshot back. EditPrintSetting and
 * EditSection are replaceable hooks that open the sub-dialogs.
 */
#include "ui/dialogs/settings_dialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPixmap>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "base/message_sink.h"
#include "project/view_models/chart_description.h"
#include "project/view_models/chart_look.h"
#include "ui/charts/kv_graph.h"
#include "ui/dialogs/print_setting_dialog.h"
#include "ui/dialogs/section_setting_dialog.h"

namespace qv {
namespace {

using K = TSettingsControlKind;

// These lists are indexed by stored number: FillAppearance selects item N for a stored style N,
// and AppearanceChanged stores the selected index.
const char* const kPenStyles[] = {"Solid", "Dash", "Dot", "DashDot", "DashDotDot", "Clear"};
const char* const kBrushStyles[] = {"Solid",      "Horizontal", "Vertical",       "Diagonal 1",
                                    "Diagonal 2", "Cross",      "Diagonal cross", "Clear"};
const char* const kPointerStyles[] = {"Rectangle",     "Circle",  "Triangle",
                                      "Down triangle", "Cross",   "Diagonal cross",
                                      "Star",          "Diamond", "Small Dot"};
// BarWidthPercent holds an index into this list, not a percentage: 0 is "Default" and 3 is "15 %".
const char* const kBarWidths[] = {"Default", "5 %",  "10 %", "15 %", "20 %", "25 %", "30 %",
                                  "40 %",    "50 %", "60 %", "70 %", "80 %", "90 %", "100 %"};

QString Q(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<int>(text.size()));
}

// Taking the array by reference keeps its length N, so every item is added.
template <std::size_t N>
QComboBox* NewList(const char* const (&items)[N], QWidget* parent) {
    auto* box = new QComboBox(parent);
    for (const char* item : items) box->addItem(item);
    return box;
}

// Items 1..9 sit at indexes 0..8, so a size is stored as index + 1.
QComboBox* NewSizeList(QWidget* parent) {
    auto* box = new QComboBox(parent);
    for (int i = 1; i <= 9; ++i) box->addItem(QString::number(i));
    return box;
}

// The chart of the appearance page: one series of each kind over the same five points.
TChartDescription PreviewChart() {
    TChartDescription chart;
    ResetLook(chart);
    // Axes, legend and title are hidden so the preview shows only the series.
    chart.Background = kColorWhite;
    chart.Left.Visible = false;
    chart.Bottom.Visible = false;
    chart.Legend.Visible = false;
    chart.TitleVisible = false;
    const std::vector<double> x = {1, 2, 3, 4, 5}, y = {5, 7, 6, 8, 7};
    TChartSeries line;
    line.Type = TChartSeriesType::Line;
    line.Color = line.Pen.Color = kColorRed;
    TChartSeries bar;
    bar.Type = TChartSeriesType::VerticalBar;
    bar.Color = bar.Brush.Color = kColorGreen;
    TChartSeries point;
    point.Type = TChartSeriesType::Point;
    point.Color = point.Brush.Color = TColor::Rgb(255, 255, 0);
    point.Pointer.Visible = true;
    // The series are pushed as line, bar, point, and ShowAppearanceState addresses them as
    // Series[0], [1] and [2].
    for (TChartSeries* series : {&line, &bar, &point}) {
        series->X = x;
        series->Y = y;
        chart.Series.push_back(*series);
    }
    return chart;
}

}  // namespace

// Each item carries its colour value as item data, and ChooseColor and ChosenColor match on that
// data. Standard colours come before program colours, so for a duplicated value findData returns
// the standard entry.
QComboBox* NewColorBox(QWidget* parent) {
    auto* box = new QComboBox(parent);
    const auto add = [box](const TNamedColor& named) {
        QPixmap swatch(16, 12);
        swatch.fill(ToQColor(named.color));
        box->addItem(QIcon(swatch), Q(named.name), QVariant::fromValue(named.color.value));
    };
    for (const TNamedColor& named : StandardColors()) add(named);
    for (const TNamedColor& named : ProgramColors()) add(named);
    return box;
}

// A colour not in the list is appended with its components as caption; red 12, green 34, blue 56
// appears as "12, 34, 56". A later call with the same colour finds that added item instead of
// adding another.
void ChooseColor(QComboBox& box, TColor color) {
    int index = box.findData(QVariant::fromValue(color.value));
    if (index < 0) {
        // A colour of no name is listed by its components.
        QPixmap swatch(16, 12);
        swatch.fill(ToQColor(color));
        box.addItem(QIcon(swatch),
                    QString("%1, %2, %3").arg(color.Red()).arg(color.Green()).arg(color.Blue()),
                    QVariant::fromValue(color.value));
        index = box.count() - 1;
    }
    box.setCurrentIndex(index);
}

// Reads the current item's colour data back as a TColor.
TColor ChosenColor(const QComboBox& box) {
    return TColor{box.currentData().value<std::uint32_t>()};
}

// fBackup is filled by CopyTo before any control can change fSettings, and reject copies it back.
// EditSection passes no status callback, so a coefficient model with missing data just returns
// without a dialog.
TFSettings::TFSettings(TSetup& settings, bool projectMode, IMessageSink& messages, QWidget* parent)
    : QDialog(parent),
      fSettings(settings),
      fBackup(settings.Environment()),
      fProjectMode(projectMode),
      fMessages(messages) {
    setObjectName("FSettings");
    setWindowTitle("Settings");
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
    fSettings.CopyTo(fBackup);
    EditPrintSetting = [](TFPrintSetting& dialog) { return dialog.exec(); };
    EditSection = [this](TSetup& setup, int code) {
        return EditSectionSetting(setup, code, fMessages, {}, this);
    };

    auto* layout = new QVBoxLayout(this);
    fHeading = new QLabel(projectMode ? "Project setting"
                                      : "Global settings - serves as the base for every TIME "
                                        "SERIE project setting.",
                          this);
    QFont bold = fHeading->font();
    bold.setBold(true);
    fHeading->setFont(bold);
    layout->addWidget(fHeading);

    auto* tabs = new QTabWidget(this);
    auto* body = new QWidget(tabs);
    tabs->addTab(body, "Program options");
    layout->addWidget(tabs, 1);
    auto* bodyLayout = new QHBoxLayout(body);
    auto* treeColumn = new QVBoxLayout;
    fTree = new QTreeWidget(body);
    fTree->setObjectName("TreeSettings");
    fTree->setHeaderHidden(true);
    fTree->setMinimumWidth(170);
    // Keeps item text black and paints the selection light grey.
    fTree->setStyleSheet(
        "QTreeView::item { color: black; } QTreeView::item:selected { background: #d3d3d3; }");
    treeColumn->addWidget(fTree, 1);
    auto* treeButtons = new QHBoxLayout;
    auto* expand = new QPushButton("Expand all", body);
    auto* collapse = new QPushButton("Collapse all", body);
    treeButtons->addWidget(expand);
    treeButtons->addWidget(collapse);
    treeColumn->addLayout(treeButtons);
    bodyLayout->addLayout(treeColumn);
    fPages = new QStackedWidget(body);
    bodyLayout->addWidget(fPages, 1);
    connect(expand, &QPushButton::clicked, fTree, &QTreeWidget::expandAll);
    connect(collapse, &QPushButton::clicked, fTree, &QTreeWidget::collapseAll);

    // Each page of this mode is built once, stacked in SettingsPages order, and recorded in
    // fPageWidgets for lookup from the tree.
    for (const TSettingsPageInfo& info : SettingsPages(projectMode)) {
        QWidget* page = BuildPage(info.page);
        fPageWidgets[info.page] = page;
        fPages->addWidget(page);
    }

    auto* buttons = new QHBoxLayout;
    fDefault = new QPushButton("Default..", this);
    fOk = new QPushButton("OK", this);
    fCancel = new QPushButton("Cancel", this);
    fOk->setDefault(true);
    buttons->addWidget(fDefault);
    buttons->addStretch(1);
    buttons->addWidget(fOk);
    buttons->addWidget(fCancel);
    layout->addLayout(buttons);
    connect(fOk, &QPushButton::clicked, this, &TFSettings::accept);
    connect(fCancel, &QPushButton::clicked, this, &TFSettings::reject);

    fDefaultMenu = new QMenu(this);
    connect(fDefaultMenu->addAction("Restore default settings.."), &QAction::triggered, this,
            [this] { RestoreDefaults(); });
    fRemoveCoefficients = fDefaultMenu->addAction("Remove custom AR/MA/ARMA coefficients..");
    connect(fRemoveCoefficients, &QAction::triggered, this, [this] { RemoveCoefficients(); });
    // Whether "Remove custom coefficients" is enabled is decided at each press, so a
    // CoefficientsRemoved set after construction still counts.
    connect(fDefault, &QPushButton::clicked, this, [this] {
        fRemoveCoefficients->setEnabled(fProjectMode && CoefficientsRemoved != nullptr);
        fDefaultMenu->popup(QCursor::pos());
    });

    // The page number travels in the item's UserRole data. A page with no widget leaves the stack
    // where it was.
    connect(fTree, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
        if (!item) return;
        const auto page = static_cast<TSettingsPage>(item->data(0, Qt::UserRole).toInt());
        if (QWidget* widget = fPageWidgets[page]) fPages->setCurrentWidget(widget);
    });
    // These connections are made only when the page holding the control was built.
    if (auto* check = qobject_cast<QCheckBox*>(Control("Graph_ChangeSaveColor")))
        connect(check, &QCheckBox::toggled, this, [this] { UpdateDependentStates(); });
    if (auto* list = qobject_cast<QComboBox*>(Control("Forecast_XCalcType")))
        connect(list, &QComboBox::currentIndexChanged, this, [this] { UpdateDependentStates(); });

    // BuildTree selects the first page. Fill then loads the values and sets the enabled states
    // that depend on them.
    BuildTree();
    Fill();
}

// Each child entry goes under the most recent top-level entry; a child listed before any top-level
// entry becomes top-level itself. The tree is cleared first so RestoreDefaults can rebuild it.
void TFSettings::BuildTree() {
    fTree->clear();
    QTreeWidgetItem* parent = nullptr;
    QFont small = fTree->font();
    small.setPointSize(8);
    for (const TSettingsPageInfo& info : SettingsPages(fProjectMode)) {
        QTreeWidgetItem* item;
        if (info.child && parent) {
            item = new QTreeWidgetItem(parent, {Q(info.caption)});
            item->setFont(0, small);
        } else {
            item = new QTreeWidgetItem(fTree, {Q(info.caption)});
            parent = item;
        }
        item->setData(0, Qt::UserRole, static_cast<int>(info.page));
    }
    fTree->expandAll();
    fTree->setCurrentItem(fTree->topLevelItem(0));
}

QWidget* TFSettings::BuildPage(TSettingsPage page) {
    if (page == TSettingsPage::SectionSetting) return BuildSectionPage();
    if (page == TSettingsPage::Print) return BuildPrintPage();
    if (page == TSettingsPage::SeriesAppearance) return BuildAppearancePage();
    auto* widget = new QWidget(fPages);
    auto* layout = new QVBoxLayout(widget);
    std::map<std::string_view, QFormLayout*> groups;
    QTabWidget* tabs = nullptr;
    QFormLayout* plain = nullptr;
    // Empty group: one shared ungrouped form, created on first use. Group starting with '.': a tab
    // in a single tab widget per page. Any other group: a group box. Each group is created where
    // its first control appears.
    const auto formOf = [&](std::string_view group) -> QFormLayout* {
        if (group.empty()) {
            if (!plain) {
                plain = new QFormLayout;
                layout->addLayout(plain);
            }
            return plain;
        }
        if (auto it = groups.find(group); it != groups.end()) return it->second;
        QWidget* box;
        if (group.front() == '.') {  // a file kind: one tab each
            if (!tabs) {
                tabs = new QTabWidget(widget);
                layout->addWidget(tabs);
            }
            box = new QWidget(tabs);
            tabs->addTab(box, Q(group));
        } else {
            box = new QGroupBox(Q(group), widget);
            layout->addWidget(box);
        }
        auto* form = new QFormLayout(box);
        groups[group] = form;
        return form;
    };
    // Every control gets its key as object name and is recorded in fControls under that key. Fill,
    // accept and UpdateDependentStates all look editors up by that key.
    for (const TSettingsControl& control : SettingsControls()) {
        if (control.page != page) continue;
        QFormLayout* form = formOf(control.group);
        QWidget* editor = nullptr;
        switch (control.kind) {
            case K::Check: {
                auto* check = new QCheckBox(Q(control.caption), widget);
                form->addRow(check);
                editor = check;
                break;
            }
            case K::List: {
                auto* list = new QComboBox(widget);
                for (std::string_view item : control.items) list->addItem(Q(item));
                editor = list;
                break;
            }
            case K::MaskList: {
                auto* list = new QComboBox(widget);
                // The combo is editable, so a mask outside the list can be typed; accept checks it
                // with CheckSettingsForm.
                list->setEditable(true);
                std::vector<std::string> masks;
                TSetup::FillSeasonalMasks(masks);
                for (const std::string& mask : masks) list->addItem(QString::fromStdString(mask));
                editor = list;
                break;
            }
            case K::Color:
                editor = NewColorBox(widget);
                break;
            case K::Text:
            case K::Number:
            case K::WholeNumber: {
                auto* edit = new QLineEdit(widget);
                // A maxLength of 0 or less sets no limit.
                if (control.maxLength > 0) edit->setMaxLength(control.maxLength);
                editor = edit;
                break;
            }
        }
        editor->setObjectName(Q(control.key));
        // A check box shows its own caption. Every other editor gets a label named key + "_Label",
        // which UpdateDependentStates finds to enable or disable together with the editor.
        if (control.kind != K::Check) {
            auto* label = new QLabel(Q(control.caption), widget);
            label->setObjectName(Q(control.key) + "_Label");
            label->setBuddy(editor);
            form->addRow(label, editor);
        }
        fControls[std::string(control.key)] = editor;
    }
    layout->addStretch(1);
    return widget;
}

// Each row carries its section code. The button edits fSettings directly, so a change made there
// takes effect at once and only the Cancel snapshot reverses it.
QWidget* TFSettings::BuildSectionPage() {
    auto* widget = new QWidget(fPages);
    auto* layout = new QVBoxLayout(widget);
    auto* group = new QGroupBox(" Formulas - initial sections settings", widget);
    auto* groupLayout = new QVBoxLayout(group);
    fSectionList = new QListWidget(group);
    fSectionList->setObjectName("SectionList");
    for (const TSectionSettingItem& item : SectionSettingItems()) {
        auto* row = new QListWidgetItem(Q(item.caption), fSectionList);
        row->setData(Qt::UserRole, item.code);
    }
    fSectionList->setCurrentRow(0);
    fSectionButton = new QPushButton("Setting..", group);
    fSectionButton->setObjectName("SectionSettingButton");
    groupLayout->addWidget(fSectionList);
    groupLayout->addWidget(fSectionButton, 0, Qt::AlignLeft);
    layout->addWidget(group);
    layout->addStretch(1);
    connect(fSectionButton, &QPushButton::clicked, this, [this] {
        QListWidgetItem* item = fSectionList->currentItem();
        if (!item || !EditSection) return;
        EditSection(fSettings, item->data(Qt::UserRole).toInt());
    });
    return widget;
}

QWidget* TFSettings::BuildPrintPage() {
    auto* widget = new QWidget(fPages);
    auto* layout = new QVBoxLayout(widget);
    auto* button = new QPushButton("Printing setting", widget);
    button->setObjectName("PrintingSettingButton");
    connect(button, &QPushButton::clicked, this, [this] { OpenPrintSetting(); });
    layout->addWidget(button, 0, Qt::AlignLeft);
    layout->addStretch(1);
    return widget;
}

// The wait cursor covers only building the dialog, not the time it stays open. Without a hook the
// result is Rejected and the dialog is never shown.
int TFSettings::OpenPrintSetting() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    TFPrintSetting dialog(fSettings.PrintSetting, this);
    QApplication::restoreOverrideCursor();
    return EditPrintSetting ? EditPrintSetting(dialog) : QDialog::Rejected;
}

QWidget* TFSettings::BuildAppearancePage() {
    auto* widget = new QWidget(fPages);
    auto* layout = new QHBoxLayout(widget);
    fAppearanceList = new QListWidget(widget);
    fAppearanceList->setObjectName("AppearanceList");
    for (const TAppearanceItem& item : AppearanceItems()) {
        auto* row = new QListWidgetItem(Q(item.caption), fAppearanceList);
        row->setData(Qt::UserRole, Q(item.key));
    }
    layout->addWidget(fAppearanceList);
    auto* column = new QVBoxLayout;
    layout->addLayout(column, 1);

    auto* typeGroup = new QGroupBox(" Serie type ", widget);
    auto* typeForm = new QFormLayout(typeGroup);
    // The item data 0, 1 and 4 are the type numbers ShowAppearanceState tests for line, bar and
    // point.
    fGraphType = new QComboBox(typeGroup);
    fGraphType->addItem("Line", 0);
    fGraphType->addItem("Bar", 1);
    fGraphType->addItem("Point", 4);
    // The type belongs to the kind of series; it is shown, not edited.
    fGraphType->setEnabled(false);
    typeForm->addRow("Type:", fGraphType);
    column->addWidget(typeGroup);

    auto* penGroup = new QGroupBox(" Pen ", widget);
    auto* penForm = new QFormLayout(penGroup);
    fPenColor = NewColorBox(penGroup);
    fPenWidth = NewSizeList(penGroup);
    fPenStyle = NewList(kPenStyles, penGroup);
    fPenStyleLabel = new QLabel("Style:", penGroup);
    penForm->addRow("Color:", fPenColor);
    penForm->addRow("Width:", fPenWidth);
    penForm->addRow(fPenStyleLabel, fPenStyle);
    column->addWidget(penGroup);

    auto* brushGroup = new QGroupBox(" Brush ", widget);
    auto* brushForm = new QFormLayout(brushGroup);
    fBrushColor = NewColorBox(brushGroup);
    fBrushStyle = NewList(kBrushStyles, brushGroup);
    fBrushColorLabel = new QLabel("Color:", brushGroup);
    fBrushStyleLabel = new QLabel("Style:", brushGroup);
    fBarWidth = NewList(kBarWidths, brushGroup);
    fBarWidthLabel = new QLabel("Bar width:", brushGroup);
    brushForm->addRow(fBrushColorLabel, fBrushColor);
    brushForm->addRow(fBrushStyleLabel, fBrushStyle);
    brushForm->addRow(fBarWidthLabel, fBarWidth);
    column->addWidget(brushGroup);

    auto* pointerGroup = new QGroupBox(" Pointers ", widget);
    auto* pointerForm = new QFormLayout(pointerGroup);
    fPointerVisible = new QCheckBox("Pointers - visible ", pointerGroup);
    fPointerStyle = NewList(kPointerStyles, pointerGroup);
    fPointerStyleLabel = new QLabel("Pointers style:", pointerGroup);
    fPointerWidth = NewSizeList(pointerGroup);
    fPointerHeight = NewSizeList(pointerGroup);
    fPointerSizeLabel = new QLabel("Pointer width/height:", pointerGroup);
    auto* size = new QHBoxLayout;
    size->addWidget(fPointerWidth);
    size->addWidget(fPointerHeight);
    pointerForm->addRow(fPointerVisible);
    pointerForm->addRow(fPointerStyleLabel, fPointerStyle);
    pointerForm->addRow(fPointerSizeLabel, size);
    column->addWidget(pointerGroup);

    fPreview = new TKVGraph(widget);
    fPreview->setObjectName("AppearancePreview");
    fPreview->setMinimumSize(220, 120);
    column->addWidget(fPreview, 1);

    // Selecting a row refills the controls. Every later control change writes straight into the
    // selected setting, except while fFilling is set.
    connect(fAppearanceList, &QListWidget::currentRowChanged, this, [this] { FillAppearance(); });
    for (QComboBox* box : {fPenColor, fPenWidth, fPenStyle, fBrushColor, fBrushStyle, fBarWidth,
                           fPointerStyle, fPointerWidth, fPointerHeight})
        connect(box, &QComboBox::currentIndexChanged, this, [this] { AppearanceChanged(); });
    connect(fPointerVisible, &QCheckBox::toggled, this, [this] { AppearanceChanged(); });
    return widget;
}

// Falls back to Calc when the shown widget belongs to no recorded page.
TSettingsPage TFSettings::CurrentPage() const {
    for (const auto& [page, widget] : fPageWidgets)
        if (widget == fPages->currentWidget()) return page;
    return TSettingsPage::Calc;
}

// Selects the first tree item, depth first, that carries the page. The tree's currentItemChanged
// handler then switches the stack. A page not in the tree changes nothing.
void TFSettings::ShowPage(TSettingsPage page) {
    QTreeWidgetItemIterator it(fTree);
    for (; *it; ++it) {
        if ((*it)->data(0, Qt::UserRole).toInt() == static_cast<int>(page)) {
            fTree->setCurrentItem(*it);
            return;
        }
    }
}

QWidget* TFSettings::Control(std::string_view key) const {
    const auto it = fControls.find(key);
    return it == fControls.end() ? nullptr : it->second;
}

// fFilling stops AppearanceChanged from writing back while controls are being set. Row 0 is
// followed by an explicit FillAppearance because setCurrentRow emits no change when row 0 is
// already current.
void TFSettings::Fill() {
    fFilling = true;
    for (const TSettingsControl& control : SettingsControls()) {
        QWidget* editor = Control(control.key);
        if (!editor) continue;
        const TSettingsControlValue value = SettingsControlValue(fSettings, control);
        switch (control.kind) {
            case K::Check:
                qobject_cast<QCheckBox*>(editor)->setChecked(std::get<bool>(value));
                break;
            case K::List:
                qobject_cast<QComboBox*>(editor)->setCurrentIndex(std::get<int>(value));
                break;
            case K::MaskList:
                // On an editable combo, a mask that is not in the list still becomes the edit
                // text.
                qobject_cast<QComboBox*>(editor)->setCurrentText(
                    QString::fromStdString(std::get<std::string>(value)));
                break;
            case K::Color:
                ChooseColor(*qobject_cast<QComboBox*>(editor), std::get<TColor>(value));
                break;
            case K::Text:
            case K::Number:
            case K::WholeNumber:
                qobject_cast<QLineEdit*>(editor)->setText(
                    QString::fromStdString(std::get<std::string>(value)));
                break;
        }
    }
    fFilling = false;
    UpdateDependentStates();
    if (fAppearanceList) {
        fAppearanceList->setCurrentRow(0);
        FillAppearance();
    }
}

// SaveColor is enabled only while ChangeSaveColor is checked. XStepSize is enabled only when
// XCalcType is at index 5. Each editor's "_Label" follows its state.
void TFSettings::UpdateDependentStates() {
    const auto enable = [this](std::string_view key, bool on) {
        if (QWidget* editor = Control(key)) {
            editor->setEnabled(on);
            if (auto* label = findChild<QLabel*>(Q(key) + "_Label")) label->setEnabled(on);
        }
    };
    if (auto* check = qobject_cast<QCheckBox*>(Control("Graph_ChangeSaveColor")))
        enable("Graph_SaveColor", check->isChecked());
    if (auto* list = qobject_cast<QComboBox*>(Control("Forecast_XCalcType")))
        enable("Forecast_XStepSize", list->currentIndex() == 5);
}

// The row's key is matched against GraphSerieSettings, and the member pointer yields the setting
// inside fSettings itself. Edits through the result therefore change the setup directly. Returns
// null with no row selected or with an unknown key.
TGraphSerieSetting* TFSettings::AppearanceSetting() const {
    if (!fAppearanceList || !fAppearanceList->currentItem()) return nullptr;
    const std::string key =
        fAppearanceList->currentItem()->data(Qt::UserRole).toString().toStdString();
    for (const TGraphSerieInfo& info : GraphSerieSettings())
        if (info.key == key) return &(fSettings.*info.member);
    return nullptr;
}

void TFSettings::FillAppearance() {
    const TGraphSerieSetting* setting = AppearanceSetting();
    if (!setting) return;
    fFilling = true;
    // Sizes 1..9 map to indexes 0..8; anything else shows index 0, which is "1". A width of 4
    // gives index 3, and 0 gives index 0.
    const auto size = [](int value) { return value >= 1 && value <= 9 ? value - 1 : 0; };
    fGraphType->setCurrentIndex(fGraphType->findData(static_cast<int>(setting->GraphType)));
    ChooseColor(*fPenColor, setting->PenColor);
    fPenWidth->setCurrentIndex(size(setting->Width));
    // A style number beyond its list leaves the combo with no selection, and AppearanceChanged
    // then keeps the stored number.
    fPenStyle->setCurrentIndex(setting->PenStyle < fPenStyle->count() ? setting->PenStyle : -1);
    ChooseColor(*fBrushColor, setting->BrushColor);
    fBrushStyle->setCurrentIndex(setting->BrushStyle < fBrushStyle->count() ? setting->BrushStyle
                                                                            : -1);
    fBarWidth->setCurrentIndex(
        setting->BarWidthPercent < fBarWidth->count() ? setting->BarWidthPercent : -1);
    fPointerVisible->setChecked(setting->PointerVisible);
    fPointerStyle->setCurrentIndex(
        setting->PointerStyle < fPointerStyle->count() ? setting->PointerStyle : -1);
    fPointerWidth->setCurrentIndex(size(setting->PointerWidth));
    fPointerHeight->setCurrentIndex(size(setting->PointerHeight));
    fFilling = false;
    ShowAppearanceState();
}

// Writes every control into the selected setting. A style combo with no selection leaves its
// stored value as it was.
void TFSettings::AppearanceChanged() {
    if (fFilling) return;
    TGraphSerieSetting* setting = AppearanceSetting();
    if (!setting) return;
    setting->PenColor = ChosenColor(*fPenColor);
    setting->Width = fPenWidth->currentIndex() + 1;
    if (fPenStyle->currentIndex() >= 0) setting->PenStyle = fPenStyle->currentIndex();
    setting->BrushColor = ChosenColor(*fBrushColor);
    if (fBrushStyle->currentIndex() >= 0) setting->BrushStyle = fBrushStyle->currentIndex();
    if (fBarWidth->currentIndex() >= 0) setting->BarWidthPercent = fBarWidth->currentIndex();
    setting->PointerVisible = fPointerVisible->isChecked();
    if (fPointerStyle->currentIndex() >= 0) setting->PointerStyle = fPointerStyle->currentIndex();
    setting->PointerWidth = fPointerWidth->currentIndex() + 1;
    setting->PointerHeight = fPointerHeight->currentIndex() + 1;
    ShowAppearanceState();
}

// AppearanceStateOf decides, from type, width and pointer visibility, which groups can be edited.
// The preview is rebuilt each time, and only the series matching the type is active, with the
// setting applied; a type other than 0, 1 or 4 shows no active series.
void TFSettings::ShowAppearanceState() {
    const TGraphSerieSetting* setting = AppearanceSetting();
    if (!setting) return;
    const int type = setting->GraphType;
    const TAppearanceState state = AppearanceStateOf(type, setting->Width, setting->PointerVisible);
    fPenStyleLabel->setEnabled(state.penStyle);
    fPenStyle->setEnabled(state.penStyle);
    for (QWidget* w : std::initializer_list<QWidget*>{fBrushColorLabel, fBrushColor,
                                                      fBrushStyleLabel, fBrushStyle})
        w->setEnabled(state.brush);
    fPointerVisible->setEnabled(state.pointerVisible);
    for (QWidget* w : std::initializer_list<QWidget*>{
             fPointerStyleLabel, fPointerStyle, fPointerSizeLabel, fPointerWidth, fPointerHeight})
        w->setEnabled(state.pointer);
    fBarWidthLabel->setEnabled(state.barWidth);
    fBarWidth->setEnabled(state.barWidth);

    TChartDescription chart = PreviewChart();
    chart.Series[0].Active = type == 0;
    chart.Series[1].Active = type == 1;
    chart.Series[2].Active = type == 4;
    if (type == 0) ApplyToLine(*setting, chart.Series[0]);
    if (type == 1) ApplyToBar(*setting, chart.Series[1]);
    if (type == 4) ApplyToPoint(*setting, chart.Series[2]);
    fPreview->SetChart(std::move(chart), {});
    fPreview->replot();
}

// Nothing is rebuilt unless RestoreDefaultSettings reports a change. Rebuilding the tree and
// refilling shows the restored values, starting from the first page.
void TFSettings::RestoreDefaults() {
    if (!RestoreDefaultSettings(fSettings, fMessages)) return;
    BuildTree();
    Fill();
}

// The same conditions as the menu item's enabled state are checked again. The callback runs only
// when the removal reports success.
void TFSettings::RemoveCoefficients() {
    if (!fProjectMode || !CoefficientsRemoved) return;
    if (RemoveCustomCoefficients(fSettings, fMessages)) CoefficientsRemoved();
}

// The mask is checked before anything is stored. On failure the seasonal page is shown, the mask
// is focused, the error appears and the dialog stays open.
void TFSettings::accept() {
    if (auto* mask = qobject_cast<QComboBox*>(Control("SeasonalMask"))) {
        if (const auto problem =
                CheckSettingsForm(mask->currentText().toStdString(), fProjectMode)) {
            ShowPage(TSettingsPage::SeasonalSupport);
            mask->setFocus();
            fMessages.ShowError(*problem);
            return;
        }
    }
    for (const TSettingsControl& control : SettingsControls()) {
        QWidget* editor = Control(control.key);
        if (!editor) continue;
        // In project mode, controls of global-only pages are never stored, whatever they show.
        if (fProjectMode && IsGlobalSettingsPage(control.page)) continue;
        TSettingsControlValue value;
        switch (control.kind) {
            case K::Check:
                value = qobject_cast<QCheckBox*>(editor)->isChecked();
                break;
            case K::List:
                // An unselected list gives −1 here, which is passed on as it is.
                value = qobject_cast<QComboBox*>(editor)->currentIndex();
                break;
            case K::MaskList:
                value = qobject_cast<QComboBox*>(editor)->currentText().toStdString();
                break;
            case K::Color:
                value = ChosenColor(*qobject_cast<QComboBox*>(editor));
                break;
            case K::Text:
            case K::Number:
            case K::WholeNumber:
                value = qobject_cast<QLineEdit*>(editor)->text().toStdString();
                break;
        }
        StoreSettingsControl(fSettings, control, value);
    }
    QDialog::accept();
}

// Copies the constructor's snapshot back over fSettings, replacing whatever the appearance page,
// the sub-dialogs or the Default menu wrote into it.
void TFSettings::reject() {
    fBackup.CopyTo(fSettings);
    QDialog::reject();
}

// The coefficient callback is set after construction but before exec, which is early enough
// because it is read only when Default is pressed.
bool EditSettings(TSetup& settings, bool projectMode, IMessageSink& messages, QWidget* parent,
                  std::function<void()> coefficientsRemoved) {
    TFSettings dialog(settings, projectMode, messages, parent);
    dialog.CoefficientsRemoved = std::move(coefficientsRemoved);
    return dialog.exec() == QDialog::Accepted;
}

}  // namespace qv
