/*
 * Checks the caps on sheet size at two levels: PlaceSheetCells on cell lists built by hand, and
 * the full path from OpenSheetReader through ReadSheet on small ".ods" and ".xlsx" files generated
 * here. Each case either yields a table or gives one message naming the sheet and leaves the
 * caller's rows exactly as they were. SheetCapTest writes the generated bytes under a chosen name
 * in the folder from TTestFolder, so the file extension decides which reader is used.
 */
#include "project/import/sheet_limits.h"

#include <fstream>

#include <gtest/gtest.h>

#include "support/test_folder.h"
#include "support/zip_builder.h"

#include "project/import/sheet_cells.h"
#include "project/import/sheet_reader.h"

namespace qv {
namespace {

// Folder of the import fixtures; the ".xlsx" case below starts from its "table.xlsx".
const std::string kData = std::string(QUORVANE_TEST_DATA) + "/import/";

// A cell beyond the row or column cap is refused before the table is made;
// one just inside is placed, and an empty one anywhere is passed over.
TEST(SheetLimits, CellsBeyondTheCapsAreRefusedBeforeTheTableIsMade) {
    // Row and column are zero-based indices, while the messages count from one.
    struct TCase {
        long long row, col;
        const char* message;  // empty: placed
    };
    // Index kMaxSheetRows is reported as row 16777217 and index kMaxSheetColumns as column 16385,
    // so the last allowed indices are kMaxSheetRows - 1 and kMaxSheetColumns - 1. The 1 << 40 case
    // shows that even huge indices come out whole in the message.
    const TCase cases[] = {
        {kMaxSheetRows - 1, kMaxSheetColumns - 1, ""},
        {kMaxSheetRows, 0,
         "The sheet \"S\" is too large to import (a cell in row 16777217, column 1)."},
        {0, kMaxSheetColumns,
         "The sheet \"S\" is too large to import (a cell in row 1, column 16385)."},
        {1LL << 40, 1LL << 40,
         "The sheet \"S\" is too large to import (a cell in row 1099511627777, column "
         "1099511627777)."},
    };
    for (const TCase& c : cases) {
        // The second cell lies far beyond both caps but has empty text, so it must be skipped
        // rather than refused; this holds in every case, including the one that is placed.
        std::vector<TPlacedCell> cells = {{c.row, c.col, "x"}, {1LL << 50, 1LL << 50, ""}};
        TSheetRows rows = {{"kept"}};
        std::string error;
        const bool placed = PlaceSheetCells(cells, "S", rows, error);
        EXPECT_EQ(error, c.message);
        EXPECT_EQ(placed, error.empty());
        // Only the used range is kept, so a lone cell at the last allowed place still gives a
        // one-by-one table; on refusal the "kept" rows must survive untouched.
        EXPECT_EQ(rows, placed ? TSheetRows{{"x"}} : TSheetRows{{"kept"}});
    }
}

// Adds one helper to the temporary folder: writing raw bytes under a file name.
class SheetCapTest : public TTestFolder {
  protected:
    // Returns the full path so that it can go straight to OpenSheetReader; any existing file of
    // that name is overwritten.
    std::string Write(const std::string& name, const std::string& bytes) const {
        const std::string path = (dir / name).string();
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }
};

// A few hundred bytes that would make tens of millions of cells: refused
// with the sheet's name, through the reading the programs use.
TEST_F(SheetCapTest, SheetsOfTooManyCellsAreRefused) {
    // The '#' marks the row repeat count. Each row repeats one cell 16384 times with the value 1,
    // so the size of the sheet grows with the number put in place of '#'.
    const std::string content =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<office:document-content "
        "xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
        "xmlns:table=\"urn:oasis:names:tc:opendocument:xmlns:table:1.0\"><office:body>"
        "<office:spreadsheet><table:table table:name=\"Big\">"
        "<table:table-row table:number-rows-repeated=\"#\"><table:table-cell "
        "table:number-columns-repeated=\"16384\" office:value-type=\"float\" office:value=\"1\"/>"
        "</table:table-row></table:table></office:spreadsheet></office:body>"
        "</office:document-content>";
    // Builds a whole ".ods" archive from the template, with the "mimetype" part placed before
    // "content.xml".
    const auto ods = [&](const char* rowRepeat) {
        std::string text = content;
        text.replace(text.find('#'), 1, rowRepeat);
        test::TZipPart mimetype, part;
        mimetype.name = "mimetype";
        mimetype.data = "application/vnd.oasis.opendocument.spreadsheet";
        part.name = "content.xml";
        part.data = text;
        return test::BuildZip({mimetype, part});
    };
    // Only two cells, at A1 and XFD1048576, but their used range spans 1048576 rows by 16384
    // columns.
    const std::string farCells =
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
        "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
        "<sheetData><row r=\"1\"><c r=\"A1\"><v>1</v></c></row>"
        "<row r=\"1048576\"><c r=\"XFD1048576\"><v>2</v></c></row></sheetData></worksheet>";
    struct TCase {
        const char* name;
        std::string bytes;
        const char* message;  // empty: read, 2 rows of 16384 cells
    };
    // "two.ods" gives 2 x 16384 = 32768 cells and is read. "many.ods" gives 1000 x 16384 =
    // 16384000 cells, over the 10000000 named in its message. "far.xlsx" is refused by its range,
    // and its message names the fixture's sheet "Data".
    const TCase cases[] = {
        {"two.ods", ods("2"), ""},
        {"many.ods", ods("1000"),
         "The sheet \"Big\" is too large to import (more than 10000000 cells)."},
        {"far.xlsx", test::RezipWith(kData + "table.xlsx", "xl/worksheets/sheet1.xml", farCells),
         "The sheet \"Data\" is too large to import (1048576 rows, 16384 columns)."},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        // Opening must succeed in every case: the size is checked only when a sheet is read.
        const auto reader = OpenSheetReader(Write(c.name, c.bytes), error);
        ASSERT_TRUE(reader) << error;
        TSheetRows rows = {{"kept"}};
        const bool read = reader->ReadSheet(0, rows, error);
        EXPECT_EQ(error, c.message);
        // A successful read must give both repeated rows in full, down to the last repeated cell.
        if (read) {
            ASSERT_EQ(rows.size(), 2u);
            EXPECT_EQ(rows[1].size(), 16384u);
            EXPECT_EQ(rows[1][16383], "1");
        } else {
            EXPECT_EQ(rows, TSheetRows{{"kept"}});
        }
    }
}

}  // namespace
}  // namespace qv
