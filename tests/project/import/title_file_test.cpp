/*
 * Tests title files: ReadTitleFile reads the Common section into title texts and fails on missing
 * files, folders and lines that are no keys. LoadTitlesFromTitleFile fills a table's Remark only
 * while the table has no titles.
 */
#include "project/import/title_file.h"

#include "project/import/txt_rows_fixture.h"
#include "support/test_folder.h"

namespace qv {
namespace {

using TitleFile = TTestFolder;

TEST_F(TitleFile, ReadsTheCommonSection) {
    const auto path = dir / "sales.txr";
    // A byte-order mark and a comment line come first. Section and key names match in any case,
    // blanks around '=' are dropped, and a CRLF line end is read as well.
    WriteFile(path,
              "\xEF\xBB\xBF; titles of sales.txt\n"
              "[other]\ntitle = not this\n"
              "[Common]\nTitle = Sales 2001 - 2005\nx_title=Month\r\nY_TITLE = Units (pcs)\n");
    const auto titles = ReadTitleFile(path.string());
    ASSERT_TRUE(titles);
    EXPECT_EQ(titles->Title, "Sales 2001 - 2005");
    EXPECT_EQ(titles->Title1, "") << "a missing key gives an empty text";
    EXPECT_EQ(titles->XTitle, "Month");
    EXPECT_EQ(titles->YTitle, "Units (pcs)");
}

TEST_F(TitleFile, MissingOrBrokenFilesFail) {
    EXPECT_FALSE(ReadTitleFile((dir / "none.txr").string()));
    EXPECT_FALSE(ReadTitleFile(dir.string())) << "a folder is no title file";
    WriteFile(dir / "broken.txr", "[common]\ntitle = a\nthis line is no key\n");
    EXPECT_FALSE(ReadTitleFile((dir / "broken.txr").string()));
}

TEST_F(TitleFile, TakenOnlyByATableWithoutTitles) {
    TSetup setup = DefaultSetup();
    // The two names differ only in case. TitleFileName gives the one ending in lower-case .txr,
    // and that file's title is what gets read.
    WriteFile(dir / "Data.TXR", "[common]\ntitle=From file\n");
    WriteFile(dir / "Data.txr", "[common]\ntitle=lower\n");
    TTxtRows rows(setup);
    rows.FileName = (dir / "Data.csv").string();
    EXPECT_EQ(TitleFileName(rows.FileName), (dir / "Data.txr").string());
    ASSERT_TRUE(LoadTitlesFromTitleFile(rows));
    EXPECT_EQ(rows.Remark.Title, "lower");

    // With one Remark field already filled, the file is refused.
    rows.Remark = {"", "", "", "typed"};
    EXPECT_FALSE(LoadTitlesFromTitleFile(rows));
    EXPECT_EQ(rows.Remark.Title, "");

    TTxtRows noFile(setup);
    noFile.FileName = (dir / "other.txt").string();
    EXPECT_FALSE(LoadTitlesFromTitleFile(noFile));
}

}  // namespace
}  // namespace qv
