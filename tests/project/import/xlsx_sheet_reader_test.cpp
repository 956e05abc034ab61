/*
 * Tests the reader that lists and reads the sheets of an .xlsx workbook. TBook holds what a
 * package may vary: where parts lie, how targets are written, namespaces, prefixes, the date
 * system, shared strings and styles. Its Zip method turns these into a stored archive. The fixture
 * writes that archive to one file in a test folder and opens it with OpenXlsxSheetReader. Each
 * test then compares the results of SheetNames and ReadSheet, or the error texts, with expected
 * values, and the last test calls ResolvePartName and IsRelationshipKind directly.
 */
#include "project/import/xlsx_sheet_reader.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/test_folder.h"

#include "project/import/stored_zip.h"
#include "project/import/xlsx_package.h"

// Workbooks in the forms the package format allows, built here part by part.

namespace qv {
namespace {

// One sheet of the workbook, spread over three places: its "sheet" element in the workbook part,
// its relationship in the workbook's relationships part, and (unless part is empty) the worksheet
// part itself. Each of these can be set to disagree with the others.
struct TSheetEntry {
    TSheetEntry(std::string name_, std::string target_, std::string part_, std::string sheetData_,
                std::string kind_ = "worksheet", std::string id_ = "")
        : name(std::move(name_)),
          target(std::move(target_)),
          part(std::move(part_)),
          sheetData(std::move(sheetData_)),
          kind(std::move(kind_)),
          id(std::move(id_)) {}
    std::string name;
    std::string target;     // the relationship target
    std::string part;       // where the part lies in the archive; "" for none
    std::string sheetData;  // the worksheet's rows
    std::string kind;       // the relationship type's last word
    std::string id;         // the relationship id the sheet names; "" for its own
};

// One row with one inline-string cell whose text is "found", so a test can tell the sheet was
// reached whichever path the package takes to it.
const std::string kFound = R"(<row r="1"><c r="A1" t="inlineStr"><is><t>found</t></is></c></row>)";

// A workbook package written the way the fields say.
struct TBook {
    std::string rootTarget = "xl/workbook.xml";  // "" for no package relationships
    std::string workbookPart = "xl/workbook.xml";
    std::string workbookRels = "xl/_rels/workbook.xml.rels";
    std::string prefix;  // the main namespace's prefix with its ":", "" for the default namespace
    bool strict = false;
    bool date1904 = false;
    // The default is a single sheet "S" whose relative target, resolved against xl/workbook.xml,
    // names the part that is actually written.
    std::vector<TSheetEntry> sheets = {
        {"S", "worksheets/sheet1.xml", "xl/worksheets/sheet1.xml", kFound}};
    std::string sharedStrings;  // the "si" items; "" for no part
    std::string styles;         // the children of "styleSheet"; "" for no part

    // Parts go into the archive in this order: package relationships, worksheets, shared strings,
    // styles, the workbook, then the workbook's relationships. The workbook therefore comes after
    // the worksheets it lists.
    std::string Zip() const {
        const std::string main = strict
                                     ? "http://purl.oclc.org/ooxml/spreadsheetml/main"
                                     : "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
        // types keeps its trailing slash so rel() can append the kind directly; the r: namespace
        // declaration below cuts it off again.
        const std::string types = strict
                                      ? "http://purl.oclc.org/ooxml/officeDocument/relationships/"
                                      : "http://schemas.openxmlformats.org/officeDocument/2006/"
                                        "relationships/";
        // With prefix "x:" this gives xmlns:x=..., since substr drops the colon. open() puts these
        // declarations on every root element, so each part carries its own namespaces.
        const std::string ns =
            (prefix.empty() ? " xmlns" : " xmlns:" + prefix.substr(0, prefix.size() - 1)) + "=\"" +
            main + "\" xmlns:r=\"" + types.substr(0, types.size() - 1) + "\"";
        const auto open = [&](const std::string& name) { return "<" + prefix + name + ns + ">"; };
        const auto close = [&](const std::string& name) { return "</" + prefix + name + ">"; };
        const auto rel = [&](const std::string& id, const std::string& type,
                             const std::string& target) {
            return "<Relationship Id=\"" + id + "\" Type=\"" + types + type + "\" Target=\"" +
                   target + "\"/>";
        };
        const std::string relsOpen =
            "<Relationships "
            "xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">";

        std::vector<std::pair<std::string, std::string>> parts;
        if (!rootTarget.empty())
            parts.push_back({"_rels/.rels", relsOpen + rel("rId1", "officeDocument", rootTarget) +
                                                "</Relationships>"});
        std::string workbook = open("workbook");
        if (date1904) workbook += "<" + prefix + "workbookPr date1904=\"1\"/>";
        workbook += "<" + prefix + "sheets>";
        std::string rels = relsOpen;
        for (std::size_t i = 0; i < sheets.size(); ++i) {
            const TSheetEntry& sheet = sheets[i];
            // Sheet ids start at rId10 (rId10 for sheet 0, rId11 for sheet 1), so they stay clear
            // of rId1 and rId2, which shared strings and styles use below.
            const std::string id = "rId" + std::to_string(i + 10);
            // The sheet names its own id unless the entry gives another, which can leave a sheet
            // pointing at a relationship that does not exist.
            workbook += "<" + prefix + "sheet name=\"" + sheet.name + "\" sheetId=\"" +
                        std::to_string(i + 1) + "\" r:id=\"" + (sheet.id.empty() ? id : sheet.id) +
                        "\"/>";
            // The relationship is written even when no part is, so a target can name a part that
            // is absent from the archive.
            rels += rel(id, sheet.kind, sheet.target);
            if (!sheet.part.empty())
                parts.push_back({sheet.part, open("worksheet") + "<" + prefix + "sheetData>" +
                                                 sheet.sheetData + close("sheetData") +
                                                 close("worksheet")});
        }
        workbook += close("sheets") + close("workbook");
        if (!sharedStrings.empty()) {
            rels += rel("rId1", "sharedStrings", "sharedStrings.xml");
            parts.push_back({"xl/sharedStrings.xml", open("sst") + sharedStrings + close("sst")});
        }
        if (!styles.empty()) {
            // The styles target is absolute while the shared strings target is relative, so any
            // book with styles exercises both forms.
            rels += rel("rId2", "styles", "/xl/styles.xml");
            parts.push_back({"xl/styles.xml", open("styleSheet") + styles + close("styleSheet")});
        }
        parts.push_back({workbookPart, workbook});
        parts.push_back({workbookRels, rels + "</Relationships>"});
        return test::BuildStoredZip(parts);
    }
};

class XlsxSheetReaderTest : public TTestFolder {
  protected:
    // Every call overwrites the same book.xlsx, so one test can open several packages in turn; the
    // open's error text is left in error.
    std::unique_ptr<ISheetReader> Open(const std::string& bytes, std::string& error) const {
        const std::string path = (dir / "book.xlsx").string();
        WriteFile(path, bytes);
        return OpenXlsxSheetReader(path, error);
    }
    // The path that the reader's messages quote, used to build the expected error texts.
    std::string Path() const { return (dir / "book.xlsx").string(); }
};

TEST_F(XlsxSheetReaderTest, EveryFormOfThePackageIsFound) {
    struct TCase {
        const char* what;
        TBook book;
    };
    std::vector<TCase> cases;
    cases.push_back({"relative targets", TBook{}});
    TBook absolute;
    absolute.rootTarget = "/xl/workbook.xml";
    absolute.sheets[0].target = "/xl/worksheets/sheet1.xml";
    cases.push_back({"absolute targets", absolute});
    TBook dots;
    dots.rootTarget = "./xl/workbook.xml";
    // Resolved from xl/workbook.xml: "../" leaves xl, "data/.." cancels out and "./" is dropped.
    // That gives sheets/one.xml, where the part is written.
    dots.sheets[0].target = "../data/../sheets/./one.xml";
    dots.sheets[0].part = "sheets/one.xml";
    cases.push_back({"dot segments", dots});
    TBook elsewhere;
    // The root target differs from the part name only in letter case, so part names must match
    // without regard to ASCII case. "%20" in the sheet target must be unescaped to reach
    // "book/sheet 1.xml".
    elsewhere.rootTarget = "Book/Main.XML";
    elsewhere.workbookPart = "book/main.xml";
    elsewhere.workbookRels = "book/_rels/main.xml.rels";
    elsewhere.sheets[0].target = "sheet%201.xml";
    elsewhere.sheets[0].part = "book/sheet 1.xml";
    cases.push_back({"letter case and escapes", elsewhere});
    TBook bare;
    // With no _rels/.rels the reader still has to find the workbook, which here lies at
    // xl/workbook.xml.
    bare.rootTarget.clear();
    cases.push_back({"no package relationships", bare});
    TBook prefixed;
    prefixed.prefix = "x:";
    // The rows carry the same prefix as the enclosing elements, so prefixed cell elements must be
    // read as well as unprefixed ones.
    prefixed.sheets[0].sheetData =
        R"(<x:row r="1"><x:c r="A1" t="inlineStr"><x:is><x:t>found</x:t></x:is></x:c></x:row>)";
    cases.push_back({"prefixed elements", prefixed});
    TBook strict;
    // Strict mode changes both the main namespace and every relationship type URI.
    strict.strict = true;
    cases.push_back({"strict namespaces", strict});

    for (const TCase& c : cases) {
        SCOPED_TRACE(c.what);
        std::string error;
        auto reader = Open(c.book.Zip(), error);
        ASSERT_TRUE(reader) << error;
        EXPECT_EQ(reader->SheetNames(), std::vector<std::string>{"S"});
        TSheetRows rows;
        EXPECT_TRUE(reader->ReadSheet(0, rows, error)) << error;
        EXPECT_EQ(rows, TSheetRows{{"found"}});
    }
}

TEST_F(XlsxSheetReaderTest, CellsOfEveryTypeBecomeTheirText) {
    TBook book;
    // Item 1 has two runs whose texts are joined. The phonetic "rPh" text "x" must not appear in
    // the result.
    book.sharedStrings =
        "<si><t>alpha</t></si>"
        "<si><r><t>Z\xC3\xBC</t></r><r><rPr/><t>rich</t></r><rPh sb=\"0\" "
        "eb=\"1\"><t>x</t></rPh></si>";
    // E1 asks for index 7, past the two shared strings, and E2 holds an error value; neither
    // yields text. Column E is empty in every row, which is why each expected row is four cells
    // wide: rows are padded with empty texts up to the last column that has text.
    book.sheets[0].sheetData =
        // shared, inline and rich inline strings
        R"(<row r="1"><c r="A1" t="s"><v>0</v></c><c r="B1" t="s"><v>1</v></c>)"
        R"(<c r="C1" t="inlineStr"><is><t>in</t></is></c>)"
        R"(<c r="D1" t="inlineStr"><is><r><t>ri</t></r><r><t xml:space="preserve">ch </t></r></is></c>)"
        R"(<c r="E1" t="s"><v>7</v></c></row>)"
        // numbers with and without a type, booleans, an error
        R"(<row r="2"><c r="A2"><v>1.5</v></c><c r="B2" t="n"><v>-3</v></c>)"
        R"(<c r="C2" t="b"><v>1</v></c><c r="D2" t="b"><v>0</v></c><c r="E2" t="e"><v>#DIV/0!</v></c></row>)"
        // formula results; without a stored result a formula gives no text
        R"(<row r="3"><c r="A3"><f>1+1</f><v>2</v></c><c r="B3" t="str"><f>"a"&amp;"b"</f><v>ab</v></c>)"
        R"(<c r="C3" t="b"><f>TRUE()</f><v>1</v></c><c r="D3"><f>B2*2</f><v></v></c><c r="E3"><f>B2*2</f></c></row>)"
        // ISO dates, escaped characters
        R"(<row r="4"><c r="A4" t="d"><v>2024-01-31T13:45:30</v></c><c r="B4" t="d"><v>2024-01-31</v></c>)"
        R"(<c r="C4" t="str"><v>a_x000D_b_x005F_x0041_</v></c><c r="D4" t="str"><v>_xD83D__xDE00_</v></c></row>)"
        // rows and cells without their place follow the one before
        R"(<row><c><v>5</v></c><c><v>6</v></c></row>)"
        R"(<row r="7"><c r="C7"><v>7</v></c><c><v>8</v></c></row>)";
    std::string error;
    auto reader = Open(book.Zip(), error);
    ASSERT_TRUE(reader) << error;
    TSheetRows rows;
    ASSERT_TRUE(reader->ReadSheet(0, rows, error)) << error;
    // Traced through the rows. In row 4, the "T" of the ISO date becomes a space, _x000D_ becomes
    // a carriage return, and _x005F_ escapes an underscore so "_x0041_" stays literal. The two
    // surrogate escapes join into one four-byte UTF-8 character. The unnumbered row after row 4
    // becomes row 5 with cells A and B, the missing row 6 comes out empty, and the cell after C7
    // lands in D7.
    const TSheetRows expected = {
        {"alpha", "Zürich", "in", "rich "},
        {"1.5", "-3", "True", "False"},
        {"2", "ab", "True", ""},
        {"2024-01-31 13:45:30", "2024-01-31", "a\rb_x0041_", "\xF0\x9F\x98\x80"},
        {"5", "6", "", ""},
        {"", "", "", ""},
        {"", "", "7", "8"},
    };
    EXPECT_EQ(rows, expected);
}

TEST_F(XlsxSheetReaderTest, NumberFormatsMakeDatesOnEitherDateSystem) {
    TBook book;
    // Cell s values index cellXfs: 1 uses format 14, 2 uses the custom format 164, 3 uses 22, and
    // 4 uses 21. Entry 5 has no numFmtId and takes format 22 from cellStyleXfs entry 1 through
    // xfId; entry 6 uses format 2.
    book.styles =
        R"(<numFmts count="1"><numFmt numFmtId="164" formatCode="yyyy\-mm\-dd"/></numFmts>)"
        R"(<cellStyleXfs><xf numFmtId="0"/><xf numFmtId="22"/></cellStyleXfs>)"
        R"(<cellXfs><xf numFmtId="0" xfId="0"/><xf numFmtId="14" xfId="0"/>)"
        R"(<xf numFmtId="164" xfId="0"/><xf numFmtId="22" xfId="0"/><xf numFmtId="21" xfId="0"/>)"
        R"(<xf xfId="1"/><xf numFmtId="2" xfId="0"/></cellXfs>)";
    // Worked numbers: serial 45322 is 2024-01-31 on the 1900 system, and the fraction 0.5732638889
    // × 86400 ≈ 49530 seconds is 13:45:30. Style 99 is past the last cellXfs entry and -2 is
    // negative, so both stay plain numbers even though H1 has a date style.
    book.sheets[0].sheetData =
        R"(<row r="1"><c r="A1" s="1"><v>45322</v></c><c r="B1" s="2"><v>45322</v></c>)"
        R"(<c r="C1" s="3"><v>45322.5732638889</v></c><c r="D1" s="4"><v>0.5732638889</v></c>)"
        R"(<c r="E1" s="5"><v>45322</v></c><c r="F1" s="6"><v>45322</v></c>)"
        R"(<c r="G1" s="99"><v>45322</v></c><c r="H1" s="1"><v>-2</v></c></row>)";
    const TSheetRows usual = {{"2024-01-31", "2024-01-31", "2024-01-31 13:45:30", "13:45:30",
                               "2024-01-31 00:00:00", "45322", "45322", "-2"}};
    TSheetRows from1904 = usual;
    // On the 1904 system the same serial falls 1462 days later, on 2028-02-01. Times of day, plain
    // numbers and the negative value do not change.
    from1904[0][0] = from1904[0][1] = "2028-02-01";
    from1904[0][2] = "2028-02-01 13:45:30";
    from1904[0][4] = "2028-02-01 00:00:00";
    for (const bool date1904 : {false, true}) {
        book.date1904 = date1904;
        std::string error;
        auto reader = Open(book.Zip(), error);
        ASSERT_TRUE(reader) << error;
        TSheetRows rows;
        ASSERT_TRUE(reader->ReadSheet(0, rows, error)) << error;
        EXPECT_EQ(rows, date1904 ? from1904 : usual);
    }
}

// The sheets are the workbook's list in its order, each read from the part
// its relationship names; chart sheets hold no cells and are left out.
TEST_F(XlsxSheetReaderTest, SheetsAreListedInWorkbookOrderAndReadByTheirRelationship) {
    TBook book;
    const auto cell = [](const char* text) {
        return std::string(R"(<row r="1"><c r="A1" t="inlineStr"><is><t>)") + text +
               "</t></is></c></row>";
    };
    // Relationship ids follow list position: rId10 Second, rId11 Chart, rId12 First, rId13 the
    // unused one written for Lost, rId14 Missing. Lost names rId99, which no relationship has, and
    // Missing names a part that is never written; both sheets are still listed.
    book.sheets = {
        {"Second", "worksheets/sheet2.xml", "xl/worksheets/sheet2.xml", cell("two")},
        {"Chart", "chartsheets/sheet1.xml", "", "", "chartsheet"},
        {"First", "worksheets/sheet1.xml", "xl/worksheets/sheet1.xml", cell("one")},
        {"Lost", "worksheets/sheet1.xml", "", "", "worksheet", "rId99"},
        {"Missing", "worksheets/none.xml", "", ""},
    };
    std::string error;
    auto reader = Open(book.Zip(), error);
    ASSERT_TRUE(reader) << error;
    // The chart sheet drops out of the list, so First moves to index 1, and Lost and Missing move
    // to 2 and 3.
    EXPECT_EQ(reader->SheetNames(),
              (std::vector<std::string>{"Second", "First", "Lost", "Missing"}));
    TSheetRows rows;
    // Sheet 1 is read before sheet 0, so each read must follow the sheet's own relationship
    // whatever the order of calls.
    ASSERT_TRUE(reader->ReadSheet(1, rows, error)) << error;
    EXPECT_EQ(rows, TSheetRows{{"one"}});
    ASSERT_TRUE(reader->ReadSheet(0, rows, error)) << error;
    EXPECT_EQ(rows, TSheetRows{{"two"}});
    for (std::size_t index : {2, 3}) {
        const std::string name = reader->SheetNames()[index];
        // A failed read must leave rows as the last successful read left them (the "two" of sheet
        // 0) and name both the sheet and the file in its message.
        EXPECT_FALSE(reader->ReadSheet(index, rows, error)) << name;
        EXPECT_EQ(error, "The sheet \"" + name + "\" of \"" + Path() + "\" cannot be read.");
        EXPECT_EQ(rows, TSheetRows{{"two"}});
    }
}

// NUL characters never reach a cell text, broken UTF-8 becomes U+FFFD.
TEST_F(XlsxSheetReaderTest, CellTextsAreCleanUtf8) {
    TBook book;
    book.sheets[0].name = "N\xFF";
    // NUL arrives in three forms: the _x0000_ escape, the &#0; reference and a raw byte. All are
    // removed, so C1, which holds only a NUL, becomes an empty text.
    book.sheets[0].sheetData =
        R"(<row r="1"><c r="A1" t="inlineStr"><is><t>al_x0000_pha</t></is></c>)"
        "<c r=\"B1\" t=\"inlineStr\"><is><t>\xA4uro</t></is></c>"
        R"(<c r="C1" t="inlineStr"><is><t>_x0000_</t></is></c>)"
        R"(<c r="D1" t="inlineStr"><is><t>be&#0;ta</t></is></c>)" +
        std::string("<c r=\"E1\" t=\"inlineStr\"><is><t>gam\0ma</t></is></c></row>", 56);
    std::string error;
    auto reader = Open(book.Zip(), error);
    ASSERT_TRUE(reader) << error;
    EXPECT_EQ(reader->SheetNames(), std::vector<std::string>{"N\xEF\xBF\xBD"});
    TSheetRows rows;
    ASSERT_TRUE(reader->ReadSheet(0, rows, error)) << error;
    EXPECT_EQ(rows, (TSheetRows{{"alpha", "\xEF\xBF\xBDuro", "", "beta", "gamma"}}));
}

TEST_F(XlsxSheetReaderTest, DamagedPartsGiveAMessage) {
    // '#' marks where the file path goes; it is replaced in each case once Path() is known.
    const std::string damaged = "The file \"#\" is damaged or not a valid \".xlsx\" spreadsheet.";
    const std::string unreadable = "The sheet \"S\" of \"#\" cannot be read.";
    struct TCase {
        const char* what;
        TBook book;
        std::string message;  // of the open, else of reading the sheet
        bool atOpen;
    };
    std::vector<TCase> cases;
    TBook noWorkbook;
    noWorkbook.rootTarget = "xl/none.xml";
    cases.push_back({"no workbook part", noWorkbook, damaged, true});
    TBook cutStrings;
    // Shared strings are parsed when the workbook opens, so this damage shows at the open rather
    // than at ReadSheet.
    cutStrings.sharedStrings = "<si><t a=\"b&quot;";
    cases.push_back({"shared strings cut in an attribute", cutStrings, damaged, true});
    // Sheet data is parsed only by ReadSheet. Each of these fails the read while the open still
    // succeeds: a cut-off attribute, row 0 in A0, column XFE one past XFD, row 0, and row 1048577
    // one past 1048576.
    for (const char* data :
         {R"(<row r="1"><c r="A1" a="b&quot;)", R"(<row r="1"><c r="A0"><v>1</v></c></row>)",
          R"(<row r="1"><c r="XFE1"><v>1</v></c></row>)", R"(<row r="0"><c><v>1</v></c></row>)",
          R"(<row r="1048577"><c><v>1</v></c></row>)"}) {
        TBook book;
        book.sheets[0].sheetData = data;
        cases.push_back({data, book, unreadable, false});
    }
    for (TCase& c : cases) {
        SCOPED_TRACE(c.what);
        c.message.replace(c.message.find('#'), 1, Path());
        std::string error;
        auto reader = Open(c.book.Zip(), error);
        if (c.atOpen) {
            EXPECT_FALSE(reader);
            EXPECT_EQ(error, c.message);
            continue;
        }
        ASSERT_TRUE(reader) << error;
        TSheetRows rows;
        EXPECT_FALSE(reader->ReadSheet(0, rows, error));
        EXPECT_EQ(error, c.message);
    }
}

// A character reference beyond U+10FFFF (which stops some XML parsers with
// an assertion) is no reason to fail, and gives no broken UTF-8.
TEST_F(XlsxSheetReaderTest, CharacterReferencesBeyondUnicodeAreHarmless) {
    TBook book;
    // Both the name and the cell use a reference (hex in one, decimal in the other) to 0x110000,
    // the first value past the Unicode range.
    book.sheets[0].name = "a&#x110000;b";
    book.sheets[0].sheetData =
        R"(<row r="1"><c r="A1" t="inlineStr"><is><t>x&#1114112;y</t></is></c></row>)";
    std::string error;
    auto reader = Open(book.Zip(), error);
    // Either outcome passes: a damaged-file message at the open, or texts that CleanCellText
    // leaves unchanged.
    if (!reader) {
        EXPECT_EQ(error,
                  "The file \"" + Path() + "\" is damaged or not a valid \".xlsx\" spreadsheet.");
        return;
    }
    ASSERT_EQ(reader->SheetNames().size(), 1u);
    EXPECT_EQ(CleanCellText(reader->SheetNames()[0]), reader->SheetNames()[0]);
    TSheetRows rows;
    // A failed read is accepted only if it comes with a non-empty message.
    if (reader->ReadSheet(0, rows, error)) {
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ(CleanCellText(rows[0][0]), rows[0][0]);
    } else {
        EXPECT_FALSE(error.empty());
    }
}

TEST(XlsxPackage, TargetsResolveToPartNames) {
    struct TCase {
        const char* source;
        const char* target;
        const char* part;
    };
    // An empty source resolves from the package root, and a leading slash also starts at the root.
    // ".." past the root stops there, and "." segments and the empty segment from "//" are
    // dropped.
    const TCase cases[] = {
        {"", "xl/workbook.xml", "xl/workbook.xml"},
        {"", "/xl/workbook.xml", "xl/workbook.xml"},
        {"xl/workbook.xml", "worksheets/sheet1.xml", "xl/worksheets/sheet1.xml"},
        {"xl/workbook.xml", "/xl/worksheets/sheet1.xml", "xl/worksheets/sheet1.xml"},
        {"xl/workbook.xml", "../docProps/app.xml", "docProps/app.xml"},
        {"xl/workbook.xml", "./a/./b/../c.xml", "xl/a/c.xml"},
        {"xl/workbook.xml", "../../../x.xml", "x.xml"},
        {"xl/worksheets/sheet1.xml", "../drawings//d1.xml", "xl/drawings/d1.xml"},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(ResolvePartName(c.source, c.target), c.part) << c.source << " + " << c.target;
    // The kind is the last segment of the type URI under either the transitional or the strict
    // namespace. A different last word, or a bare "worksheet" with no namespace, does not match.
    EXPECT_TRUE(IsRelationshipKind(
        "http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet",
        "worksheet"));
    EXPECT_TRUE(IsRelationshipKind(
        "http://purl.oclc.org/ooxml/officeDocument/relationships/worksheet", "worksheet"));
    EXPECT_FALSE(IsRelationshipKind(
        "http://schemas.openxmlformats.org/officeDocument/2006/relationships/chartsheet",
        "worksheet"));
    EXPECT_FALSE(IsRelationshipKind("worksheet", "worksheet"));
}

}  // namespace
}  // namespace qv
