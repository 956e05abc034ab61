/*
 * Builds BIFF8 and BIFF5 workbook streams byte by byte and checks what ReadBiffWorkbook makes of
 * them. Small helpers write little-endian integers, records (type, 16-bit length, data), BOF/EOF
 * pairs and cells. WithSheet, Workbook and Biff5Workbook assemble a globals substream whose
 * BOUNDSHEET records carry the byte offset of a worksheet substream appended after the globals'
 * EOF. The tests compare each cell's row, column and CellText in record order. They also check
 * that encrypted, cut, over-long or shared-substream input makes the read fail and leaves no
 * sheets.
 */
#include "project/import/biff_workbook.h"

#include <cstdint>
#include <cstring>

#include <gtest/gtest.h>

namespace qv {
namespace {

// Writes the low byte first, so U16(0x0809) gives the bytes 09 08; every integer in these streams
// is little-endian.
std::string U16(std::uint16_t v) {
    return {static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)};
}
std::string U32(std::uint32_t v) {
    // Low half first: U32(0x00010002) gives 02 00 01 00.
    return U16(static_cast<std::uint16_t>(v & 0xFFFF)) + U16(static_cast<std::uint16_t>(v >> 16));
}
std::string Record(std::uint16_t type, const std::string& data) {
    // The length is cut to 16 bits, so data must stay under 65536 bytes for the header to match
    // it.
    return U16(type) + U16(static_cast<std::uint16_t>(data.size())) + data;
}
std::string Bof(std::uint16_t version = 0x0600, std::uint16_t kind = 0x0005) {
    // The data holds the version, the substream kind and 12 zero bytes, so a BOF is 20 bytes in
    // all.
    return Record(0x0809, U16(version) + U16(kind) + std::string(12, '\0'));
}
std::string Eof() {
    return Record(0x000A, "");
}
std::string Double(double x) {
    std::uint64_t bits = 0;
    // memcpy takes the IEEE bits of x without breaking aliasing rules. The loop then writes them
    // lowest byte first, as a NUMBER or FORMULA result is stored.
    std::memcpy(&bits, &x, sizeof bits);
    std::string s;
    for (int i = 0; i < 8; ++i) s += static_cast<char>((bits >> (8 * i)) & 0xFF);
    return s;
}
// A FORMULA record with its 8 result bytes and a one-token formula.
std::string Formula(std::uint16_t row, std::uint16_t col, std::uint16_t xf,
                    const std::string& result) {
    // The 8 result bytes are followed by a 16-bit flag word, 4 more zero bytes, a token length of
    // 1 and the single token byte.
    return Record(0x0006, U16(row) + U16(col) + U16(xf) + result + U16(0) + U32(0) + U16(1) +
                              std::string(1, '\x1E'));
}
std::string Special(std::uint8_t kind, std::uint8_t value = 0) {
    // The 0xFFFF in the last two bytes marks the result as no number. As the tests show, the first
    // byte picks the kind: 0 is text held by the next STRING record, 1 a boolean in `value`, 2 an
    // error code in `value`, and 3 empty text.
    return std::string{static_cast<char>(kind), 0, static_cast<char>(value), 0, 0, 0} +
           std::string("\xFF\xFF", 2);
}
// BIFF8 strings: Latin-1 bytes, or UTF-16 when `wide`.
std::string Chars(const std::string& latin1) {
    // The leading option byte 0 means one byte per character. The character count is not included,
    // so callers put it in front.
    return std::string(1, '\0') + latin1;
}
std::string WideChars(const std::u16string& text) {
    // Option byte 1 means two bytes per character, each written low byte first.
    std::string s(1, '\x01');
    for (char16_t c : text) s += U16(static_cast<std::uint16_t>(c));
    return s;
}

std::string Cell(std::uint16_t row, std::uint16_t col, std::uint16_t xf) {
    // The row, column and XF index that open every cell record.
    return U16(row) + U16(col) + U16(xf);
}
std::uint32_t RkInt(std::int32_t v) {
    // Bit 1 marks an integer RK held in the upper 30 bits: RkInt(7) is 7<<2|2 = 30. ORing in bit 0
    // divides by 100, so the -150 cell below reads -1.5.
    return (static_cast<std::uint32_t>(v) << 2) | 0x02;
}

// Globals (BOF, `records`, one BOUNDSHEET, EOF) and the worksheet `sheet`.
std::string WithSheet(const std::string& records, const std::string& name,
                      const std::string& sheet) {
    const std::string head = Bof() + records;
    // The record holds the substream offset, the visibility and type bytes (0, 0: a visible
    // worksheet), an 8-bit name length and the name.
    const auto boundSheet = [&](std::size_t offset) {
        return Record(0x0085, U32(static_cast<std::uint32_t>(offset)) + std::string{0, 0} +
                                  std::string(1, static_cast<char>(name.size())) + Chars(name));
    };
    // The record's size does not depend on the offset value, so boundSheet(0) can measure it. The
    // worksheet then starts right after the globals' EOF.
    const std::size_t offset = head.size() + boundSheet(0).size() + Eof().size();
    return head + boundSheet(offset) + Eof() + sheet;
}

// Globals with two cell formats (General; a custom date code), shared
// strings whose second string runs on in a CONTINUE record (switching from
// one-byte to two-byte characters there), a worksheet with every kind of
// cell, and a chart sheet that is skipped.
std::string Workbook(bool date1904 = false) {
    const std::u16string sheetName = u"Übersicht";
    std::string sheet;
    // Kind 0x0010 opens a worksheet substream, while 0x0005 opens the globals.
    sheet += Bof(0x0600, 0x0010);
    sheet += Record(0x0203, Cell(10, 0, 0) + Double(-0.25));            // NUMBER
    // XF 1 carries the custom date format, so serial 45322 reads as 2024-01-31 in the 1900 date
    // system.
    sheet += Record(0x027E, Cell(10, 1, 1) + U32(RkInt(45322)));        // RK, a date
    sheet += Record(0x027E, Cell(10, 2, 0) + U32(RkInt(-150) | 0x01));  // RK / 100
    // The record holds row 11 and first column 0, then two pairs of XF index and RK value, then
    // last column 1. This gives the cells 11,0 = 7 and 11,1 = 8.
    sheet += Record(0x00BD, U16(11) + U16(0) + U16(0) + U32(RkInt(7)) + U16(0) + U32(RkInt(8)) +
                                U16(1));               // MULRK
    sheet += Record(0x00FD, Cell(12, 0, 0) + U32(0));  // LABELSST
    sheet += Record(0x00FD, Cell(12, 1, 0) + U32(1));
    // Index 9 lies past the two shared strings, and the expected text for 12,2 is empty rather
    // than a failed read.
    sheet += Record(0x00FD, Cell(12, 2, 0) + U32(9));                 // no such string: empty
    // A 16-bit count of 3, followed by the option byte and the characters.
    sheet += Record(0x0204, Cell(13, 0, 0) + U16(3) + Chars("lab"));  // LABEL
    sheet += Formula(0, 0, 0, Double(2.5));
    sheet += Formula(1, 0, 1, Double(45322));
    // The STRING record that comes right after supplies this formula's text "ab".
    sheet += Formula(2, 0, 0, Special(0));
    sheet += Record(0x0207, U16(2) + Chars("ab"));
    sheet += Formula(3, 0, 0, Special(1, 1));
    sheet += Formula(4, 0, 0, Special(2, 7));                               // #DIV/0!
    sheet += Formula(5, 0, 0, Special(3));                                  // empty text
    // After the cell come a value byte and a flag byte. Flag 0 makes value 0 the boolean FALSE, so
    // row 6 column 1 reads "False".
    sheet += Record(0x0205, U16(6) + U16(1) + U16(0) + std::string{0, 0});  // FALSE
    // Flag 1 makes value 7 an error code, and errors are expected to give empty text.
    sheet += Record(0x0205, U16(7) + U16(1) + U16(0) + std::string{7, 1});  // #DIV/0!
    // Everything up to the matching EOF belongs to the chart, so the formula at 9,9 never appears
    // among the cells. The worksheet's cells go on after that EOF.
    sheet += Bof(0x0600, 0x0020);  // an embedded chart: its records are not cells
    sheet += Formula(9, 9, 0, Double(99));
    sheet += Eof();
    sheet += Formula(8, 2, 0, Special(0));
    // A STRING in two-byte characters, answering the formula at 8,2 that follows the chart.
    sheet += Record(0x0207, U16(2) + WideChars(u"é€"));
    sheet += Eof();

    std::string globals = Bof(0x0600, 0x0005);
    // The 1904 date system record. With it the same serial 45322 reads 1462 days later, as
    // 2028-02-01.
    if (date1904) globals += Record(0x0022, U16(1));
    // A FORMAT record that gives the format index 164 its code text; XF 1 below refers to it.
    globals += Record(0x041E, U16(164) + U16(10) + Chars("yyyy-mm-dd"));
    // BIFF8 XF records with format 0 (General) and then format 164, each padded with 16 zero
    // bytes.
    globals += Record(0x00E0, U16(0) + U16(0) + std::string(16, '\0'));
    globals += Record(0x00E0, U16(0) + U16(164) + std::string(16, '\0'));
    // "alpha" and "Zürich €": "Zür" in this record, "ich €" in UTF-16 in the next.
    globals += Record(0x00FC, U32(2) + U32(2) + U16(5) + Chars("alpha") + U16(8) + Chars("Z\xFCr"));
    // The CONTINUE data opens with its own option byte, here 1. So the last 5 of the 8 declared
    // characters are read as UTF-16, while "Zür" took one byte each.
    globals += Record(0x003C, WideChars(u"ich €"));
    // The name is stored in UTF-16, so the reader must convert Ü to give the UTF-8 "Übersicht" the
    // test expects.
    const std::string boundSheet = Record(
        0x0085, U32(0) + std::string{0, 0} + std::string(1, static_cast<char>(sheetName.size())) +
                    WideChars(sheetName));
    // Type byte 2 marks a chart sheet. The test expects it to give no sheet, so its offset is left
    // at 0.
    const std::string chartSheet =
        Record(0x0085, U32(0) + std::string{0, 2} + std::string(1, 5) + Chars("Chart"));
    // The worksheet starts after the globals built so far, both sheet records and the EOF.
    const std::size_t sheetOffset =
        globals.size() + boundSheet.size() + chartSheet.size() + Eof().size();
    std::string withOffset = boundSheet;
    // Bytes 4 to 7 are the first data bytes after the 4-byte record header. The offset field is
    // overwritten there once all sizes are known.
    withOffset.replace(4, 4, U32(static_cast<std::uint32_t>(sheetOffset)));
    globals += withOffset + chartSheet + Eof();
    return globals + sheet;
}

TEST(BiffWorkbook, ReadsEveryKindOfCell) {
    TBiffWorkbook workbook;
    ASSERT_TRUE(ReadBiffWorkbook(Workbook(), workbook));
    EXPECT_FALSE(workbook.encrypted);
    ASSERT_EQ(workbook.sheets.size(), 1u);
    const TBiffSheet& sheet = workbook.sheets[0];
    EXPECT_EQ(sheet.name, "Übersicht");
    EXPECT_FALSE(sheet.tooLarge);

    std::vector<std::string> texts;
    for (const TBiffCell& cell : sheet.cells)
        texts.push_back(std::to_string(cell.row) + "," + std::to_string(cell.col) + ":" +
                        workbook.CellText(cell));
    // The texts follow record order, not row order, and MULRK yields two cells. Booleans read
    // "True"/"False" and errors read as empty text.
    const std::vector<std::string> expected = {"10,0:-0.25",     "10,1:2024-01-31",
                                               "10,2:-1.5",      "11,0:7",
                                               "11,1:8",         "12,0:alpha",
                                               "12,1:Zürich €",  "12,2:",
                                               "13,0:lab",       "0,0:2.5",
                                               "1,0:2024-01-31", "2,0:ab",
                                               "3,0:True",       "4,0:",
                                               "5,0:",           "6,1:False",
                                               "7,1:",           "8,2:é€"};
    EXPECT_EQ(texts, expected);
}

TEST(BiffWorkbook, The1904DateSystemMovesDates) {
    TBiffWorkbook workbook;
    ASSERT_TRUE(ReadBiffWorkbook(Workbook(true), workbook));
    // Cell 1 is the RK date at 10,1, which the 1904 system moves 1462 days later.
    EXPECT_EQ(workbook.CellText(workbook.sheets.at(0).cells.at(1)), "2028-02-01");
}

TEST(BiffWorkbook, RefusesEncryptedAndCutStreams) {
    const std::string whole = Workbook();
    struct TCase {
        const char* what;
        std::string stream;
        bool encrypted;
    };
    // The 0x002F record sets encrypted even though the read fails. The stream ends with an 11-byte
    // STRING record and the 4-byte EOF, so dropping 7 bytes cuts 3 bytes out of the STRING, while
    // dropping 4 removes only the worksheet's last EOF. The 20-byte BOF is followed by a 19-byte
    // FORMAT record, so 30 bytes end inside that record.
    const TCase cases[] = {
        {"empty", "", false},
        {"no BOF first", Eof() + whole, false},
        {"encrypted", Bof() + Record(0x002F, std::string(54, '\0')) + Eof(), true},
        {"cut inside a record", whole.substr(0, whole.size() - 7), false},
        {"cut before the sheet ends", whole.substr(0, whole.size() - 4), false},
        {"cut in the globals", whole.substr(0, 30), false},
    };
    // A fresh workbook for each case, so `encrypted` and `sheets` show only what that read left.
    for (const TCase& c : cases) {
        TBiffWorkbook workbook;
        EXPECT_FALSE(ReadBiffWorkbook(c.stream, workbook)) << c.what;
        EXPECT_EQ(workbook.encrypted, c.encrypted) << c.what;
        EXPECT_TRUE(workbook.sheets.empty()) << c.what;
    }
    // A text cut by the end of its record, and shared strings that run past
    // the last CONTINUE record.
    TBiffWorkbook workbook;
    // The LABEL declares 9 characters but holds only 5.
    const std::string cutLabel = Record(0x0204, Cell(0, 0, 0) + U16(9) + Chars("short"));
    EXPECT_FALSE(
        ReadBiffWorkbook(WithSheet("", "S", Bof(0x0600, 0x10) + cutLabel + Eof()), workbook));
    // One shared string declared 10 characters long, with 3 present and no CONTINUE after it.
    const std::string cutShared = Record(0x00FC, U32(1) + U32(1) + U16(10) + Chars("abc"));
    EXPECT_FALSE(ReadBiffWorkbook(WithSheet(cutShared, "S", Bof(0x0600, 0x10) + Eof()), workbook));
    // The same workbook object, after two failed reads, still reads a valid stream with an empty
    // sheet.
    EXPECT_TRUE(ReadBiffWorkbook(WithSheet("", "S", Bof(0x0600, 0x10) + Eof()), workbook));
    // BIFF5 and BIFF7 streams are read, the BOF versions of BIFF2 to BIFF4 not.
    EXPECT_TRUE(ReadBiffWorkbook(Bof(0x0500) + Eof(), workbook));
    // 0x0700 is refused just like the older versions.
    for (const std::uint16_t version : {0x0200, 0x0300, 0x0400, 0x0700})
        EXPECT_FALSE(ReadBiffWorkbook(Bof(version) + Eof(), workbook)) << version;
}

// Two sheets that name one substream would read its cells twice, as often
// as a damaged file repeats them.
TEST(BiffWorkbook, RefusesSheetsThatShareASubstream) {
    // One worksheet substream holding a single NUMBER cell; the stream appends it twice.
    const std::string sheet = Bof(0x0600, 0x10) + Record(0x0203, Cell(0, 0, 0) + Double(1)) + Eof();
    const auto boundSheet = [](std::size_t offset, const std::string& name) {
        return Record(0x0085, U32(static_cast<std::uint32_t>(offset)) + std::string{0, 0} +
                                  std::string(1, static_cast<char>(name.size())) + Chars(name));
    };
    // The records for "A" and "B" have the same size, so twice the size of "A" measures both.
    // `first` is then the offset of the first copy.
    const std::size_t first = Bof().size() + 2 * boundSheet(0, "A").size() + Eof().size();
    const auto stream = [&](std::size_t second) {
        return Bof() + boundSheet(first, "A") + boundSheet(second, "B") + Eof() + sheet + sheet;
    };
    TBiffWorkbook workbook;
    // B points at the second copy, so each sheet reads its own substream.
    ASSERT_TRUE(ReadBiffWorkbook(stream(first + sheet.size()), workbook));
    EXPECT_EQ(workbook.sheets.size(), 2u);
    // Both sheets point at the first copy, and the read fails.
    EXPECT_FALSE(ReadBiffWorkbook(stream(first), workbook));
}

// BIFF5/BIFF7 ("Book" streams, 1993-1997): texts are bytes in the
// workbook's code page, with 8-bit lengths in BOUNDSHEET and FORMAT.
std::string Biff5Text(const std::string& bytes) {
    // There is no option byte: a BIFF5 text is raw code-page bytes behind a 16-bit length.
    return U16(static_cast<std::uint16_t>(bytes.size())) + bytes;
}

std::string Biff5Workbook(std::uint16_t codePage, const std::string& sheetRecords,
                          const std::string& globalRecords = "") {
    // Version 0x0500, with the same worksheet and globals kinds as BIFF8.
    std::string sheet = Bof(0x0500, 0x0010) + sheetRecords + Eof();
    // The 0x0042 record gives the code page that every text below is decoded with.
    std::string globals = Bof(0x0500, 0x0005) + Record(0x0042, U16(codePage)) + globalRecords;
    // The format text's length is a single byte here, unlike the 16-bit count and option byte of
    // BIFF8.
    globals += Record(0x041E, U16(164) + std::string(1, 10) + "yyyy-mm-dd");  // FORMAT
    // BIFF5 XF data is 16 bytes, 4 fewer than the BIFF8 ones in Workbook.
    globals += Record(0x00E0, U16(0) + U16(0) + std::string(12, '\0'));       // XF 0: General
    globals += Record(0x00E0, U16(0) + U16(164) + std::string(12, '\0'));     // XF 1: a date
    // The name follows its 8-bit length directly, with no option byte.
    const auto boundSheet = [](std::uint32_t offset, char type, const std::string& name) {
        return Record(0x0085, U32(offset) + std::string{0, type} +
                                  std::string(1, static_cast<char>(name.size())) + name);
    };
    const std::string name =
        "\xDC"
        "bersicht";  // "Übersicht" in Windows-1252
    // As in WithSheet, placeholder offsets measure the records, since their sizes do not depend on
    // the offsets.
    const std::uint32_t offset =
        static_cast<std::uint32_t>(globals.size() + boundSheet(0, 0, name).size() +
                                   boundSheet(0, 2, "Chart").size() + Eof().size());
    return globals + boundSheet(offset, 0, name) + boundSheet(0, 2, "Chart") + Eof() + sheet;
}

TEST(BiffWorkbook, ReadsEveryKindOfCellOfABiff5Workbook) {
    std::string sheet;
    sheet += Record(0x0203, Cell(0, 0, 0) + Double(-0.25));      // NUMBER
    sheet += Record(0x027E, Cell(0, 1, 1) + U32(RkInt(45322)));  // RK, a date
    sheet += Record(0x00BD, U16(1) + U16(0) + U16(0) + U32(RkInt(7)) + U16(0) + U32(RkInt(8)) +
                                U16(1));                           // MULRK
    sheet += Record(0x0204, Cell(2, 0, 0) + Biff5Text("5 \x80"));  // LABEL, "5 €"
    // The text is followed by a run count byte of 1 and two zero bytes. The formatting run does
    // not show up in the expected "café".
    sheet += Record(0x00D6, Cell(2, 1, 0) + Biff5Text("caf\xE9") + std::string(1, 1) +
                                std::string(2, '\0'));  // RSTRING, one run
    sheet += Formula(3, 0, 0, Double(2.5));
    // Special(0) takes its text from the next STRING record, here a BIFF5 text with a 16-bit
    // length.
    sheet += Formula(3, 1, 0, Special(0));
    sheet += Record(0x0207, Biff5Text("na\xEFve"));  // its STRING
    sheet += Formula(3, 2, 0, Special(1, 1));
    sheet += Formula(3, 3, 0, Special(2, 7));                    // #DIV/0!
    sheet += Record(0x0205, Cell(4, 0, 0) + std::string{0, 0});  // BOOLERR: FALSE
    // An empty LABEL reads as empty text, not as a failure.
    sheet += Record(0x0204, Cell(4, 1, 0) + Biff5Text(""));
    TBiffWorkbook workbook;
    ASSERT_TRUE(ReadBiffWorkbook(Biff5Workbook(1252, sheet), workbook));
    ASSERT_EQ(workbook.sheets.size(), 1u);
    EXPECT_EQ(workbook.sheets[0].name, "Übersicht");
    std::vector<std::string> texts;
    for (const TBiffCell& cell : workbook.sheets[0].cells)
        texts.push_back(std::to_string(cell.row) + "," + std::to_string(cell.col) + ":" +
                        workbook.CellText(cell));
    const std::vector<std::string> expected = {
        "0,0:-0.25", "0,1:2024-01-31", "1,0:7",    "1,1:8", "2,0:5 €",   "2,1:café",
        "3,0:2.5",   "3,1:naïve",      "3,2:True", "3,3:",  "4,0:False", "4,1:"};
    EXPECT_EQ(texts, expected);

    // Another code page, and the 1904 date system.
    const std::string cyrillic = Record(0x0204, Cell(0, 0, 0) + Biff5Text("\xCF\xF0\xE8"));
    // With code page 1251 the bytes decode as Cyrillic.
    ASSERT_TRUE(ReadBiffWorkbook(Biff5Workbook(1251, cyrillic), workbook));
    EXPECT_EQ(workbook.CellText(workbook.sheets.at(0).cells.at(0)), "При");
    const std::string date = Record(0x027E, Cell(0, 0, 1) + U32(RkInt(45322)));
    // The 1904 date record is placed among the globals, before the formats.
    ASSERT_TRUE(ReadBiffWorkbook(Biff5Workbook(1252, date, Record(0x0022, U16(1))), workbook));
    EXPECT_EQ(workbook.CellText(workbook.sheets.at(0).cells.at(0)), "2028-02-01");
}

// A length beyond its record is refused, never read past.
TEST(BiffWorkbook, RefusesBiff5TextsThatRunPastTheirRecord) {
    const std::string cell = Cell(0, 0, 0);
    struct TCase {
        const char* what;
        std::string stream;
    };
    // In each case a declared length exceeds what its record holds. LABEL declares 9 with 5
    // present, RSTRING 0xFFFF with 3, STRING 200 with 3, FORMAT 40 with 3, and BOUNDSHEET 255 with
    // 3. The last header declares 0x2000 data bytes where only the 6 cell bytes and the EOF
    // follow.
    const TCase cases[] = {
        {"LABEL", Biff5Workbook(1252, Record(0x0204, cell + U16(9) + "short"))},
        {"RSTRING", Biff5Workbook(1252, Record(0x00D6, cell + U16(0xFFFF) + "run"))},
        {"STRING",
         Biff5Workbook(1252, Formula(0, 0, 0, Special(0)) + Record(0x0207, U16(200) + "cut"))},
        {"FORMAT", Biff5Workbook(1252, "", Record(0x041E, U16(165) + std::string(1, 40) + "0.0"))},
        {"BOUNDSHEET", Biff5Workbook(1252, "",
                                     Record(0x0085, U32(0) + std::string{0, 0} +
                                                        std::string(1, '\xFF') + "abc"))},
        {"record header", Biff5Workbook(1252, U16(0x0204) + U16(0x2000) + cell)},
    };
    for (const TCase& c : cases) {
        TBiffWorkbook workbook;
        EXPECT_FALSE(ReadBiffWorkbook(c.stream, workbook)) << c.what;
        EXPECT_TRUE(workbook.sheets.empty()) << c.what;
    }
    TBiffWorkbook workbook;
    // A length that matches its 4 bytes is read, so the refusals above come from the lengths
    // alone.
    EXPECT_TRUE(
        ReadBiffWorkbook(Biff5Workbook(1252, Record(0x0204, cell + Biff5Text("fits"))), workbook));
}

}  // namespace
}  // namespace qv
