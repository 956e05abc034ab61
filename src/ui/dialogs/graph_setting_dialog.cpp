/*
 * Builds the chart settings dialog: a TKVGraph preview over five tabs of controls, with the chart
 * passed in only read from. The colour combo stores each colour's value as qint64 item data, plus
 * two negative markers for "none" and "Other..". The constructor copies the chart's description
 * into the controls while fLoading is set, then draws one preview and only afterwards connects the
 * signals. From then on every control change calls Changed, which rebuilds WorkingSetting over a
 * fresh copy of the chart's base look. OK and "Clear.." both end in Finish, which marks the
 * setting as edited, stores it in fResult and accepts.
 */
#include "ui/dialogs/graph_setting_dialog.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "base/message_sink.h"
#include "project/view_models/chart_description.h"
#include "project/view_models/chart_look.h"
#include "ui/charts/kv_graph.h"

namespace qv {
namespace {

// The markers are negative, so they never equal a real colour widened from uint32 to qint64.
// WorkingSetting treats any negative data as no colour.
constexpr qint64 kNoColor = -1;
constexpr qint64 kOtherColor = -2;

struct TNamedColor {
    const char* name;
    TColor color;
};

// The combo lists these after "none", in this order. findData picks the first match, so a colour
// equal to an earlier entry selects that entry.
const TNamedColor kColors[] = {
    {"Black", TColor::Rgb(0, 0, 0)},
    {"Maroon", TColor::Rgb(128, 0, 0)},
    {"Green", TColor::Rgb(0, 128, 0)},
    {"Olive", TColor::Rgb(128, 128, 0)},
    {"Navy", TColor::Rgb(0, 0, 128)},
    {"Purple", TColor::Rgb(128, 0, 128)},
    {"Teal", TColor::Rgb(0, 128, 128)},
    {"Gray", TColor::Rgb(128, 128, 128)},
    {"Silver", TColor::Rgb(192, 192, 192)},
    {"Red", TColor::Rgb(255, 0, 0)},
    {"Lime", TColor::Rgb(0, 255, 0)},
    {"Yellow", TColor::Rgb(255, 255, 0)},
    {"Blue", TColor::Rgb(0, 0, 255)},
    {"Fuchsia", TColor::Rgb(255, 0, 255)},
    {"Aqua", TColor::Rgb(0, 255, 255)},
    {"White", TColor::Rgb(255, 255, 255)},
    {"Face", kChartFaceColor},
};

// Draws a 16x12 box with a black border. A fully transparent colour is drawn as an empty box.
QIcon Swatch(const QColor& color) {
    QPixmap pixmap(16, 12);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setPen(Qt::black);
    p.setBrush(color.alpha() == 0 ? QBrush(Qt::NoBrush) : QBrush(color));
    p.drawRect(0, 0, 15, 11);
    return QIcon(pixmap);
}

QCheckBox* Check(const char* caption, const char* name, QWidget* parent) {
    auto* box = new QCheckBox(caption, parent);
    box->setObjectName(name);
    return box;
}

QLineEdit* Edit(const char* name, QWidget* parent) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    return edit;
}

// Text that is blank or only whitespace gives nullopt, meaning no title. Any other text is kept
// untrimmed.
std::optional<std::string> NotBlank(const QLineEdit* edit) {
    const QString text = edit->text();
    if (text.trimmed().isEmpty()) return std::nullopt;
    return text.toStdString();
}

}  // namespace

// The index of a caption is the value WorkingSetting stores in Legend, so this order is the legend
// codes' order, with 0 for "Not set".
const QStringList& LegendCaptions() {
    static const QStringList captions = {"Not set", "No legend", "Left", "Top", "Right", "Bottom"};
    return captions;
}

TFGraphSetting::TFGraphSetting(const TKVGraph& chart, IMessageSink& messages, QWidget* parent)
    : QDialog(parent), fChart(chart), fMessages(messages) {
    setObjectName("FGraphSetting");
    setWindowTitle("Specific graph settings");
    auto* column = new QVBoxLayout(this);
    // The preview is a separate TKVGraph; the chart passed in is never drawn on.
    fPreview = new TKVGraph(this);
    fPreview->setObjectName("Preview");
    fPreview->setMinimumSize(420, 260);
    column->addWidget(fPreview, 1);

    fPages = new QTabWidget(this);
    fPages->setObjectName("Pages");
    // Base settings
    auto* base = new QWidget;
    auto* baseForm = new QFormLayout(base);
    fColor = new QComboBox(base);
    fColor->setObjectName("CBColor");
    // "none" must stay at index 0, because ChooseColor selects index 0 for no colour.
    fColor->addItem("none", kNoColor);
    for (const TNamedColor& c : kColors)
        fColor->addItem(Swatch(ToQColor(c.color)), c.name, static_cast<qint64>(c.color.value));
    // "Other.." stays last, and ChooseColor inserts custom colours just before it.
    fColor->addItem("Other..", kOtherColor);
    baseForm->addRow("Background color:", fColor);
    fLegend = new QComboBox(base);
    fLegend->setObjectName("CBLegend");
    fLegend->addItems(LegendCaptions());
    baseForm->addRow("Legend position:", fLegend);
    fPages->addTab(base, "Base settings");
    // Titles
    auto* titles = new QWidget;
    auto* titlesForm = new QFormLayout(titles);
    fTitle = Edit("ETitle", titles);
    titlesForm->addRow("Main title:", fTitle);
    fPages->addTab(titles, "Titles");
    // Left axis
    auto* left = new QWidget;
    auto* leftForm = new QFormLayout(left);
    fLeftVisible = Check("Visible", "CLeftVisible", left);
    fLeftLog = Check("Logarithmic", "CLeftLogarithmic", left);
    fLeftTitle = Edit("ELeftTitle", left);
    leftForm->addRow(fLeftVisible);
    leftForm->addRow(fLeftLog);
    leftForm->addRow("Left axis title:", fLeftTitle);
    fPages->addTab(left, "Left axis");
    // Bottom axis
    auto* bottom = new QWidget;
    auto* bottomForm = new QFormLayout(bottom);
    fBottomVisible = Check("Visible", "CBottomVisible", bottom);
    fBottomLog = Check("Logarithmic", "CBottomLogarithmic", bottom);
    fBottomTitle = Edit("EBottomTitle", bottom);
    bottomForm->addRow(fBottomVisible);
    bottomForm->addRow(fBottomLog);
    bottomForm->addRow("Bottom axis title:", fBottomTitle);
    fPages->addTab(bottom, "Bottom axis");
    // Grid
    auto* grid = new QWidget;
    auto* gridForm = new QFormLayout(grid);
    fGridHorizontal = Check("Horizontal grid visible", "CGridHorizontal", grid);
    fGridVertical = Check("Vertical grid visible", "CGridVertical", grid);
    gridForm->addRow(fGridHorizontal);
    gridForm->addRow(fGridVertical);
    fPages->addTab(grid, "Grid");
    column->addWidget(fPages);

    auto* buttons = new QHBoxLayout;
    fClear = new QPushButton("Clear..", this);
    fClear->setObjectName("BClear");
    fClear->setToolTip("Clear all your graph changes..");
    fOk = new QPushButton("OK", this);
    fOk->setObjectName("BOK");
    fOk->setDefault(true);
    fCancel = new QPushButton("Cancel", this);
    fCancel->setObjectName("BCancel");
    buttons->addWidget(fClear);
    buttons->addStretch(1);
    buttons->addWidget(fOk);
    buttons->addWidget(fCancel);
    column->addLayout(buttons);

    // The chart's current state.
    const TChartDescription& shown = chart.Description();
    // A background equal to the selection colour is shown as white.
    ChooseColor(shown.Background == kChartSelectionColor ? kColorWhite : shown.Background);
    fLegend->setCurrentIndex(ReadLegendFromChart(shown));
    // A hidden title loads as empty text, which NotBlank turns into no title.
    fTitle->setText(shown.TitleVisible ? QString::fromStdString(shown.Title) : QString());
    fLeftVisible->setChecked(shown.Left.Visible);
    fLeftLog->setChecked(shown.Left.Logarithmic);
    fLeftTitle->setText(QString::fromStdString(shown.Left.Title));
    fBottomVisible->setChecked(shown.Bottom.Visible);
    fBottomLog->setChecked(shown.Bottom.Logarithmic);
    fBottomTitle->setText(QString::fromStdString(shown.Bottom.Title));
    fGridHorizontal->setChecked(shown.Bottom.Grid);
    fGridVertical->setChecked(shown.Left.Grid);
    // Loading ends only here and the signals are connected below, so filling the controls triggers
    // no previews. This single Changed draws the first one.
    fLoading = false;
    Changed();

    // activated fires only on a user choice. Picking "Other.." opens the colour dialog starting at
    // white, and closing it without a colour selects "none".
    connect(fColor, &QComboBox::activated, this, [this](int index) {
        if (fColor->itemData(index).toLongLong() == kOtherColor) {
            const QColor picked = QColorDialog::getColor(Qt::white, this, "Background color");
            ChooseColor(picked.isValid() ? std::optional(FromQColor(picked)) : std::nullopt);
        }
        Changed();
    });
    connect(fLegend, &QComboBox::currentIndexChanged, this, [this] { Changed(); });
    for (QLineEdit* e : {fTitle, fLeftTitle, fBottomTitle})
        connect(e, &QLineEdit::textChanged, this, [this] { Changed(); });
    for (QCheckBox* c :
         {fLeftVisible, fLeftLog, fBottomVisible, fBottomLog, fGridHorizontal, fGridVertical})
        connect(c, &QCheckBox::toggled, this, [this] { Changed(); });
    // OK passes the controls' setting, while "Clear.." passes a default-constructed one after a
    // yes. Both go through Finish.
    connect(fOk, &QPushButton::clicked, this, [this] { Finish(WorkingSetting()); });
    connect(fCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(fClear, &QPushButton::clicked, this, [this] {
        if (fMessages.AskYesNo("Already clear all that specific graph settings ?"))
            Finish(TKVGraph_Setting());
    });
}

// No colour or a none colour selects index 0, and a listed value selects its item. Any other value
// is inserted as "Custom" before "Other..": with 19 items it goes in at 18 and becomes current.
// findData then finds it if the same colour comes again.
void TFGraphSetting::ChooseColor(std::optional<TColor> color) {
    if (!color || color->IsNone()) {
        fColor->setCurrentIndex(0);
        return;
    }
    const int found = fColor->findData(static_cast<qint64>(color->value));
    if (found >= 0) {
        fColor->setCurrentIndex(found);
        return;
    }
    // A colour of its own, listed before "Other..".
    const int at = fColor->count() - 1;
    fColor->insertItem(at, Swatch(ToQColor(*color)), "Custom", static_cast<qint64>(color->value));
    fColor->setCurrentIndex(at);
}

TKVGraph_Setting TFGraphSetting::WorkingSetting() const {
    TKVGraph_Setting s;
    const qint64 color = fColor->currentData().toLongLong();
    // Negative data ("none", or "Other.." left selected) leaves Color at its default.
    if (color >= 0) s.Color = TColor{static_cast<std::uint32_t>(color)};
    // A combo with no current item gives -1, which is clamped to 0.
    s.Legend = static_cast<std::uint8_t>(std::max(0, fLegend->currentIndex()));
    s.Title = NotBlank(fTitle);
    s.Left_Visible = fLeftVisible->isChecked();
    s.Left_Logarithmic = fLeftLog->isChecked();
    s.Left_Title = NotBlank(fLeftTitle);
    s.Bottom_Visible = fBottomVisible->isChecked();
    s.Bottom_Logarithmic = fBottomLog->isChecked();
    s.Bottom_Title = NotBlank(fBottomTitle);
    s.Grid_Horizontal = fGridHorizontal->isChecked();
    s.Grid_Vertical = fGridVertical->isChecked();
    return s;
}

void TFGraphSetting::Changed() {
    if (fLoading) return;
    // The working setting over a fresh copy of the chart's base look.
    TChartDescription base;
    CopyChart(fChart.BaseLook(), base);
    fPreview->SetChart(std::move(base), WorkingSetting());
}

void TFGraphSetting::Finish(TKVGraph_Setting setting) {
    // The flag is set even for a cleared setting, so the chart sees it as edited. fResult is
    // filled before accept, so Result() is ready when exec returns.
    setting.HasSettings = true;
    fResult = std::move(setting);
    accept();
}

}  // namespace qv
