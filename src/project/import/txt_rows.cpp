/*
 * Holds the imported table's rows and answers cell, column and type queries on them, appends
 * columns, tells the file kind by extension, writes the option and counter texts, and saves the
 * table to or restores it from an XML element. The queries check their indexes and give an empty
 * text, NotSet or nothing out of range, so callers may ask past the table's end. Column count and
 * type come from the first row alone. A failed XML load leaves the table empty.
 */
#include "project/import/txt_rows.h"

#include <filesystem>
#include <limits>
#include <system_error>

#include "base/message_sink.h"
#include "base/number_text.h"
#include "base/task_blocks.h"
#include "base/task_pool.h"
#include "base/text.h"
#include "base/xml_document.h"
#include "settings/setup.h"
#include "stat/value_format.h"

namespace qv {
namespace {

// Rows enough to be worth a task of their own when reading a column's numbers.
constexpr size_t kRowsPerTask = 8192;

// An error from status counts as no file, and a directory is not one either, so the file-kind
// checks give false for both.
bool FileExists(const std::string& fileName) {
    std::error_code error;
    const auto status = std::filesystem::status(fileName, error);
    return !error && std::filesystem::exists(status) && !std::filesystem::is_directory(status);
}

std::string_view BoolText(bool value) {
    return value ? "true" : "false";
}

}  // namespace

std::string_view ColumnTypeName(TColumnType type) {
    switch (type) {
        case TColumnType::Text:
            return "text";
        case TColumnType::Date:
            return "date";
        case TColumnType::Number:
            return "number";
        default:
            return "not set";
    }
}

// Only these options are copied from the setup; FileName, SheetName, DecimalMark and the column
// choices keep their in-class defaults.
TTxtRows::TTxtRows(const TSetup& setup)
    : FirstRowAreNames(setup.FirstRowAreNames),
      SkipEmptyLines(setup.SkipEmptyLines),
      FixLength(setup.FixLength),
      Separator(setup.Separator),
      Delimiter(setup.Delimiter),
      ExcelFirstRowAreNames(setup.ExcelFirstRowAreNames),
      ExcelProvider(setup.ExcelProvider),
      ExcelProvider2010(setup.ExcelProvider2010),
      ExcelExtended(setup.ExcelExtended),
      ExcelExtended2010(setup.ExcelExtended2010),
      DateFunction(setup.DateFunction),
      StringFunction(setup.StringFunction),
      XFromDateString_IDOffset(setup.XFromDateString_IDOffset),
      SeasonalPeriodLength(setup.SeasonalPeriodLength),
      NullValue(setup.NullValue) {}

void TTxtRows::Clear() {
    Rows.clear();
    Titles.clear();
}

std::string TTxtRows::TitleOf(int index) const {
    // The int is checked against both ends before the size_t conversion, so -1, the default of
    // XColumn and the other column choices, gives an empty title.
    if (index < 0 || index >= static_cast<int>(Titles.size())) return "";
    return Titles[static_cast<size_t>(index)];
}

std::string TTxtRows::CellText(int row, int column) const {
    return std::string(CellView(row, column));
}

std::string_view TTxtRows::CellView(int row, int column) const {
    // Row and column are checked separately because rows may differ in cell count before the
    // check; an empty view stands for a missing cell as well as an empty one.
    if (row < 0 || row >= Count() || column < 0) return {};
    const auto& columns = Rows[static_cast<size_t>(row)].Columns;
    if (column >= static_cast<int>(columns.size())) return {};
    return columns[static_cast<size_t>(column)].Text;
}

TColumnType TTxtRows::ColumnTypeOf(int column) const {
    // Only the first row's cell is consulted: the check gives every row's cell in a typed column
    // the same type, so the first row stands for all.
    const TTxtRow* first = FirstRow();
    if (!first || column < 0 || column >= static_cast<int>(first->Columns.size()))
        return TColumnType::NotSet;
    return first->Columns[static_cast<size_t>(column)].ColumnType;
}

int TTxtRows::ColumnCount() const {
    const TTxtRow* first = FirstRow();
    return first ? static_cast<int>(first->Columns.size()) : 0;
}

std::optional<double> TTxtRows::CellNumber(int row, int column) const {
    return NormalizedNumber(CellView(row, column));
}

std::vector<double> TTxtRows::ColumnNumbers(int column) const {
    // Sized before the tasks start, so that each block writes only its own slots and no task
    // resizes the vector; cells "1,5", "" and "x" give 1.5, NaN and NaN.
    std::vector<double> numbers(Rows.size());
    const TTaskBlocks blocks = SplitForTasks(Rows.size(), kRowsPerTask);
    RunTasks(blocks.count, [&](int b) {
        for (size_t r = blocks.First(b); r < blocks.End(b); ++r)
            numbers[r] = CellNumber(static_cast<int>(r), column)
                             .value_or(std::numeric_limits<double>::quiet_NaN());
    });
    return numbers;
}

int TTxtRows::AddColumn(TColumnType columnType) {
    if (Rows.empty()) return -1;
    // Every row gets the cell, not just the first; the index returned is the first row's last
    // cell, so 3 after a first row of three cells.
    for (TTxtRow& row : Rows) row.Columns.push_back({"", columnType});
    return static_cast<int>(Rows.front().Columns.size()) - 1;
}

bool TTxtRows::IsTextFile() const {
    // Extensions are compared after LowerExtension, so ".CSV" counts as ".csv".
    const std::string extension = LowerExtension(TrimBlanks(FileName));
    return FileExists(FileName) &&
           (extension == ".txt" || extension == ".prn" || extension == ".csv");
}

bool TTxtRows::IsXmlFile() const {
    return FileExists(FileName) && LowerExtension(TrimBlanks(FileName)) == ".xml";
}

bool TTxtRows::IsExcelFile() const {
    const std::string extension = LowerExtension(TrimBlanks(FileName));
    return FileExists(FileName) &&
           (extension == ".xls" || extension == ".xlsx" || extension == ".ods");
}

std::string TTxtRows::TextOptionsText() const {
    // Every option, the last included, is followed by " | ".
    std::string text = "First row contains column names = ";
    text.append(BoolText(FirstRowAreNames)).append(" | ");
    text.append("Fix column size = ").append(BoolText(FixLength)).append(" | ");
    text.append("Separator = ").append(Separator).append(" | ");
    text.append("Delimiter = ").append(Delimiter).append(" | ");
    return text;
}

std::string TTxtRows::ExcelOptionsText() const {
    std::string text = "First row contains column names = ";
    text.append(BoolText(ExcelFirstRowAreNames)).append(" | ");
    text.append("SheetName = ").append(SheetName).append(" | ");
    text.append("Provider = ").append(ExcelProvider).append(" | ");
    text.append("Extended properties = ").append(ExcelExtended).append(" | ");
    text.append("Provider2010 = ").append(ExcelProvider2010).append(" | ");
    text.append("Extended properties2010 = ").append(ExcelExtended2010).append(" | ");
    return text;
}

std::string TTxtRows::CountersText() const {
    std::string text = "[";
    // 120 rows kept and 3 skipped give "[120/3]".
    text.append(FormatInt(Count())).append("/");
    text.append(FormatInt(static_cast<long long>(SkippedRows.size()))).append("]");
    return text;
}

void TTxtRows::AddSkipped(std::string text, std::string reason) {
    SkippedRows.push_back({std::move(text), std::move(reason)});
}

std::string TTxtRows::CellOrEmpty(std::string cell) const {
    // A cell equal to the NullValue taken from the setup, as IsNullText judges it, becomes empty;
    // any other cell is returned unchanged.
    if (IsNullText(cell, NullValue)) return "";
    return cell;
}

void TTxtRows::SaveXmlToNode(TXmlElement& element) const {
    const TTxtRow* first = FirstRow();
    // ColumnCount is the first row's cell count, while each row below writes all of its own cells.
    const int columns = first ? static_cast<int>(first->Columns.size()) : 0;
    element.WriteInteger("RowCount", Count());
    element.WriteInteger("ColumnCount", columns);
    TXmlElement titles = element.AddChild("Titles");
    for (size_t i = 0; i < Titles.size(); ++i)
        titles.WriteText("Col_" + FormatInt(static_cast<long long>(i) + 1), Titles[i]);
    TXmlElement values = element.AddChild("Values");
    for (size_t r = 0; r < Rows.size(); ++r) {
        TXmlElement row = values.AddChild("Row_" + FormatInt(static_cast<long long>(r) + 1));
        const auto& cells = Rows[r].Columns;
        for (size_t c = 0; c < cells.size(); ++c)
            row.WriteText("Col_" + FormatInt(static_cast<long long>(c) + 1), cells[c].Text);
    }
}

bool TTxtRows::LoadXmlFromNode(const TXmlElement& element, IMessageSink& messages) {
    // Clearing first keeps anything from an earlier table out; fail clears again, so an error
    // never leaves rows half read.
    Clear();
    const auto fail = [&](const std::string& message) {
        Clear();
        messages.ShowError("TxtRows.LoadXmlFromNode() - " + message);
        return false;
    };
    // A missing count reads as 0, which loads an empty table without an error as long as Titles
    // and Values exist.
    const long long storedRows = element.Find("RowCount").AsInteger(0);
    const long long storedColumns = element.Find("ColumnCount").AsInteger(0);
    const auto tooLarge = [](const char* name, long long count) {
        return std::string(name) + " " + FormatInt(count) + " is more than " +
               FormatInt(kMaxNumberedChildren) + ".";
    };
    if (storedRows > kMaxNumberedChildren) return fail(tooLarge("RowCount", storedRows));
    if (storedColumns > kMaxNumberedChildren) return fail(tooLarge("ColumnCount", storedColumns));
    // Within 0 … kMaxNumberedChildren, so the numbers counted from 1 below cannot overflow.
    const long long rowCount = ClampedCount(storedRows);
    const long long columnCount = ClampedCount(storedColumns);
    const TXmlElement titles = element.Find("Titles");
    if (!titles) return fail("Titles node not exist.");
    const TXmlElement values = element.Find("Values");
    if (!values) return fail("Values node not exist.");

    // Element names count from 1; index 0 stays empty.
    const auto titleItems = IndexedChildren(titles, "Col_", columnCount + 1);
    // Titles stop at the first gap: with Col_1, Col_2 and Col_4 only the first two are read, and a
    // missing title is no error.
    for (size_t c = 1; c < titleItems.size() && titleItems[c]; ++c)
        Titles.push_back(titleItems[c].Text());
    const auto rowItems = IndexedChildren(values, "Row_", rowCount + 1);
    for (long long r = 1; r <= rowCount; ++r) {
        // The size test comes before indexing, so a row element beyond those found is reported
        // instead of read out of range.
        if (r >= static_cast<long long>(rowItems.size()) || !rowItems[static_cast<size_t>(r)])
            return fail("Row not exists.");
        const auto cells =
            IndexedChildren(rowItems[static_cast<size_t>(r)], "Col_", columnCount + 1);
        // With columnCount 0 no cells are wanted and every row loads empty; otherwise the vector
        // must reach index columnCount before cells[c] is read.
        if (columnCount > 0 && static_cast<long long>(cells.size()) <= columnCount)
            return fail("Column title not exists (in row).");
        TTxtRow loaded;
        for (long long c = 1; c <= columnCount; ++c) {
            if (!cells[static_cast<size_t>(c)]) return fail("Column title not exists (in row).");
            // Types are not saved, so every loaded cell is NotSet and ColumnTypeOf gives NotSet
            // until the columns are typed again.
            loaded.Columns.push_back({cells[static_cast<size_t>(c)].Text(), TColumnType::NotSet});
        }
        Rows.push_back(std::move(loaded));
    }
    return true;
}

}  // namespace qv
