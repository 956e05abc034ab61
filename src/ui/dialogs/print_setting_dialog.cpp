/*
 * Builds the "Printing setting" dialog over a TPrintSetting. Three tabs of widgets hold the fields
 * of a TPrintSettingForm, and that form is the only path between the widgets and the setting. The
 * constructor fills the widgets through SetForm, from a form built out of the setting and the
 * installed font families. Form reads the widgets back, and accept applies that form to the
 * setting, so Cancel leaves the setting untouched. The graph colour is kept in fGraphColor rather
 * than in a widget; it appears as the colour button's background.
 */
#include "ui/dialogs/print_setting_dialog.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "settings/print_setting.h"
#include "ui/charts/kv_graph.h"

namespace qv {
namespace {

// The sorted list is built twice, for the combo items and for the form, so both see the same
// order.
std::vector<std::string> FontFamilies() {
    std::vector<std::string> fonts;
    for (const QString& family : QFontDatabase::families()) fonts.push_back(family.toStdString());
    std::sort(fonts.begin(), fonts.end());
    return fonts;
}

// Items are added in vector order, so a combo index equals the position in the item list that Form
// and SetForm exchange.
QComboBox* ChoiceBox(const std::vector<std::string>& items, const char* name, QWidget* parent) {
    auto* box = new QComboBox(parent);
    box->setObjectName(name);
    for (const std::string& item : items) box->addItem(QString::fromStdString(item));
    return box;
}

QLineEdit* Edit(const char* name, QWidget* parent) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    return edit;
}

QString Text(const std::string& text) {
    return QString::fromStdString(text);
}

std::string Text(const QLineEdit* edit) {
    return edit->text().toStdString();
}

}  // namespace

TFPrintSetting::TFPrintSetting(TPrintSetting& setting, QWidget* parent)
    : QDialog(parent), fSetting(setting) {
    setObjectName("FPrintSetting");
    setWindowTitle("Printing setting");
    auto* layout = new QVBoxLayout(this);
    fTabs = new QTabWidget(this);
    // All tabs must be built before SetForm, which touches every field widget.
    fTabs->addTab(BuildBase(), "Base");
    fTabs->addTab(BuildCommon(), "Common");
    fTabs->addTab(BuildGraphAdjustment(), "Graph adjustment");
    layout->addWidget(fTabs);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    // The form gets the same sorted font list the name combos were filled with.
    SetForm(TPrintSettingForm::From(setting, FontFamilies()));
    // The dialog always opens on the first tab and on the text report subtab, whatever the build
    // order left current.
    fTabs->setCurrentIndex(0);
    fReportTabs->setCurrentIndex(0);
}

QWidget* TFPrintSetting::BuildBase() {
    auto* page = new QWidget(this);
    auto* layout = new QVBoxLayout(page);
    auto* form = new QFormLayout;
    fPreviewInit = ChoiceBox(PrintPreviewInitItems(), "PrintPreviewInit", page);
    form->addRow("\"Print preview\" dialog initialization:", fPreviewInit);
    layout->addLayout(form);
    fShowPrinterDialog = new QCheckBox("Show printer setup dialog before print", page);
    fShowPrinterDialog->setObjectName("ShowPrinterDialogBeforePrint");
    fMaximalize = new QCheckBox("Maximalize \"Print preview\" dialog", page);
    fMaximalize->setObjectName("PrintPreviewMaximalize");
    layout->addWidget(fShowPrinterDialog);
    layout->addWidget(fMaximalize);
    const std::vector<std::string> fonts = FontFamilies();
    // Slot i of titles, names and heights matches fFontNames[i], fFontHeights[i] and the form's
    // FontNames[i] and FontHeights[i].
    const std::array<const char*, kPrintFontSlotCount> titles = {" Default font ", " Header font ",
                                                                 " Footer font "};
    const std::array<const char*, kPrintFontSlotCount> names = {"FontName", "FontNameHeader",
                                                                "FontNameFooter"};
    const std::array<const char*, kPrintFontSlotCount> heights = {"FontHeight", "FontHeightHeader",
                                                                  "FontHeightFooter"};
    for (size_t i = 0; i < titles.size(); ++i) {
        auto* group = new QGroupBox(titles[i], page);
        auto* rows = new QFormLayout(group);
        fFontNames[i] = ChoiceBox(fonts, names[i], group);
        // Heights are free text here, as are the other edit fields; this file does no number
        // checks on them.
        fFontHeights[i] = Edit(heights[i], group);
        rows->addRow("Name:", fFontNames[i]);
        rows->addRow("Size [millimeters]:", fFontHeights[i]);
        layout->addWidget(group);
    }
    layout->addStretch();
    return page;
}

QWidget* TFPrintSetting::BuildCommon() {
    auto* page = new QWidget(this);
    auto* layout = new QVBoxLayout(page);
    auto* form = new QFormLayout;
    fHeaderType = ChoiceBox(HeaderTypeItems(), "HeaderType", page);
    fFooterType = ChoiceBox(FooterTypeItems(), "FooterType", page);
    fCustomHeader = Edit("CustomHeaderText", page);
    fDateMask = ChoiceBox(FooterDateMaskItems(), "RightFooterMask", page);
    form->addRow("Header printing:", fHeaderType);
    form->addRow("Footer printing:", fFooterType);
    form->addRow("Custom text for header:", fCustomHeader);
    form->addRow("Footer mask for date:", fDateMask);
    layout->addLayout(form);
    fReportTabs = new QTabWidget(page);
    auto* text = new QWidget(fReportTabs);
    auto* textForm = new QFormLayout(text);
    fRowGap = Edit("TextRowGap", text);
    fIndent = Edit("TreeLevelIndentSpaceCount", text);
    textForm->addRow("Gap between rows [millimetrers] :", fRowGap);
    textForm->addRow("Ident spaces for next level (in list):", fIndent);
    auto* graph = new QWidget(fReportTabs);
    auto* graphForm = new QFormLayout(graph);
    fGapWidth = Edit("GraphGapFactorWidth", graph);
    fGapHeight = Edit("GraphGapFactorHeight", graph);
    fColumns = Edit("GraphHowManyCol", graph);
    fRows = Edit("GraphHowManyRow", graph);
    graphForm->addRow("Horizontal gap between graphs [as ratio from page width 0-1] :", fGapWidth);
    graphForm->addRow("Vertical gap between graphs [as ratio from page height 0-1] :", fGapHeight);
    graphForm->addRow("Graph columns count:", fColumns);
    graphForm->addRow("Graph rows count:", fRows);
    fReportTabs->addTab(text, "Text report");
    fReportTabs->addTab(graph, "Graph report");
    layout->addWidget(fReportTabs);
    layout->addStretch();
    return page;
}

QWidget* TFPrintSetting::BuildGraphAdjustment() {
    auto* page = new QWidget(this);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(new QLabel("Optional graph updates before print", page));
    auto* form = new QFormLayout;
    fColor = new QPushButton(page);
    fColor->setObjectName("GraphColor");
    connect(fColor, &QPushButton::clicked, this, [this] { ShowColor(); });
    form->addRow("Graph backcolor:", fColor);
    layout->addLayout(form);
    // This caption order must match the order of the keep arrays in Form and SetForm: legend,
    // title, X title, Y title, vertical grid, horizontal grid.
    const std::array<const char*, 6> captions = {
        "Legend",        "Main title",     "X axis title (bottom)", "Y axis title (left)",
        "Vertical grid", "Horizontal grid"};
    const std::array<const char*, 6> names = {"Legend", "Title",        "TitleX",
                                              "TitleY", "VerticalGrid", "HorizontalGrid"};
    for (size_t i = 0; i < captions.size(); ++i) {
        fKeep[i] = new QCheckBox(captions[i], page);
        fKeep[i]->setObjectName(names[i]);
        layout->addWidget(fKeep[i]);
    }
    layout->addStretch();
    return page;
}

void TFPrintSetting::ShowColor() {
    // getColor returns an invalid colour when the user cancels, which leaves everything as it was.
    const QColor chosen = QColorDialog::getColor(ToQColor(fGraphColor), this, "Graph backcolor");
    if (!chosen.isValid()) return;
    // The round trip through Form and SetForm keeps the other unsaved edits, stores the new colour
    // and repaints the button.
    TPrintSettingForm form = Form();
    form.GraphColor = FromQColor(chosen);
    SetForm(form);
}

void TFPrintSetting::ShowGraphReport() {
    // Index 1 is the "Common" tab; its second subtab is "Graph report".
    fTabs->setCurrentIndex(1);
    fReportTabs->setCurrentIndex(1);
}

TPrintSettingForm TFPrintSetting::Form() const {
    TPrintSettingForm f;
    f.PreviewInit = fPreviewInit->currentIndex();
    f.ShowPrinterDialogBeforePrint = fShowPrinterDialog->isChecked();
    f.PreviewMaximalize = fMaximalize->isChecked();
    for (size_t i = 0; i < fFontNames.size(); ++i) {
        // A name combo with no selection leaves that slot of the form at its default.
        if (fFontNames[i]->currentIndex() >= 0)
            f.FontNames[i] = fFontNames[i]->currentText().toStdString();
        f.FontHeights[i] = Text(fFontHeights[i]);
    }
    f.HeaderType = fHeaderType->currentIndex();
    f.FooterType = fFooterType->currentIndex();
    f.CustomHeaderText = Text(fCustomHeader);
    f.FooterDateMask = fDateMask->currentIndex();
    f.TextRowGap = Text(fRowGap);
    f.TreeLevelIndent = Text(fIndent);
    f.GapFactorWidth = Text(fGapWidth);
    f.GapFactorHeight = Text(fGapHeight);
    f.GraphColumns = Text(fColumns);
    f.GraphRows = Text(fRows);
    f.GraphColor = fGraphColor;
    bool* keep[] = {&f.Legend, &f.Title, &f.TitleX, &f.TitleY, &f.VerticalGrid, &f.HorizontalGrid};
    for (size_t i = 0; i < fKeep.size(); ++i) *keep[i] = fKeep[i]->isChecked();
    return f;
}

void TFPrintSetting::SetForm(const TPrintSettingForm& f) {
    fPreviewInit->setCurrentIndex(f.PreviewInit);
    fShowPrinterDialog->setChecked(f.ShowPrinterDialogBeforePrint);
    fMaximalize->setChecked(f.PreviewMaximalize);
    for (size_t i = 0; i < fFontNames.size(); ++i) {
        // findText gives -1 for a family that is not installed, which leaves the combo with no
        // selection.
        fFontNames[i]->setCurrentIndex(fFontNames[i]->findText(Text(f.FontNames[i])));
        // An empty name always ends with no selection, whatever findText returned.
        if (f.FontNames[i].empty()) fFontNames[i]->setCurrentIndex(-1);
        fFontHeights[i]->setText(Text(f.FontHeights[i]));
    }
    fHeaderType->setCurrentIndex(f.HeaderType);
    fFooterType->setCurrentIndex(f.FooterType);
    fCustomHeader->setText(Text(f.CustomHeaderText));
    fDateMask->setCurrentIndex(f.FooterDateMask);
    fRowGap->setText(Text(f.TextRowGap));
    fIndent->setText(Text(f.TreeLevelIndent));
    fGapWidth->setText(Text(f.GapFactorWidth));
    fGapHeight->setText(Text(f.GapFactorHeight));
    fColumns->setText(Text(f.GraphColumns));
    fRows->setText(Text(f.GraphRows));
    fGraphColor = f.GraphColor;
    // The chosen colour is shown as the button's background through its "#rrggbb" name.
    fColor->setStyleSheet(QString("background-color: %1").arg(ToQColor(f.GraphColor).name()));
    const bool keep[] = {f.Legend, f.Title, f.TitleX, f.TitleY, f.VerticalGrid, f.HorizontalGrid};
    for (size_t i = 0; i < fKeep.size(); ++i) fKeep[i]->setChecked(keep[i]);
}

void TFPrintSetting::accept() {
    // Only OK writes to the setting.
    Form().ApplyTo(fSetting);
    QDialog::accept();
}

}  // namespace qv
