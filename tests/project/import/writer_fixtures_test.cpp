/*
 * Reads one table through OpenSheetReader from workbooks made by several writers and from one the
 * test builds itself, and compares each with the table read from table.txt. TextTable splits that
 * text into cells, and Biff5Table builds a stream of little-endian records, which
 * test::BuildCompound wraps under the name "Book" before it is written into dir. Every workbook
 * must list the sheets "Notes" and "Data"; Notes holds one cell starting with "made by ", and Data
 * must equal the text table.
 */
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/test_folder.h"

#include "project/import/compound_builder.h"
#include "project/import/sheet_reader.h"
#include "project/import/text_file_reader.h"

// One table written by several programs (tests/data/import/writers/README.md)
// reads the same from each of their files.

namespace qv {
namespace {

const std::string kWriters = std::string(QUORVANE_TEST_DATA) + "/import/writers/";

// Splits each line of table.txt at every ";" and keeps empty cells: "a;;b" gives "a", "", "b", a
// line ending in ";" gets an empty last cell, and a line without ";" gives one cell.
TSheetRows TextTable() {
    TTextFileLines text;
    std::string error;
    EXPECT_TRUE(ReadTextFileLines(kWriters + "table.txt", text, error)) << error;
    TSheetRows rows;
    for (const std::string& line : text.lines) {
        std::vector<std::string> cells;
        std::size_t start = 0;
        for (std::size_t end; (end = line.find(';', start)) != std::string::npos; start = end + 1)
            cells.push_back(line.substr(start, end - start));
        cells.push_back(line.substr(start));
        rows.push_back(cells);
    }
    return rows;
}

// The table as a BIFF5 workbook (the spreadsheet program that made the other
// files no longer writes BIFF5): sheets "Notes" and "Data", dates as RK
// numbers under the built-in date format 14, texts in Windows-1252, booleans
// as BOOLERR, formulas with their stored results.
std::string Biff5Table() {
    // u16 writes the low two bytes of v, low byte first: u16(0x0809) gives the bytes 0x09, 0x08;
    // u32 writes its low half, then its high half.
    const auto u16 = [](unsigned v) {
        return std::string{static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF)};
    };
    const auto u32 = [&](unsigned v) { return u16(v & 0xFFFF) + u16(v >> 16); };
    // Each record is its type, the byte length of its data, and the data.
    const auto record = [&](unsigned type, const std::string& data) {
        return u16(type) + u16(static_cast<unsigned>(data.size())) + data;
    };
    const auto bof = [&](unsigned kind) {
        return record(0x0809, u16(0x0500) + u16(kind) + u32(0));
    };
    const std::string eof = record(0x000A, "");
    const auto cell = [&](unsigned row, unsigned col, unsigned xf = 0) {
        return u16(row) + u16(col) + u16(xf);
    };
    const auto label = [&](unsigned row, unsigned col, const std::string& bytes) {
        return record(0x0204, cell(row, col) + u16(static_cast<unsigned>(bytes.size())) + bytes);
    };
    const auto number = [&](double value) {
        std::string bytes(8, '\0');
        std::memcpy(bytes.data(), &value, 8);
        return bytes;
    };

    const std::string notes = bof(0x10) + label(0, 0, "made by the test") + eof;
    std::string data = bof(0x10);
    const char* titles[] = {"Date", "Value", "Label", "Flag", "Double"};
    for (unsigned col = 0; col < 5; ++col) data += label(0, col, titles[col]);
    const unsigned serials[] = {45322, 45351, 45382, 45412};
    const double values[] = {1.5, -0.25, 20240131, 0.005};
    const char* labels[] = {"alpha", "Z\xFCrich", "5 \x80", "gamma delta"};
    for (unsigned r = 1; r <= 4; ++r) {
        // The serial is shifted left two places with 0x02 in the low bits, so 45322 becomes
        // 181290; the cell uses XF 1, the one given format 14 below.
        data += record(0x027E, cell(r, 0, 1) + u32(serials[r - 1] << 2 | 0x02));  // RK
        data += record(0x0203, cell(r, 1) + number(values[r - 1]));               // NUMBER
        data += label(r, 2, labels[r - 1]);
        // Two data bytes: 1 in rows 1 and 3, 0 in rows 2 and 4, then a 0.
        data += record(0x0205, cell(r, 3) + std::string{r % 2 ? '\1' : '\0', 0});  // BOOLERR
        // The stored result is twice the row's value, so row 1 stores 3 and row 2 stores -0.5;
        // zero bytes follow it.
        data += record(0x0006, cell(r, 4) + number(values[r - 1] * 2) + u16(0) + u32(0) +
                                   u16(0));  // FORMULA, its tokens left out
    }
    data += eof;

    std::string globals = bof(0x05) + record(0x0042, u16(1252));
    globals += record(0x00E0, u16(0) + u16(0) + std::string(12, '\0'));   // XF 0: General
    globals += record(0x00E0, u16(0) + u16(14) + std::string(12, '\0'));  // XF 1: a date
    const auto boundSheet = [&](std::size_t offset, const std::string& name) {
        return record(0x0085, u32(static_cast<unsigned>(offset)) + u16(0) +
                                  std::string(1, static_cast<char>(name.size())) + name);
    };
    // Sheet offsets count from the stream start, after all globals records; boundSheet(0, ...) is
    // as long as the final record because the offset always takes four bytes, so Notes starts at
    // first and Data right after Notes.
    const std::size_t first =
        globals.size() + boundSheet(0, "Notes").size() + boundSheet(0, "Data").size() + eof.size();
    globals += boundSheet(first, "Notes") + boundSheet(first + notes.size(), "Data") + eof;
    return test::BuildCompound("Book", globals + notes + data);
}

class WriterFixturesTest : public TTestFolder {};

TEST_F(WriterFixturesTest, EveryWritersWorkbookReadsAsTheTextTable) {
    const TSheetRows table = TextTable();
    // A title row and four rows, as many as the built workbook holds.
    ASSERT_EQ(table.size(), 5u);
    const std::string biff5 = (dir / "biff5.xls").string();
    WriteFile(biff5, Biff5Table());

    const std::string files[] = {kWriters + "openpyxl.xlsx", kWriters + "xlsxwriter.xlsx",
                                 kWriters + "soffice.xlsx",  kWriters + "soffice.ods",
                                 kWriters + "soffice.xls",   biff5};
    for (const std::string& file : files) {
        SCOPED_TRACE(file);
        std::string error;
        auto reader = OpenSheetReader(file, error);
        ASSERT_TRUE(reader) << error;
        ASSERT_EQ(reader->SheetNames(), (std::vector<std::string>{"Notes", "Data"}));
        TSheetRows notes, data;
        EXPECT_TRUE(reader->ReadSheet(0, notes, error)) << error;
        EXPECT_EQ(notes.size(), 1u);
        // rfind from position 0 returns 0 only when the cell starts with "made by ".
        EXPECT_EQ(notes.at(0).at(0).rfind("made by ", 0), 0u);
        EXPECT_TRUE(reader->ReadSheet(1, data, error)) << error;

        TSheetRows expected = table;
        // openpyxl stores formulas without their results, and nothing here
        // recalculates: the formula column is empty.
        if (file.find("openpyxl") != std::string::npos)
            for (std::size_t r = 1; r < expected.size(); ++r) expected[r][4] = "";
        EXPECT_EQ(data, expected);
    }
}

}  // namespace
}  // namespace qv
