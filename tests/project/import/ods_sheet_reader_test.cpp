/*
 * Checks the ODS sheet reader on content built here. Each Read call writes a stored zip holding
 * only a mimetype and content.xml into the test folder, opens it, and returns the rows of its one
 * sheet "S". One test nests row groups, column groups and text spans 20000 deep. The other gives
 * dates, times and numbers that no serial can hold and expects the text the cell shows.
 */
#include "project/import/ods_sheet_reader.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/test_folder.h"

#include "project/import/stored_zip.h"

// Spreadsheets whose content is built here: nesting as deep as a file may
// make it, and values beyond every date.

namespace qv {
namespace {

// As deep as a 13 KB file nests its groups; recursive walks overflowed the
// stack here.
constexpr int kDepth = 20000;

std::string Repeated(const std::string& text, int count) {
    std::string result;
    // Reserving once avoids regrowing the string across 20000 appends.
    result.reserve(text.size() * static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) result += text;
    return result;
}

std::string Nested(const std::string& open, const std::string& inner, const std::string& close) {
    // `inner` sits inside kDepth copies of `open`, closed by as many copies of `close`.
    return Repeated(open, kDepth) + inner + Repeated(close, kDepth);
}

std::string Cell(const std::string& text) {
    return "<table:table-cell office:value-type=\"string\"><text:p>" + text +
           "</text:p></table:table-cell>";
}

std::string Row(const std::string& cells) {
    return "<table:table-row>" + cells + "</table:table-row>";
}

class OdsSheetReaderTest : public TTestFolder {
  protected:
    // The rows of sheet "S" whose table element holds `table`.
    TSheetRows Read(const std::string& table) const {
        const std::string content =
            "<office:document-content "
            "xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
            "xmlns:table=\"urn:oasis:names:tc:opendocument:xmlns:table:1.0\" "
            "xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\" "
            "xmlns:of=\"urn:oasis:names:tc:opendocument:xmlns:of:1.2\">"
            "<office:body><office:spreadsheet><table:table table:name=\"S\">" +
            table + "</table:table></office:spreadsheet></office:body></office:document-content>";
        // Every Read overwrites the same file in the fixture's folder.
        const std::string path = (dir / "deep.ods").string();
        WriteFile(path, test::BuildStoredZip(
                            {{"mimetype", "application/vnd.oasis.opendocument.spreadsheet"},
                             {"content.xml", content}}));
        std::string error;
        auto reader = OpenOdsSheetReader(path, error);
        // EXPECT rather than ASSERT, since gtest's ASSERT cannot be used in a function that
        // returns a value. The check below keeps a null reader from being used.
        EXPECT_TRUE(reader) << error;
        TSheetRows rows;
        if (reader) {
            EXPECT_EQ(reader->SheetNames(), std::vector<std::string>{"S"});
            EXPECT_TRUE(reader->ReadSheet(0, rows, error)) << error;
        }
        // Stays empty when the file could not be opened or read.
        return rows;
    }
};

TEST_F(OdsSheetReaderTest, DeeplyNestedGroupsAndSpansAreRead) {
    const std::string deepRows =
        Nested("<table:table-row-group>", Row(Cell("deep")), "</table:table-row-group>") +
        Row(Cell("after"));
    EXPECT_EQ(Read(deepRows), (TSheetRows{{"deep"}, {"after"}}));

    // The repeated column inside the groups declares two columns, and both cells a and b come
    // through.
    const std::string deepColumns =
        Nested("<table:table-column-group>",
               "<table:table-column table:number-columns-repeated=\"2\"/>",
               "</table:table-column-group>") +
        Row(Cell("a") + Cell("b"));
    EXPECT_EQ(Read(deepColumns), (TSheetRows{{"a", "b"}}));

    // text:s with text:c="2" gives two spaces and text:tab a tab, as the expected "deep
    // text\tend" shows.
    const std::string deepSpans =
        Row("<table:table-cell><text:p>" +
            Nested("<text:span>", "deep<text:s text:c=\"2\"/>text", "</text:span>") +
            "<text:tab/>end</text:p></table:table-cell>");
    EXPECT_EQ(Read(deepSpans), (TSheetRows{{"deep  text\tend"}}));
}

// A date or duration no serial can hold gives the text the cell shows.
TEST_F(OdsSheetReaderTest, DatesAndTimesBeyondTheCalendarGiveTheShownText) {
    const auto typed = [](const std::string& attributes, const std::string& shown) {
        return "<table:table-cell " + attributes + "><text:p>" + shown +
               "</text:p></table:table-cell>";
    };
    // An in-range time or date gives its own value rather than the shown text. The 20-digit day
    // count, the 400-digit seconds, year 99999, year 0 and hour 99 keep what the cell shows. The
    // float 1e308 is still written from its value as 1e+308, and the TRUE() formula reads True.
    const std::string row = Row(
        typed(R"(office:value-type="time" office:time-value="PT13H45M30S")", "13:45:30 shown") +
        typed(R"(office:value-type="time" office:time-value="P99999999999999999999D")", "huge") +
        typed("office:value-type=\"time\" office:time-value=\"PT" + std::string(400, '9') + "S\"",
              "overflow") +
        typed(R"(office:value-type="date" office:date-value="2024-01-31T13:45:30")", "usual") +
        typed(R"(office:value-type="date" office:date-value="99999-01-01")", "far") +
        typed(R"(office:value-type="date" office:date-value="0000-01-01")", "year zero") +
        typed(R"(office:value-type="date" office:date-value="2024-01-31T99:00:00")", "bad hour") +
        typed(R"(office:value-type="float" office:value="1e308")", "1E+308") +
        typed(R"x(table:formula="of:=TRUE()" office:value-type="float" office:value="1")x",
              "TRUE"));
    EXPECT_EQ(Read(row), (TSheetRows{{"13:45:30", "huge", "overflow", "2024-01-31 13:45:30", "far",
                                      "year zero", "bad hour", "1e+308", "True"}}));
}

}  // namespace
}  // namespace qv
