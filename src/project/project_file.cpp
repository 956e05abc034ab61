// The ".tsp" file of a time serie project: the imported data of the root,
// the header, the settings, the edited chart settings and the workspace.

#include <algorithm>
#include <cmath>

#include "base/message_sink.h"
#include "base/number_text.h"
#include "base/seasonal_key.h"
#include "base/task_pool.h"
#include "base/xml_document.h"
#include "project/import/txt_rows.h"
#include "project/project.h"
#include "project/time_serie_from_rows.h"
#include "series/forecast_range.h"
#include "stat/value_format.h"

namespace qv {
namespace {

// Rows read between two places where a stop may end the reading.
constexpr long long kRowsBetweenStopPoints = 1 << 14;

// Produces element names "Value_0", "Value_1" and so on. LoadData finds these again with the
// prefix "Value_".
std::string ValueName(long long index) {
    return "Value_" + FormatInt(index);
}

// A float of a variable; an empty element for a null.
void WriteValues(TXmlElement& parent, const TVariable& values) {
    // A number is written as a float. A null is written as an empty element, which LoadData reads
    // back as a missing Y. Any other value, such as a label or a seasonal key, is written as its
    // text.
    for (int i = 0; i < values.Count(); ++i) {
        if (values.IsNumberAt(i))
            parent.WriteFloat(ValueName(i), values.GetNumber(i));
        else
            parent.WriteText(ValueName(i), values.IsNull(i) ? "" : values.GetValue(i).AsText());
    }
}

// The header's Count: a whole number from 0 to kMaxNumberedChildren; what is
// wrong with it is reported.
std::optional<long long> ReadValueCount(const TXmlElement& header, IMessageSink& messages) {
    // A missing Count, a Count that is not a whole number and a Count above kMaxNumberedChildren
    // are each reported separately.
    const auto text = header.Attribute("Count");
    if (!text) {
        messages.ShowError("Header Count attribute not exist.");
        return std::nullopt;
    }
    const auto count = ParseInt(*text);
    if (!count) {
        messages.ShowError("Header Count attribute is not number.");
        return std::nullopt;
    }
    if (*count > kMaxNumberedChildren) {
        messages.ShowError("Header Count " + FormatInt(*count) + " is more than " +
                           FormatInt(kMaxNumberedChildren) + ".");
        return std::nullopt;
    }
    return ClampedCount(*count);
}

}  // namespace

// --- saving -------------------------------------------------------------------

void TProject::WriteHeader(TXmlElement& root) const {
    // Count and DataSeriesCount size the reading later. The forecast elements are written only
    // when the root has a range, and on opening they become the optional overrides.
    const TTimeSerie& t = *RootTimeSerie();
    TXmlElement header = root.AddChild("Header");
    header.SetAttribute("Count", t.XValues->Count());
    header.SetAttribute("DataSeriesCount", t.DataSeries.Count());
    header.WriteText("Title", Title);
    header.WriteText("Description", Description);
    header.WriteText("Rec_Title", t.ImportRemark.Title);
    header.WriteText("Rec_Title1", t.ImportRemark.Title1);
    header.WriteText("Rec_XTitle", t.ImportRemark.XTitle);
    header.WriteText("Rec_YTitle", t.ImportRemark.YTitle);
    if (t.ForecastRange) {
        header.WriteFloat("ForecastStart", t.ForecastRange->Start);
        header.WriteFloat("ForecastStep", t.ForecastRange->Step);
        header.WriteInteger("ForecastStepCount", t.ForecastRange->StepCount);
    }
}

void TProject::WriteData(TXmlElement& root) const {
    const TTimeSerie& t = *RootTimeSerie();
    // The TxtRows settings are written only for a seasonal serie. Frequency and first season are
    // written only with the Frequency period length. The first season is the first season index
    // cast to a whole number.
    if (t.IsSeasonal) {
        TXmlElement rows = root.AddChild("TxtRows");
        rows.WriteBool("SeasonalSupport", t.IsSeasonal);
        rows.WriteText("SeasonalMask", t.SeasonalMask);
        rows.WriteInteger("SeasonalPeriodLength", t.SeasonalPeriodLength);
        if (t.SeasonalPeriodLength == static_cast<int>(TSeasonalPeriodLength::Frequency)) {
            rows.WriteInteger("SeasonalFrequency", t.SeasonalFrequency);
            const TVariable& seasons = *t.SeasonIndexes;
            if (seasons.Count() > 0 && seasons.IsNumberAt(0))
                rows.WriteInteger("SeasonalFirstSeason",
                                  static_cast<long long>(seasons.GetNumber(0)));
        }
    }
    // The reader finds each element by name. Its column order of X, M, Y series, labels and
    // seasonal keys is fixed by LoadData, not by this order.
    TXmlElement x = root.AddChild("X");
    WriteValues(x, *t.XValues);
    TXmlElement m = root.AddChild("M");
    WriteValues(m, *t.Weights);
    TXmlElement series = root.AddChild("DataSeries");
    for (int j = 0; j < t.DataSeries.Count(); ++j) {
        TXmlElement serie = series.AddChild("DataSerie_" + FormatInt(j));
        WriteValues(serie, t.DataSeries[j].Values);
    }
    if (t.XLabels->Count() > 0) {
        TXmlElement labels = root.AddChild("XLabels");
        WriteValues(labels, *t.XLabels);
    }
    if (t.IsSeasonal && t.SeasonalKeys->Count() > 0) {
        TXmlElement keys = root.AddChild("Seasonal");
        WriteValues(keys, *t.SeasonalKeys);
    }
}

// Only charts with settings are written. The items are numbered from 1, and Count holds how many
// were written. For example, if the root and one child have settings, the result is TimeSerie_1,
// TimeSerie_2 and Count 2. Each item carries its chart key for matching on reading.
void TProject::WriteGraphSettings(TXmlElement& root) const {
    TXmlElement list = root.AddChild("Time_Series");
    int written = 0;
    const auto write = [&](const TTimeSerie& t) {
        if (!t.GraphSetting.HasSettings) return;
        TXmlElement item = list.AddChild("TimeSerie_" + FormatInt(++written));
        item.WriteText("Key", t.GetKey());
        t.GraphSetting.SaveToXml(item);
    };
    const TTimeSerie& rootSerie = *RootTimeSerie();
    write(rootSerie);
    for (const auto& child : *rootSerie.Children) write(*child);
    list.SetAttribute("Count", written);
}

bool TProject::Save() {
    if (!RootTimeSerie()) {
        fContext.Messages.ShowError("Project.Save() - base time serie not found.");
        return false;
    }
    // The view is captured before the file dialog, and nothing is written when the page cannot be
    // captured.
    if (CaptureView && !CaptureView(*this)) {
        fContext.Messages.ShowError("Project.Save() - box not found.");
        return false;
    }
    if (!PrepareSave()) return false;

    TXmlDocument document("Time_Series");
    TXmlElement root = document.Root();
    WriteIdentification(document);
    WriteHeader(root);
    WriteData(root);
    WriteGraphSettings(root);
    TXmlElement setup = root.AddChild("Setup");
    Setup.SaveToXml(setup, TSetupMode::Project);
    Workspace.SaveToXml(root);
    // Modified is cleared only if the write succeeds.
    return WriteDocument(document, "Project.Save()");
}

// --- opening ------------------------------------------------------------------

bool TProject::ReadHeader(const TXmlElement& root, TTxtRows& rows) {
    // ValueCount and DataSeriesCount are set here, before LoadData reads them. The title and
    // description keep their current values when the file lacks those elements.
    const TXmlElement header = root.Find("Header");
    if (!header) {
        fContext.Messages.ShowError("Header node not exist.");
        return false;
    }
    const auto count = ReadValueCount(header, fContext.Messages);
    if (!count) return false;
    ValueCount = static_cast<int>(*count);
    DataSeriesCount = static_cast<int>(
        std::clamp(header.AttributeInt("DataSeriesCount").value_or(0), 0LL, 100'000LL));
    Title = header.Find("Title").AsText(Title);
    Description = header.Find("Description").AsText(Description);
    rows.Remark.Title = header.Find("Rec_Title").AsText("");
    rows.Remark.Title1 = header.Find("Rec_Title1").AsText("");
    rows.Remark.XTitle = header.Find("Rec_XTitle").AsText("");
    rows.Remark.YTitle = header.Find("Rec_YTitle").AsText("");

    // An element that is absent, unparsable, infinite or NaN gives no value, so the stored range
    // does not apply.
    const auto optionalFloat = [&](const char* name) -> std::optional<double> {
        const TXmlElement e = header.Find(name);
        if (!e) return std::nullopt;
        const auto value = ParseFloat(e.Text());
        return value && std::isfinite(*value) ? value : std::nullopt;
    };
    ForecastStart = optionalFloat("ForecastStart");
    ForecastStep = optionalFloat("ForecastStep");
    // A step of 0 would give a range that never moves, so it is dropped.
    if (ForecastStep && *ForecastStep == 0) ForecastStep.reset();
    ForecastStepCount.reset();
    if (const TXmlElement e = header.Find("ForecastStepCount")) {
        // A stored count of 0 becomes 1, and a count above the maximum becomes kMaxStepCount; text
        // that does not parse gives none.
        if (const auto steps = ParseInt(e.Text()))
            ForecastStepCount =
                static_cast<int>(std::clamp<long long>(*steps, 1, TForecastRange::kMaxStepCount));
    }
    return true;
}

// Without a TxtRows element, the rows keep the defaults they took from the global settings.
void TProject::ReadTxtRowsSettings(const TXmlElement& root, TTxtRows& rows) const {
    const TXmlElement settings = root.Find("TxtRows");
    if (!settings) return;
    rows.SeasonalSupport = settings.Find("SeasonalSupport").AsBool(rows.SeasonalSupport);
    rows.SeasonalMask = settings.Find("SeasonalMask").AsText(rows.SeasonalMask);
    rows.SeasonalPeriodLength = static_cast<std::uint8_t>(std::clamp<long long>(
        settings.Find("SeasonalPeriodLength").AsInteger(rows.SeasonalPeriodLength), 0,
        kLastPeriodLength));
    // Period length Frequency only; out-of-range values are refused by the input checks.
    const auto optionalInt = [&](const char* name, int fallback) {
        // The clamp keeps a huge stored number from overflowing int while keeping it out of range.
        // For example, 10^12 becomes kMaxSeasonalFrequency + 1.
        return static_cast<int>(std::clamp<long long>(settings.Find(name).AsInteger(fallback), -1,
                                                      kMaxSeasonalFrequency + 1));
    };
    rows.SeasonalFrequency = optionalInt("SeasonalFrequency", rows.SeasonalFrequency);
    rows.SeasonalFirstSeason = optionalInt("SeasonalFirstSeason", rows.SeasonalFirstSeason);
}

// Rebuilds the table as if it were freshly imported. Columns 0 and 1 are X and M, then one column
// per data serie, then the optional labels and seasonal keys.
bool TProject::LoadData(const TXmlElement& root, TTxtRows& rows) {
    const TXmlElement x = root.Find("X");
    if (!x) {
        fContext.Messages.ShowError("X node not exist.");
        return false;
    }
    const TXmlElement m = root.Find("M");
    if (!m) {
        fContext.Messages.ShowError("M node not exist.");
        return false;
    }
    const TXmlElement labels = root.Find("XLabels");
    const TXmlElement keys = root.Find("Seasonal");
    const TXmlElement series = root.Find("DataSeries");
    if (!series) {
        fContext.Messages.ShowError("DataSeries node not exist.");
        return false;
    }

    const long long n = ValueCount;
    // Before any row is reserved: the file must hold the values its Count promises.
    const long long stored = static_cast<long long>(x.Children().size());
    // The check runs before the reserve. For example, Count 1,000,000 with 10 X values is refused
    // before space for a million rows is taken.
    if (n > stored) {
        fContext.Messages.ShowError("Project.LoadData() - Count " + FormatInt(n) +
                                    " is larger than the " + FormatInt(stored) +
                                    " values stored in X.");
        return false;
    }
    std::vector<std::vector<TXmlElement>> columns;
    columns.push_back(IndexedChildren(x, "Value_", n));
    columns.push_back(IndexedChildren(m, "Value_", n));
    const auto serieElements = IndexedChildren(series, "DataSerie_", DataSeriesCount);
    // Every DataSerie_j below DataSeriesCount must be present; one gap ends the load.
    for (int j = 0; j < DataSeriesCount; ++j) {
        if (j >= static_cast<int>(serieElements.size()) || !serieElements[static_cast<size_t>(j)]) {
            fContext.Messages.ShowError("DataSerie_" + FormatInt(j) + " node not exist.");
            return false;
        }
        columns.push_back(IndexedChildren(serieElements[static_cast<size_t>(j)], "Value_", n));
    }
    if (labels) columns.push_back(IndexedChildren(labels, "Value_", n));
    if (keys) columns.push_back(IndexedChildren(keys, "Value_", n));

    // Columns before `numeric` are numbers and the rest are text. With two series, column 2 is
    // "Y0", and column 4 is "XLabels" when labels exist, else "Seasonal".
    const size_t numeric = 2 + static_cast<size_t>(DataSeriesCount);
    const auto columnName = [&](size_t c) {
        return c == 0                   ? std::string("X")
               : c == 1                 ? std::string("M")
               : c < numeric            ? "Y" + FormatInt(static_cast<long long>(c) - 2)
               : labels && c == numeric ? std::string("XLabels")
                                        : std::string("Seasonal");
    };
    rows.Rows.reserve(static_cast<size_t>(n));
    for (long long r = 0; r < n; ++r) {
        // With 1 << 14 a stop point comes every 16384 rows, the first at row 0.
        if (r % kRowsBetweenStopPoints == 0) StopPoint();
        TTxtRow row;
        for (size_t c = 0; c < columns.size(); ++c) {
            const auto& column = columns[c];
            // Any column short of row r, or with a gap there, ends the load; the message gives the
            // row counting from 1.
            if (static_cast<size_t>(r) >= column.size() || !column[static_cast<size_t>(r)]) {
                fContext.Messages.ShowError("Project.LoadData() - " + columnName(c) +
                                            " value on row " + FormatInt(r + 1) + " not exist.");
                return false;
            }
            std::string text = column[static_cast<size_t>(r)].Text();
            // An empty Y is a missing value; X, weights and present Y values must be numbers.
            const bool missingY = c >= 2 && c < numeric && text.empty();
            // Only number columns pass through NormalizeNumberText, which works on `text` before
            // it is stored. Labels and seasonal keys keep their raw text.
            if (c < numeric && !missingY && !NormalizeNumberText(text)) {
                fContext.Messages.ShowError("Project.LoadData() - " + columnName(c) +
                                            " value on row " + FormatInt(r + 1) +
                                            " is not number.");
                return false;
            }
            row.Columns.push_back(
                {std::move(text), c < numeric ? TColumnType::Number : TColumnType::Text});
        }
        rows.Rows.push_back(std::move(row));
    }
    rows.XColumn = 0;
    rows.MColumn = 1;
    rows.YColumns.clear();
    // Y columns are named by their column index as text: "2", "3" and so on.
    for (int j = 0; j < DataSeriesCount; ++j) rows.YColumns.push_back(FormatInt(2 + j));
    int next = 2 + DataSeriesCount;
    if (labels) rows.XLabelsColumn = next++;
    // Without labels, the seasonal column takes index 2 + DataSeriesCount.
    if (keys) rows.XSeasonalColumn = next;
    return true;
}

// A list without Count restores nothing. Items are read from TimeSerie_1 up to Count and stop at
// the first gap. A key that matches no chart is skipped.
void TProject::ReadGraphSettings(const TXmlDocument& document) {
    const TXmlElement list = document.Root().Find("Time_Series");
    const auto count = list.AttributeInt("Count");
    if (!count) return;
    // The chart settings only dress the project: a failure is told and the rest stays open.
    try {
        const auto items = IndexedChildren(list, "TimeSerie_", ClampedCount(*count) + 1);
        for (size_t i = 1; i < items.size() && items[i]; ++i) {
            if (TTimeSerie* t = TimeSeries.FindTimeSerie(items[i].Find("Key").AsText("")))
                t->GraphSetting.LoadFromXml(items[i]);
        }
    } catch (const std::exception& e) {
        fContext.Messages.ShowError(std::string("Project.ReadGraphSettings() - read error: ") +
                                    e.what());
    }
}

bool TProject::OpenDocument() {
    // Cleared up front, so that a file without forecast elements, or one that fails to open,
    // leaves no override from an earlier open.
    ForecastStart.reset();
    ForecastStep.reset();
    ForecastStepCount.reset();
    TTxtRows rows(fContext.GlobalSetup);
    std::string error;
    const auto document = TXmlDocument::LoadFromFile(FileName, &error);
    StopPoint();
    if (!document) {
        fContext.Messages.ShowError(error == kXmlNoDocumentElement
                                        ? "Project.Open() - loaded project is empty."
                                        : "Project.Open() - open error: " + error);
        return false;
    }
    const TXmlElement root = document->Root();
    // The identification is checked before the header is read. The header must be read before the
    // data, because LoadData sizes its reading from ValueCount and DataSeriesCount.
    if (!CheckIdentification(*document) || !ReadHeader(root, rows)) return false;
    ReadTxtRowsSettings(root, rows);
    if (!LoadData(root, rows)) return false;
    StopPoint();
    // Without a Setup element the project keeps the copy of the global settings it was built with.
    if (const TXmlElement setup = root.Find("Setup")) Setup.LoadFromXml(setup, TSetupMode::Project);
    Workspace.LoadFromXml(root);
    // The charts are built only after all reading succeeded, and Modified is cleared only when
    // building succeeds too.
    if (!CreateTimeSerieFromRows(TimeSeries, rows)) return false;
    Modified = false;
    return true;
}

// Any std::exception thrown while the document is read is shown as an open error, and the open
// fails.
bool TProject::Open() {
    if (!CheckFileExists()) return false;
    try {
        return OpenDocument();
    } catch (const std::exception& e) {
        fContext.Messages.ShowError(std::string("Project.Open() - open error: ") + e.what());
        return false;
    }
}

}  // namespace qv
