/*
 * Builds the "Make TIME SERIE" dialog and turns its controls into the choices it hands on. The
 * constructor fills the titles, the column lists and the hidden conversion and seasonal groups
 * from the content worked out for the table. It then wires the controls so that UpdateStates keeps
 * the enabled states consistent. OpenMoreAxis adds or removes a special Y list item whose data is
 * kMoreAxisItem. Ok gathers the controls through Choices and passes them, with the Y column and
 * possibly the more-axis list, to AcceptTimeSerieDialog. Only an Accepted result closes the
 * dialog.
 */
#include "ui/dialogs/make_time_serie_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "base/seasonal_key.h"
#include "settings/setup.h"
#include "ui/dialogs/more_axis_dialog.h"
#include "ui/dialogs/settings_dialog.h"
#include "ui/main_window/data_icons.h"

namespace qv {
namespace {

QString Q(const std::string& text) {
    return QString::fromStdString(text);
}

// A column list: a blank first item for "none", then the columns.
QComboBox* ColumnList(const QString& name, const std::vector<TColumnChoice>& choices,
                      QWidget* parent) {
    auto* list = new QComboBox(parent);
    list->setObjectName(name);
    list->setMinimumWidth(260);
    // The blank item carries -1, so ChosenColumn gives -1 for "none". The other items carry their
    // column number, not their list position, which is why preselection goes through findData.
    list->addItem(QString(), -1);
    for (const TColumnChoice& choice : choices)
        list->addItem(ColumnTypeIcon(choice.Type), Q(choice.Caption), choice.Column);
    list->setCurrentIndex(0);
    return list;
}

QComboBox* FixedList(const std::vector<std::string>& items, int selected, QWidget* parent) {
    auto* list = new QComboBox(parent);
    for (const std::string& item : items) list->addItem(Q(item));
    // An out-of-range `selected` leaves no item current. For example, 5 with three items gives
    // index -1, which ChosenItem later turns into nullopt.
    list->setCurrentIndex(selected >= 0 && selected < list->count() ? selected : -1);
    return list;
}

int ChosenColumn(const QComboBox* list) {
    // This reads the item's data, not its position. The blank item gives -1, and the more-axis
    // item gives kMoreAxisItem (-2).
    return list->currentIndex() < 0 ? -1 : list->currentData().toInt();
}

std::optional<std::uint8_t> ChosenItem(const QComboBox* list) {
    if (list->currentIndex() < 0) return std::nullopt;
    // Here the list position itself is the value. UpdateStates and Choices compare the period
    // list's position with TSeasonalPeriodLength values, so the item order decides the meaning.
    return static_cast<std::uint8_t>(list->currentIndex());
}

}  // namespace

TFMakeTimeSerie::TFMakeTimeSerie(TTxtRows& rows, const TSetup& active, const TSetup& global,
                                 IMessageSink& messages, QWidget* parent)
    : QDialog(parent),
      fRows(rows),
      fGlobal(global),
      fMessages(messages),
      fSetup(std::make_unique<TSetup>(active.Environment())),
      fContent(TimeSerieDialogContent(rows, global)),
      fMoreAxis(rows) {
    // The "Settings.." button edits this copy, never `active`; the caller reads the result through
    // Setup().
    active.CopyTo(*fSetup);
    setObjectName("FMakeTimeSerie");
    setWindowTitle("Make TIME SERIE");
    auto* layout = new QVBoxLayout(this);

    // The titles and the columns
    auto* titles = new QGroupBox("Titles", this);
    auto* titleForm = new QFormLayout(titles);
    title = new QLineEdit(Q(fContent.Titles.Title), titles);
    title1 = new QLineEdit(Q(fContent.Titles.Title1), titles);
    xTitle = new QLineEdit(Q(fContent.Titles.XTitle), titles);
    yTitle = new QLineEdit(Q(fContent.Titles.YTitle), titles);
    titleForm->addRow("Title:", title);
    titleForm->addRow("Second title:", title1);
    titleForm->addRow("X axis title:", xTitle);
    titleForm->addRow("Y axis title:", yTitle);
    layout->addWidget(titles);

    auto* columns = new QGroupBox("Columns", this);
    auto* columnForm = new QFormLayout(columns);
    xColumn = ColumnList("CXColumn", fContent.Columns, columns);
    xLabelsColumn = ColumnList("CXLabelsColumn", fContent.Columns, columns);
    yColumn = ColumnList("CYColumn", fContent.NumberColumns, columns);
    mColumn = ColumnList("CMColumn", fContent.NumberColumns, columns);
    // If the preselected column is not in a list, findData returns -1 and no item is current. For
    // the Y list this keeps OK disabled, because UpdateStates needs an index above 0.
    if (fContent.PreselectedX >= 0)
        xColumn->setCurrentIndex(xColumn->findData(fContent.PreselectedX));
    if (fContent.PreselectedY >= 0)
        yColumn->setCurrentIndex(yColumn->findData(fContent.PreselectedY));
    auto* yRow = new QHBoxLayout;
    yRow->addWidget(yColumn, 1);
    moreAxis = new QPushButton("More axis..", columns);
    yRow->addWidget(moreAxis);
    columnForm->addRow("X axis column (time):", xColumn);
    columnForm->addRow("X axis labels (optional):", xLabelsColumn);
    columnForm->addRow("Y axis column (values):", yRow);
    columnForm->addRow("X period size (optional):", mColumn);
    layout->addWidget(columns);

    // "X column converting" and "Seasonal settings", shown by "Advanced.."
    converting = new QGroupBox("X column converting", this);
    auto* convertForm = new QFormLayout(converting);
    dateFunction = FixedList(DateFunctionItems(), fContent.DateFunction, converting);
    stringFunction = FixedList(StringFunctionItems(), fContent.StringFunction, converting);
    offset = new QLineEdit(Q(fContent.Offset), converting);
    offset->setMaximumWidth(120);
    convertForm->addRow("DATE field for X axis - conversion function:", dateFunction);
    convertForm->addRow("STRING field for X axis - conversion function:", stringFunction);
    convertForm->addRow("First ID (offset):", offset);
    layout->addWidget(converting);

    seasonal = new QGroupBox("Seasonal settings", this);
    auto* seasonalForm = new QFormLayout(seasonal);
    seasonalSupport = new QCheckBox("Seasonal support for X axis", seasonal);
    seasonalColumn = ColumnList("CSeasonalColumn", fContent.Columns, seasonal);
    seasonalMask = new QComboBox(seasonal);
    seasonalMask->setEditable(true);
    for (const std::string& mask : fContent.Masks) seasonalMask->addItem(Q(mask));
    seasonalMask->setEditText(Q(fContent.SeasonalMask));
    periodLength = FixedList(PeriodLengthItems(), fContent.SeasonalPeriodLength, seasonal);
    seasonalFrequency = new QSpinBox(seasonal);
    seasonalFrequency->setObjectName("SSeasonalFrequency");
    seasonalFrequency->setRange(kMinSeasonalFrequency, kMaxSeasonalFrequency);
    seasonalFrequency->setValue(fContent.SeasonalFrequency);
    firstSeason = new QSpinBox(seasonal);
    firstSeason->setObjectName("SFirstSeason");
    // The first season can range only from 1 to the frequency; the valueChanged connection below
    // keeps that bound. For example, lowering the frequency from 4 to 3 makes QSpinBox clamp a
    // first season of 4 down to 3.
    firstSeason->setRange(1, fContent.SeasonalFrequency);
    firstSeason->setValue(fContent.SeasonalFirstSeason);
    seasonalForm->addRow(seasonalSupport);
    seasonalForm->addRow("Period length:", periodLength);
    seasonalForm->addRow("Seasonal column:", seasonalColumn);
    seasonalForm->addRow("Seasonal mask: ", seasonalMask);
    seasonalForm->addRow("Frequency (seasons):", seasonalFrequency);
    seasonalForm->addRow("First season:", firstSeason);
    layout->addWidget(seasonal);

    auto* buttons = new QHBoxLayout;
    settings = new QPushButton("Settings..", this);
    settings->setToolTip("Settings of the new project");
    connect(settings, &QPushButton::clicked, this,
            [this] { EditSettings(*fSetup, true, fMessages, this); });
    advanced = new QPushButton("Advanced..", this);
    advanced->setCheckable(true);
    buttons->addWidget(settings);
    buttons->addWidget(advanced);
    buttons->addStretch();
    okButton = new QPushButton("OK", this);
    okButton->setDefault(true);
    cancelButton = new QPushButton("Cancel", this);
    buttons->addWidget(okButton);
    buttons->addWidget(cancelButton);
    layout->addLayout(buttons);
    // A fixed-size constraint lets the dialog shrink and grow as ShowAdvanced hides or shows the
    // two advanced groups.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // By default this runs a modal TFMoreAxis on the list and reports whether it was accepted.
    MoreAxisDialog = [this](TMoreAxisList& list) {
        TFMoreAxis dialog(list, fMessages, this);
        return dialog.exec() == QDialog::Accepted;
    };
    connect(moreAxis, &QPushButton::clicked, this, [this] { OpenMoreAxis(); });
    connect(advanced, &QPushButton::toggled, this, [this](bool on) { ShowAdvanced(on); });
    connect(seasonalSupport, &QCheckBox::toggled, this, [this] { UpdateStates(); });
    connect(periodLength, &QComboBox::currentIndexChanged, this, [this] { UpdateStates(); });
    connect(seasonalFrequency, &QSpinBox::valueChanged, this,
            [this](int seasons) { firstSeason->setMaximum(seasons); });
    connect(yColumn, &QComboBox::currentIndexChanged, this, [this] { UpdateStates(); });
    connect(okButton, &QPushButton::clicked, this, [this] { Ok(); });
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);

    // The advanced groups start hidden, and the enabled states are set before the dialog is first
    // shown.
    ShowAdvanced(false);
    UpdateStates();
}

TFMakeTimeSerie::~TFMakeTimeSerie() = default;

bool TFMakeTimeSerie::MoreAxisMode() const {
    // This is true as long as the special item exists in the Y list, even when another Y column is
    // the current item.
    return yColumn->findData(kMoreAxisItem) >= 0;
}

void TFMakeTimeSerie::UpdateStates() {
    moreAxis->setEnabled(fMoreAxis.Enabled());
    const bool seasonalOn = seasonalSupport->isChecked();
    const int period = periodLength->currentIndex();
    const bool frequency = period == static_cast<int>(TSeasonalPeriodLength::Frequency);
    // The key column and the mask are enabled per period through the helper functions. The
    // frequency spin boxes are enabled only for the Frequency period, and everything here depends
    // on seasonal support being checked.
    seasonalColumn->setEnabled(seasonalOn && PeriodLengthNeedsKeyColumn(period));
    seasonalMask->setEnabled(seasonalOn && PeriodLengthNeedsMask(period));
    seasonalFrequency->setEnabled(seasonalOn && frequency);
    firstSeason->setEnabled(seasonalOn && frequency);
    periodLength->setEnabled(seasonalOn);
    // Index 0 is the blank item, so OK needs either a real column or the more-axis item.
    okButton->setEnabled(yColumn->currentIndex() > 0);
}

void TFMakeTimeSerie::ShowAdvanced(bool shown) {
    converting->setVisible(shown);
    seasonal->setVisible(shown);
    // Calling setChecked emits toggled, which calls ShowAdvanced again with the same value. That
    // nested call finds the states equal and stops, so there is no loop.
    if (advanced->isChecked() != shown) advanced->setChecked(shown);
}

void TFMakeTimeSerie::OpenMoreAxis() {
    if (!fMoreAxis.Enabled() || !MoreAxisDialog) return;
    // The item's position is taken before the dialog runs. On OK the item is added only once and
    // then selected. On cancel an existing item is removed, which ends more-axis mode.
    const int existing = yColumn->findData(kMoreAxisItem);
    if (MoreAxisDialog(fMoreAxis)) {
        if (existing < 0) yColumn->addItem(MoreAxisIcon(), "More axis values..", kMoreAxisItem);
        yColumn->setCurrentIndex(yColumn->findData(kMoreAxisItem));
    } else if (existing >= 0) {
        yColumn->removeItem(existing);
    }
    UpdateStates();
}

TTimeSerieChoices TFMakeTimeSerie::Choices() const {
    TTimeSerieChoices choices;
    choices.Remark = {title->text().toStdString(), title1->text().toStdString(),
                      xTitle->text().toStdString(), yTitle->text().toStdString()};
    choices.XColumn = ChosenColumn(xColumn);
    choices.MColumn = ChosenColumn(mColumn);
    choices.XLabelsColumn = ChosenColumn(xLabelsColumn);
    choices.XSeasonalColumn = ChosenColumn(seasonalColumn);
    choices.DateFunction = ChosenItem(dateFunction);
    choices.StringFunction = ChosenItem(stringFunction);
    choices.SeasonalPeriodLength = ChosenItem(periodLength);
    choices.XFromDateString_IDOffset = offset->text().toStdString();
    choices.SeasonalSupport = seasonalSupport->isChecked();
    choices.SeasonalMask = seasonalMask->currentText().toStdString();
    // An unset period (nullopt) compares unequal here. Only for Frequency is the seasonal key
    // column dropped (set to -1) and the spin box values copied. Otherwise SeasonalFrequency and
    // SeasonalFirstSeason keep the defaults of TTimeSerieChoices.
    if (choices.SeasonalPeriodLength == static_cast<int>(TSeasonalPeriodLength::Frequency)) {
        choices.XSeasonalColumn = -1;
        choices.SeasonalFrequency = seasonalFrequency->value();
        choices.SeasonalFirstSeason = firstSeason->value();
    }
    return choices;
}

void TFMakeTimeSerie::Ok() {
    // The check `y >= 0 ? y : -1` maps the more-axis item's -2 to -1. The more-axis list then
    // travels separately, and only when MoreAxisMode holds.
    const int y = ChosenColumn(yColumn);
    const TTimeSerieDialogResult result =
        AcceptTimeSerieDialog(fRows, Choices(), y >= 0 ? y : -1,
                              MoreAxisMode() ? &fMoreAxis : nullptr, fGlobal, fMessages);
    // Only an Accepted result closes the dialog. A NoYColumn result moves focus to the Y list, and
    // any other result leaves the dialog open with its controls unchanged.
    if (result == TTimeSerieDialogResult::Accepted) {
        accept();
        return;
    }
    if (result == TTimeSerieDialogResult::NoYColumn) yColumn->setFocus();
}

}  // namespace qv
