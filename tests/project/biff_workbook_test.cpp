/*
 * Builds BIFF8 workbook streams byte by byte and checks what ReadBiffWorkbook gets from them. Each
 * record is a 16-bit type, a 16-bit length and its data, all little-endian. Workbook joins a
 * globals part, holding cell formats and sheet entries, to one sheet part whose start the sheet
 * entry gives. FormatNumberCell turns number cells into text, using the date format of the cell's
 * format index and the workbook's date origin.
 */
#include "project/biff_workbook.h"

#include <cstdint>
#include <cstring>

#include <gtest/gtest.h>

namespace qv {
namespace {

// Writes the low byte first.
std::string U16(std::uint16_t v) {
    return {static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)};
}
std::string U32(std::uint32_t v) {
    return U16(static_cast<std::uint16_t>(v & 0xFFFF)) + U16(static_cast<std::uint16_t>(v >> 16));
}
std::string Record(std::uint16_t type, const std::string& data) {
    // The length field is the data size, which lets a reader skip records it does not use.
    return U16(type) + U16(static_cast<std::uint16_t>(data.size())) + data;
}
std::string Bof(std::uint16_t version = 0x0600, std::uint16_t kind = 0x0005) {
    return Record(0x0809, U16(version) + U16(kind) + std::string(12, '\0'));
}
std::string Eof() {
    return Record(0x000A, "");
}
std::string Double(double x) {
    // memcpy copies the double's bit pattern, which is then written out low byte first.
    std::uint64_t bits = 0;
    std::memcpy(&bits, &x, sizeof bits);
    std::string s;
    for (int i = 0; i < 8; ++i) s += static_cast<char>((bits >> (8 * i)) & 0xFF);
    return s;
}
// A FORMULA record with its 8 result bytes and a one-token formula.
std::string Formula(std::uint16_t row, std::uint16_t col, std::uint16_t xf,
                    const std::string& result) {
    // The length word 1 is followed by the formula's single token byte.
    return Record(0x0006, U16(row) + U16(col) + U16(xf) + result + U16(0) + U32(0) + U16(1) +
                              std::string(1, '\x1E'));
}
std::string Special(std::uint8_t kind, std::uint8_t value = 0) {
    // Eight result bytes for a result that is not a number: the kind goes in the first byte, its
    // value in the third and 0xFF in the last two.
    return std::string{static_cast<char>(kind), 0, static_cast<char>(value), 0, 0, 0} +
           std::string("\xFF\xFF", 2);
}
// BIFF8 strings: Latin-1 bytes, or UTF-16 when `wide`.
std::string Chars(const std::string& latin1) {
    return std::string(1, '\0') + latin1;
}
std::string WideChars(const std::u16string& text) {
    // Flag byte 1 marks UTF-16; Chars writes 0 for single-byte text.
    std::string s(1, '\x01');
    for (char16_t c : text) s += U16(static_cast<std::uint16_t>(c));
    return s;
}

// Globals with two cell formats (General; a custom date code), a worksheet
// with every kind of result, and a chart sheet that is skipped.
std::string Workbook(bool date1904 = false) {
    const std::u16string sheetName = u"Übersicht";
    std::string sheet;
    sheet += Bof(0x0600, 0x0010);
    sheet += Formula(0, 0, 0, Double(2.5));
    // Format index 1 selects the second format record, code 164 "yyyy-mm-dd", so serial 45322
    // reads as 2024-01-31.
    sheet += Formula(1, 0, 1, Double(45322));
    sheet += Formula(2, 0, 0, Special(0));
    // A text result's characters come in the record right after its formula, here "ab" for row 2.
    sheet += Record(0x0207, U16(2) + Chars("ab"));
    sheet += Formula(3, 0, 0, Special(1, 1));
    sheet += Formula(4, 0, 0, Special(2, 7));                               // #DIV/0!
    sheet += Formula(5, 0, 0, Special(3));                                  // empty text
    sheet += Record(0x0205, U16(6) + U16(1) + U16(0) + std::string{0, 0});  // FALSE
    sheet += Record(0x0205, U16(7) + U16(1) + U16(0) + std::string{7, 1});  // #DIV/0!
    sheet += Bof(0x0600, 0x0020);  // an embedded chart: its records are not cells
    sheet += Formula(9, 9, 0, Double(99));
    sheet += Eof();
    // After the chart's EOF, records are cells of the sheet again.
    sheet += Formula(8, 2, 0, Special(0));
    sheet += Record(0x0207, U16(2) + WideChars(u"é€"));
    sheet += Eof();

    std::string globals = Bof(0x0600, 0x0005);
    if (date1904) globals += Record(0x0022, U16(1));
    globals += Record(0x041E, U16(164) + U16(10) + Chars("yyyy-mm-dd"));
    globals += Record(0x00E0, U16(0) + U16(0) + std::string(16, '\0'));
    globals += Record(0x00E0, U16(0) + U16(164) + std::string(16, '\0'));
    // The length byte counts characters, not bytes: "Übersicht" has 9 UTF-16 units, written as 1
    // flag byte plus 18 bytes.
    const std::string boundSheet = Record(
        0x0085, U32(0) + std::string{0, 0} + std::string(1, static_cast<char>(sheetName.size())) +
                    WideChars(sheetName));
    const std::string chartSheet =
        Record(0x0085, U32(0) + std::string{0, 2} + std::string(1, 5) + Chars("Chart"));
    // The sheet begins right after the globals, so its offset is the size of everything before it,
    // the final EOF included.
    const std::size_t sheetOffset =
        globals.size() + boundSheet.size() + chartSheet.size() + Eof().size();
    std::string withOffset = boundSheet;
    // Bytes 0 to 3 are the record's type and length, so the 32-bit offset placeholder sits at
    // bytes 4 to 7.
    withOffset.replace(4, 4, U32(static_cast<std::uint32_t>(sheetOffset)));
    globals += withOffset + chartSheet + Eof();
    return globals + sheet;
}

TEST(BiffWorkbook, ReadsFormulaResultsAndBooleans) {
    TBiffWorkbook workbook;
    ASSERT_TRUE(ReadBiffWorkbook(Workbook(), workbook));
    EXPECT_FALSE(workbook.encrypted);
    ASSERT_EQ(workbook.sheets.size(), 1u);
    const auto sheet = workbook.sheets.find("Übersicht");
    ASSERT_NE(sheet, workbook.sheets.end());

    std::vector<std::string> texts;
    for (const TBiffCell& cell : sheet->second) {
        const std::string place = std::to_string(cell.row) + "," + std::to_string(cell.col) + ":";
        texts.push_back(place + (cell.isNumber
                                     ? FormatNumberCell(cell.number, workbook.DateFormatOf(cell.xf),
                                                        workbook.origin)
                                     : cell.text));
    }
    // Errors and empty text come out as empty cells, and booleans as True and False.
    const std::vector<std::string> expected = {"0,0:2.5",   "1,0:2024-01-31", "2,0:ab",
                                               "3,0:True",  "4,0:",           "5,0:",
                                               "6,1:False", "7,1:",           "8,2:é€"};
    EXPECT_EQ(texts, expected);
}

TEST(BiffWorkbook, The1904DateSystemMovesDates) {
    TBiffWorkbook workbook;
    ASSERT_TRUE(ReadBiffWorkbook(Workbook(true), workbook));
    const TBiffCell& date = workbook.sheets.begin()->second.at(1);
    // Under the 1904 system the same serial falls four years and a day later than 2024-01-31.
    EXPECT_EQ(FormatNumberCell(date.number, workbook.DateFormatOf(date.xf), workbook.origin),
              "2028-02-01");
}

TEST(BiffWorkbook, RefusesEncryptedAndCutStreams) {
    const std::string whole = Workbook();
    struct TCase {
        const char* what;
        std::string stream;
        bool encrypted;
    };
    // Eof is four bytes, so dropping four removes the sheet's last EOF exactly, while dropping
    // seven also cuts into the record before it.
    const TCase cases[] = {
        {"empty", "", false},
        {"no BOF first", Eof() + whole, false},
        {"encrypted", Bof() + Record(0x002F, std::string(54, '\0')) + Eof(), true},
        {"cut inside a record", whole.substr(0, whole.size() - 7), false},
        {"cut before the sheet ends", whole.substr(0, whole.size() - 4), false},
        {"cut in the globals", whole.substr(0, 30), false},
    };
    for (const TCase& c : cases) {
        TBiffWorkbook workbook;
        EXPECT_FALSE(ReadBiffWorkbook(c.stream, workbook)) << c.what;
        // Only the "encrypted" case sets the flag, and no case leaves any sheet behind.
        EXPECT_EQ(workbook.encrypted, c.encrypted) << c.what;
        EXPECT_TRUE(workbook.sheets.empty()) << c.what;
    }
    // Older BIFF versions are left to freexl alone.
    TBiffWorkbook old;
    // A version below 0x0600 is accepted but yields no sheets.
    EXPECT_TRUE(ReadBiffWorkbook(Bof(0x0500) + Eof(), old));
    EXPECT_TRUE(old.sheets.empty());
}

}  // namespace
}  // namespace qv
