/*
 * Tests reading ".xlsx", ".ods" and ".xls" workbooks into TSheetRows, comparing them against the
 * reference table in "table.txt" and against each other, then tests the cell helpers that every
 * reader shares. Open and Read wrap the reader calls and turn any failure into a test failure, so
 * most tests only compare tables. SheetFileTest writes fixture bytes or generated bytes into a
 * temporary folder: it renames files, builds BIFF5 and damaged ".xls" streams byte by byte, and
 * overwrites bytes at spread places to check that no damaged file crashes. The closing tests check
 * number texts, date serials, ISO dates, UTF-8 cleaning, the telling of date formats and the
 * placing of cells.
 */
#include "project/import/sheet_reader.h"

#include <cctype>
#include <clocale>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include <gtest/gtest.h>

#include "support/test_folder.h"

#include "base/comma_locale.h"

#include "base/number_text.h"
#include "project/import/compound_builder.h"
#include "project/import/compound_file.h"
#include "project/import/text_file_reader.h"

// How the fixtures were made: tests/data/import/README.md.

namespace qv {
namespace {

// Folder of the import fixtures; every path built from it is also the path quoted in the expected
// messages.
const std::string kData = std::string(QUORVANE_TEST_DATA) + "/import/";

// The same table as all four fixture forms hold; the empty Y of row "3" is a missing cell, and
// "20240131" stays a plain number.
const TSheetRows kTable = {
    {"X", "Y", "Label"}, {"1", "1.5", "alpha"},      {"2", "-0.25", "Zürich"},
    {"3", "", "gamma"},  {"4", "20240131", "delta"}, {"5", "0.005", "epsilon"},
};

// Kind, value and one cell beyond, so that the shorter rows are padded.
const TSheetRows kTypes = {
    {"Kind", "Value", ""},
    {"date", "2024-01-31", ""},
    {"datetime", "2024-01-31 13:45:30", "ragged"},
    {"bool", "True", ""},
    {"formula", "30", ""},       // =SUM(Data.A2:A6)*2
    {"product", "-0.375", ""},   // =Data.B2*Data.B3
    {"text formula", "ab", ""},  // ="a"&"b"
    {"small", "1e-10", ""},
    {"negative", "-3", ""},
    {"midnight", "2024-02-01 00:00:00", ""},  // the format shows the time
    {"time", "13:45:30", ""},
    {"percent", "0.055", ""},
};

// Fails the test when opening fails, and also checks that a failure always comes with a message.
std::unique_ptr<ISheetReader> Open(const std::string& name) {
    std::string error;
    auto reader = OpenSheetReader(kData + name, error);
    EXPECT_TRUE(reader) << name << ": " << error;
    EXPECT_TRUE(reader || !error.empty());
    return reader;
}

// A successful read must also leave the error text empty.
TSheetRows Read(ISheetReader& reader, std::size_t index) {
    TSheetRows rows;
    std::string error;
    EXPECT_TRUE(reader.ReadSheet(index, rows, error)) << error;
    EXPECT_TRUE(error.empty()) << error;
    return rows;
}

// Splits each line at every ';' and keeps empty fields, so "3;;gamma" becomes {"3", "", "gamma"}
// and a line without ';' becomes a single cell.
TSheetRows SplitLines(const std::vector<std::string>& lines) {
    TSheetRows rows;
    for (const std::string& line : lines) {
        std::vector<std::string> cells;
        std::size_t start = 0;
        for (std::size_t semicolon; (semicolon = line.find(';', start)) != std::string::npos;
             start = semicolon + 1)
            cells.push_back(line.substr(start, semicolon - start));
        cells.push_back(line.substr(start));
        rows.push_back(cells);
    }
    return rows;
}

TEST(SheetReader, TheFourFormsOfTheTableReadTheSame) {
    TTextFileLines text;
    std::string error;
    ASSERT_TRUE(ReadTextFileLines(kData + "table.txt", text, error)) << error;
    // The text fixture is the reference: once split, it must equal kTable before the spreadsheets
    // are compared with it.
    EXPECT_EQ(SplitLines(text.lines), kTable);
    for (const char* name : {"table.xlsx", "table.ods", "table.xls"}) {
        SCOPED_TRACE(name);
        auto reader = Open(name);
        ASSERT_TRUE(reader);
        EXPECT_EQ(Read(*reader, 0), kTable);
    }
}

TEST(SheetReader, ListsTheSheetsAndReadsEachByIndex) {
    const std::vector<std::string> names = {"Data", "Types", "Sparse", "Empty"};
    for (const char* name : {"table.xlsx", "table.ods", "table.xls"}) {
        SCOPED_TRACE(name);
        auto reader = Open(name);
        ASSERT_TRUE(reader);
        // Sheet names come back in workbook order, and that order sets the indices that ReadSheet
        // takes.
        EXPECT_EQ(reader->SheetNames(), names);
        // Only the used range counts: the leading empty rows and columns
        // are dropped, the gaps inside kept, the rows padded.
        const TSheetRows sparse = {
            {"a  b", "", ""}, {"", "", ""}, {"", "7", ""}, {"1", "1", "1"}, {"1", "1", "1"}};
        // The sheet "Sparse" has empty rows and columns before its data: they are dropped, the
        // empty row between kept, and every row padded to width three.
        EXPECT_EQ(Read(*reader, 2), sparse);
        // A sheet with no cells gives no rows at all, not one empty row.
        EXPECT_TRUE(Read(*reader, 3).empty());
    }
}

TEST(SheetReader, CellsOfEachKindBecomeTheirText) {
    for (const char* name : {"table.xlsx", "table.ods"}) {
        SCOPED_TRACE(name);
        auto reader = Open(name);
        ASSERT_TRUE(reader);
        EXPECT_EQ(Read(*reader, 1), kTypes);
    }
    // LibreOffice stores 0 as the result of a text formula in ".xls" files;
    // the reader gives what the file holds. Every other cell is the same.
    auto xls = Open("table.xls");
    ASSERT_TRUE(xls);
    TSheetRows expected = kTypes;
    // Row 6 is "text formula"; only its value differs in the ".xls" form.
    expected[6][1] = "0";
    EXPECT_EQ(Read(*xls, 1), expected);
}

// Workbooks written by spreadsheet programs often share one formula over a
// range; every cell still stores its own result.
TEST(SheetReader, SharedFormulasGiveEachCellItsResult) {
    auto reader = Open("shared_formulas.xlsx");
    ASSERT_TRUE(reader);
    TSheetRows expected = kTable;
    // Column D stays empty in every row but is kept as a gap, and column E holds the formula
    // results of rows 1 to 3; every other cell of E is empty.
    for (auto& row : expected) row.resize(5);
    expected[1][4] = "10";
    expected[2][4] = "20";
    expected[3][4] = "thirty";
    EXPECT_EQ(Read(*reader, 0), expected);
}

TEST(SheetReader, CellTextsDoNotDependOnTheProcessLocale) {
    // Switches the whole process to the comma locale; the expected texts still keep "." as the
    // decimal mark.
    ASSERT_TRUE(UseCommaLocale()) << "the test locale is missing";
    for (const char* name : {"table.xlsx", "table.ods", "table.xls"}) {
        SCOPED_TRACE(name);
        auto reader = Open(name);
        // A failed open has already been reported inside Open.
        if (reader) {
            EXPECT_EQ(Read(*reader, 0), kTable);
        }
    }
    // Puts the process locale back to "C" so that later tests run under the usual locale.
    std::setlocale(LC_ALL, "C");
}

TEST(SheetReader, FailuresGiveOneMessageAndNoReader) {
    struct TCase {
        const char* file;
        const char* message;
    };
    const TCase cases[] = {
        {"missing.xlsx", "The file \"#\" does not exist."},
        {"missing.xls", "The file \"#\" does not exist."},
        {"table.txt",
         "The file \"#\" is not a spreadsheet file (\".xls\", \".xlsx\" or \".ods\")."},
        {"table.fods",
         "The file \"#\" is not a spreadsheet file (\".xls\", \".xlsx\" or \".ods\")."},
        {"truncated.xlsx", "The file \"#\" is damaged or not a valid \".xlsx\" spreadsheet."},
        {"text_renamed.xlsx", "The file \"#\" is damaged or not a valid \".xlsx\" spreadsheet."},
        {"truncated.ods", "The file \"#\" is damaged or not a valid \".ods\" spreadsheet."},
        {"truncated.xls", "The file \"#\" is damaged or not a valid \".xls\" spreadsheet."},
        {"encrypted.xlsx", "The file \"#\" is password protected and cannot be read."},
        {"encrypted.ods", "The file \"#\" is password protected and cannot be read."},
        {"encrypted.xls", "The file \"#\" is password protected and cannot be read."},
    };
    for (const TCase& c : cases) {
        const std::string path = kData + c.file;
        std::string message = c.message;
        // The '#' becomes the full path, so every message quotes the path exactly as it was
        // passed.
        message.replace(message.find('#'), 1, path);
        std::string error;
        // Each case must give no reader; "table.txt" and "table.fods" exist, so they are refused
        // by their extension, not by being missing.
        EXPECT_FALSE(OpenSheetReader(path, error)) << c.file;
        EXPECT_EQ(error, message) << c.file;
    }
}

TEST(SheetReader, ASheetIndexOutOfRangeLeavesTheRowsAlone) {
    for (const char* name : {"table.xlsx", "table.ods", "table.xls"}) {
        auto reader = Open(name);
        ASSERT_TRUE(reader);
        TSheetRows rows = {{"kept"}};
        std::string error;
        // Index 4 is one past the last of the four sheets; the message counts from one, hence
        // "Sheet number 5".
        EXPECT_FALSE(reader->ReadSheet(4, rows, error));
        EXPECT_EQ(error,
                  "Sheet number 5 does not exist in \"" + kData + name + "\" (it has 4 sheets).");
        EXPECT_EQ(rows, TSheetRows{{"kept"}});
    }
}

class SheetFileTest : public TTestFolder {
  protected:
    // Reads a whole fixture as raw bytes; a file that cannot be opened gives an empty string.
    static std::string Bytes(const std::string& name) {
        std::ifstream in(kData + name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    std::string Write(const std::string& name, const std::string& bytes) const {
        const std::string path = (dir / name).string();
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }
};

TEST_F(SheetFileTest, TheExtensionIsMatchedInAnyLetterCaseAndThePathKept) {
    // Each name keeps its mixed-case extension, while the fixture is fetched under the lower-case
    // form: "Mixed Case.Ods" reads "table.ods".
    for (const char* name : {"Table.XLSX", "Mixed Case.Ods", "UPPER.XLS"}) {
        const std::string source =
            std::string("table") + std::filesystem::path(name).extension().string();
        std::string lower = source;
        for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        const std::string path = Write(name, Bytes(lower));
        EXPECT_TRUE(IsSheetFileName(path));
        std::string error;
        auto reader = OpenSheetReader(path, error);
        ASSERT_TRUE(reader) << name << ": " << error;
        EXPECT_EQ(Read(*reader, 0), kTable) << name;
    }
    // Only the three extensions count: ".xlsm" and ".fods" are refused, and so is a bare "xlsx"
    // with no dot.
    for (const char* name : {"a.csv", "a.txt", "a.xlsm", "xlsx", "a.fods"})
        EXPECT_FALSE(IsSheetFileName(name)) << name;
}

// A workbook of another kind under a wrong extension is not taken for an
// encrypted one (both are compound documents).
TEST_F(SheetFileTest, AnXlsRenamedToXlsxIsDamagedNotEncrypted) {
    const std::string path = Write("renamed.xlsx", Bytes("table.xls"));
    std::string error;
    EXPECT_FALSE(OpenSheetReader(path, error));
    // The message follows the extension of the name, ".xlsx", not the kind of data inside the
    // file.
    EXPECT_EQ(error, "The file \"" + path + "\" is damaged or not a valid \".xlsx\" spreadsheet.");
}

// A workbook of the BIFF5 format (".xls" before 1997, which no current
// program writes): its "Book" stream holds the same table as the fixtures.
std::string Biff5Workbook() {
    // Little-endian 16-bit value; u32 writes the low half first.
    const auto u16 = [](unsigned v) {
        return std::string{static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF)};
    };
    const auto u32 = [&](unsigned v) { return u16(v & 0xFFFF) + u16(v >> 16); };
    // Each record is a 16-bit type and a 16-bit data length, followed by the data.
    const auto record = [&](unsigned type, const std::string& data) {
        return u16(type) + u16(static_cast<unsigned>(data.size())) + data;
    };
    const auto cell = [&](unsigned row, unsigned col) { return u16(row) + u16(col) + u16(15); };
    // The sheet part opens with a 0x0809 record carrying 0x0500, and like the globals part it ends
    // with an empty 0x000A record.
    std::string sheet = record(0x0809, u16(0x0500) + u16(0x0010) + u16(0) + u16(0));
    sheet += record(0x0200, u16(0) + u16(6) + u16(0) + u16(3) + u16(0));  // DIMENSIONS
    const auto label = [&](unsigned row, unsigned col, const std::string& text) {
        return record(0x0204, cell(row, col) + u16(static_cast<unsigned>(text.size())) + text);
    };
    const auto number = [&](unsigned row, unsigned col, double value) {
        // The double's eight bytes are copied in the host's byte order.
        std::string bytes(8, '\0');
        std::memcpy(bytes.data(), &value, 8);
        return record(0x0203, cell(row, col) + bytes);
    };
    // "\xFC" is the single Windows-1252 byte that the reader must turn into the UTF-8 "Zürich" of
    // kTable, following the code page written in the globals.
    const char* labels[] = {"alpha", "Z\xFCrich", "gamma", "delta", "epsilon"};  // Windows-1252
    // ys[2] belongs to row 3 and is never written, which leaves that Y cell missing, as in kTable.
    const double ys[] = {1.5, -0.25, 0, 20240131, 0.005};
    sheet += label(0, 0, "X") + label(0, 1, "Y") + label(0, 2, "Label");
    for (unsigned r = 1; r <= 5; ++r) {
        // Column X holds 1 to 5 as numbers, which must read back as "1" to "5".
        sheet += number(r, 0, r);
        if (r != 3) sheet += number(r, 1, ys[r - 1]);
        sheet += label(r, 2, labels[r - 1]);
    }
    sheet += record(0x000A, "");

    std::string globals = record(0x0809, u16(0x0500) + u16(0x0005) + u16(0) + u16(0));
    globals += record(0x0042, u16(1252));  // CODEPAGE
    for (int i = 0; i < 16; ++i)           // cell formats, all "General"
        globals += record(0x00E0, u16(0) + u16(0) + std::string(12, '\0'));
    const auto boundSheet = [&](unsigned offset) {
        // The single byte 4 is the length of "Data", the only sheet name.
        return record(0x0085, u32(offset) + u16(0) + std::string(1, 4) + "Data");
    };
    // The sheet part starts right after the globals, so its offset is the size of the globals so
    // far, plus the sheet record, plus the closing record. The sheet record always has 15 bytes
    // whatever offset it carries: 4 of header, then 4 + 2 + 1 + 4 of data. Measuring it with
    // offset 0 therefore gives the right size.
    const unsigned offset =
        static_cast<unsigned>(globals.size() + boundSheet(0).size() + record(0x000A, "").size());
    globals += boundSheet(offset) + record(0x000A, "");
    // The records go into a compound document as the stream named "Book".
    return test::BuildCompound("Book", globals + sheet);
}

TEST_F(SheetFileTest, Biff5WorkbooksAreRead) {
    const std::string path = Write("old.xls", Biff5Workbook());
    std::string error;
    auto reader = OpenSheetReader(path, error);
    ASSERT_TRUE(reader) << error;
    EXPECT_EQ(reader->SheetNames(), std::vector<std::string>{"Data"});
    EXPECT_EQ(Read(*reader, 0), kTable);
}

// The ".xls" files that are not read, each with the message that says why:
// BIFF2-4 files (no compound document, an early BOF record), an encrypted
// BIFF8 stream under the BIFF5 name "Book", and a "Book" stream whose first
// number format claims 0xFF04 two-byte characters in a short record (which
// made the former reader of "Book" streams read past its buffer).
TEST_F(SheetFileTest, XlsFilesThatCannotBeReadSayWhy) {
    const auto u16 = [](unsigned v) {
        return std::string{static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF)};
    };
    const auto record = [&](unsigned type, const std::string& data) {
        return u16(type) + u16(static_cast<unsigned>(data.size())) + data;
    };
    // A 0x0809 record carrying 0x0600, used below to open a stream that a 0x002F record then marks
    // as encrypted.
    const std::string bof8 = record(0x0809, u16(0x0600) + u16(0x0005) + std::string(12, '\0'));

    std::string workbook;
    // Takes the BIFF8 stream from the ".xls" fixture so that one real record in it can be damaged.
    ASSERT_TRUE(ReadCompoundStream(Bytes("table.xls"), "Workbook", workbook));
    std::size_t at = 0;
    // Walks the stream record by record: 4 bytes of header, then as many bytes as the length field
    // says, until it reaches a record of type 0x041E.
    while (at + 4 <= workbook.size() && workbook.compare(at, 2, u16(0x041E)) != 0)
        at += 4 + static_cast<unsigned char>(workbook[at + 2]) +
              256 * static_cast<unsigned char>(workbook[at + 3]);
    // The damage below writes bytes at+6 to at+8, so they must lie inside the stream.
    ASSERT_LT(at + 9, workbook.size()) << "no FORMAT record";
    {
        // Unchanged, the BIFF8 stream under the name "Book" is read.
        const std::string path = Write("book.xls", test::BuildCompound("Book", workbook));
        std::string error;
        auto reader = OpenSheetReader(path, error);
        ASSERT_TRUE(reader) << error;
        EXPECT_EQ(Read(*reader, 0), kTable);
    }
    // Writes the length 0xFF04 and a flag byte of 1 into the FORMAT record without changing the
    // record's own length. The record then claims 65284 two-byte characters, that is 130568 bytes,
    // far more than any record can hold.
    workbook.replace(at + 6, 3, u16(0xFF04) + std::string(1, '\x01'));

    const std::string tooOld =
        "is in an \".xls\" format older than 1995 (BIFF2 to BIFF4), which "
        "cannot be read. Save it in a newer format first.";
    struct TCase {
        const char* what;
        std::string bytes;
        std::string message;
    };
    // The three old formats are bare record streams with no compound document around them.
    const TCase cases[] = {
        {"BIFF2", record(0x0009, u16(0x0002) + u16(0x0010)) + record(0x000A, ""), tooOld},
        {"BIFF3", record(0x0209, u16(0x0003) + u16(0x0010) + u16(0)) + record(0x000A, ""), tooOld},
        {"BIFF4", record(0x0409, u16(0x0004) + u16(0x0100) + u16(0)) + record(0x000A, ""), tooOld},
        {"encrypted Book",
         test::BuildCompound("Book",
                             bof8 + record(0x002F, std::string(54, '\0')) + record(0x000A, "")),
         "is password protected and cannot be read."},
        {"long FORMAT in Book", test::BuildCompound("Book", workbook),
         "is damaged or not a valid \".xls\" spreadsheet."},
    };
    for (const TCase& c : cases) {
        // Every case reuses the name "old.xls", overwriting the previous file.
        const std::string path = Write("old.xls", c.bytes);
        std::string error;
        EXPECT_FALSE(OpenSheetReader(path, error)) << c.what;
        EXPECT_EQ(error, "The file \"" + path + "\" " + c.message) << c.what;
    }
}

// Damaged copies of the fixtures (two or 24 bytes overwritten at places
// spread over the file) must give a message or a table, never a crash or
// an exception; the sanitizer build checks the memory accesses on the way
// (read in this process, so that a crash shows).
// (Run once with 3000 places per file under the sanitizers while writing.)
TEST_F(SheetFileTest, DamagedFilesNeverCrash) {
    for (const char* name : {"table.xlsx", "table.ods", "table.xls", "writers/openpyxl.xlsx",
                             "writers/xlsxwriter.xlsx"}) {
        const std::string original = Bytes(name);
        ASSERT_FALSE(original.empty());
        const std::string extension = std::filesystem::path(name).extension().string();
        // Steps 1 to 59 place the damage at step/60 of the file size, and so never at the very
        // start. A step divisible by 3 overwrites 24 bytes and any other step 2. Odd steps write
        // 0xFF; even steps XOR each byte with 0x5A + k. For example, step 3 sets 24 bytes to 0xFF,
        // starting 5% into the file.
        for (std::size_t step = 1; step < 60; ++step) {
            std::string bytes = original;
            const std::size_t at = bytes.size() * step / 60;
            // The run is cut at the end of the file, so the damage never writes past the bytes
            // read.
            for (std::size_t k = at; k < std::min(bytes.size(), at + (step % 3 ? 2 : 24)); ++k)
                bytes[k] = static_cast<char>(step % 2 ? 0xFF : bytes[k] ^ (0x5A + k));
            const std::string path = Write("damaged" + extension, bytes);
            std::string error;
            auto reader = OpenSheetReaderInProcess(path, error);
            if (!reader) {
                // Refusing the file is allowed, but only with a message.
                EXPECT_FALSE(error.empty()) << name << " at " << at;
                continue;
            }
            for (std::size_t i = 0; i < reader->SheetNames().size(); ++i) {
                TSheetRows rows;
                std::string sheetError;
                if (!reader->ReadSheet(i, rows, sheetError)) {
                    EXPECT_FALSE(sheetError.empty()) << name << " at " << at;
                }
                // Even a failed or partial read must leave a rectangular table; when rows is empty
                // the loop does not run, so front() is never called on an empty table.
                for (const auto& row : rows) EXPECT_EQ(row.size(), rows.front().size());
            }
        }
    }
}

TEST(SheetCells, NumbersTakeTheShortestTextThatReadsBack) {
    // Negative zero becomes "0", and 0.1 + 0.2 needs 17 digits to read back exactly; 1e-10 and
    // 1e20 use the exponent form.
    const std::pair<double, const char*> cases[] = {
        {1.5, "1.5"},
        {20240131, "20240131"},
        {0.005, "0.005"},
        {-3, "-3"},
        {-0.0, "0"},
        {0.1 + 0.2, "0.30000000000000004"},
        {1e-10, "1e-10"},
        {1e20, "1e+20"},
        {123456789.125, "123456789.125"},
        {-0.25, "-0.25"},
    };
    for (const auto& [value, text] : cases) EXPECT_EQ(FormatCellNumber(value), text) << text;
    // Round trips through ParseFloat for values that need every digit, the smallest subnormal and
    // the most negative double among them.
    for (double x : {1.0 / 3, 2.0 / 3 * 1e15, 6.02214076e23, 4.9e-324, -1.7976931348623157e308})
        EXPECT_EQ(ParseFloat(FormatCellNumber(x)), x);
}

TEST(SheetCells, DateSerialsBecomeDateTexts) {
    const TSerialOrigin usual;  // 1899-12-30
    const TSerialOrigin mac{1904, 1, 1};
    struct TCase {
        double serial;
        TSerialOrigin origin;
        bool withTime, timeOnly;
        const char* text;
    };
    // 45322 days after 1899-12-30 is 2024-01-31, and 0.5732638889 of a day is 49530 seconds, that
    // is 13:45:30. A time-only format still shows the date at 1.25, but not at 0.5. Serial 61
    // lands on 1900-03-01, because 1900 has no February 29.
    const TCase cases[] = {
        {45322, usual, false, false, "2024-01-31"},
        {45322.5732638889, usual, false, false, "2024-01-31 13:45:30"},
        {45322, usual, true, false, "2024-01-31 00:00:00"},
        {45322.999999999, usual, false, false, "2024-02-01"},  // rounds to the next midnight
        {0.5, usual, false, true, "12:00:00"},
        {1.25, usual, false, true, "1899-12-31 06:00:00"},
        {0, mac, false, false, "1904-01-01"},
        {61, usual, false, false, "1900-03-01"},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(FormatSerialDate(c.serial, c.origin, c.withTime, c.timeOnly), c.text) << c.text;
}

// Serials beyond the years 1 to 9999 are no dates: their number text, and
// no overflow on the way (1e20 days once made a wrong date silently).
TEST(SheetCells, SerialsBeyondTheCalendarStayNumbers) {
    const TSerialOrigin usual;
    const TSerialOrigin mac{1904, 1, 1};
    EXPECT_EQ(FormatSerialDate(1e20, usual, false, true), "1e+20");
    EXPECT_EQ(FormatSerialDate(-1e20, usual, true, false), "-1e+20");
    // kMaxDateSerial itself is one day past 9999-12-31, so it stays the number 2958466;
    // kMinDateSerial is 0001-01-01, and one less is printed as a number.
    EXPECT_EQ(FormatSerialDate(kMaxDateSerial, usual, false, false), "2958466");
    EXPECT_EQ(FormatSerialDate(kMaxDateSerial - 1, usual, false, false), "9999-12-31");
    EXPECT_EQ(FormatSerialDate(kMinDateSerial, usual, false, false), "0001-01-01");
    EXPECT_EQ(FormatSerialDate(kMinDateSerial - 1, usual, false, false), "-693594");
    // The 1904 origin lies 1462 days after the usual one, so this serial is the same day past
    // 9999-12-31 and also stays a number.
    EXPECT_EQ(FormatSerialDate(kMaxDateSerial - 1462, mac, false, false), "2957004");
    EXPECT_EQ(FormatSerialDate(std::nan(""), usual, false, false), "NAN");
    EXPECT_EQ(FormatSerialDate(HUGE_VAL, usual, false, false), "INF");
    // Even a format marked both date and time leaves an out-of-range value as its number text.
    EXPECT_EQ(FormatNumberCell(1e300, {true, true}, usual), "1e+300");
}

TEST(SheetCells, IsoDatesBecomeSerials) {
    struct TCase {
        const char* text;
        bool ok;
        double serial;
    };
    // A zone suffix is accepted, but the time stays as written: "06:00:00+02:00" gives 45322.25,
    // that is 06:00. Refused forms include year 0, 2023-02-29, five-digit years, a one-digit
    // month, hour 25, missing seconds, a space instead of "T" and trailing text.
    const TCase cases[] = {
        {"2024-01-31", true, 45322},
        {"2024-01-31T12:00:00", true, 45322.5},
        {"2024-01-31T12:00:00.5Z", true, 45322.5 + 0.5 / 86400},
        {"2024-01-31T06:00:00+02:00", true, 45322.25},
        {"1899-12-30", true, 0},
        {"0001-01-01", true, kMinDateSerial},
        {"9999-12-31", true, kMaxDateSerial - 1},
        {"0000-01-01", false, 0},
        {"2023-02-29", false, 0},
        {"99999-01-01", false, 0},
        {"2024-1-31", false, 0},
        {"2024-01-31T25:00:00", false, 0},
        {"2024-01-31T12:00", false, 0},
        {"2024-01-31 12:00:00", false, 0},
        {"2024-01-31T12:00:00x", false, 0},
        {"", false, 0},
    };
    for (const TCase& c : cases) {
        double serial = -1;
        EXPECT_EQ(ParseIsoDateSerial(c.text, serial), c.ok) << c.text;
        // A refused text must leave serial at -1, untouched.
        EXPECT_DOUBLE_EQ(serial, c.ok ? c.serial : -1) << c.text;
    }
}

// One place for every reader: placed texts lose NUL characters, and bytes
// that are not UTF-8 become U+FFFD, so no printer meets a cut or broken text.
TEST(SheetCells, PlacedTextsAreCleanUtf8) {
    // Each invalid byte becomes its own U+FFFD: the cut three-byte sequence gives two, the
    // overlong form two, the surrogate three, and the sequence above U+10FFFF four. Tabs and line
    // ends are kept.
    const std::pair<std::string, std::string> cases[] = {
        {"plain", "plain"},
        {std::string("al\0pha", 6), "alpha"},
        {std::string("\0", 1), ""},
        {"Z\xC3\xBCrich \xE2\x82\xAC \xF0\x9F\x98\x80",
         "Z\xC3\xBCrich \xE2\x82\xAC \xF0\x9F\x98\x80"},
        {"\xA4uro", "\xEF\xBF\xBDuro"},
        {"cut \xE2\x82", "cut \xEF\xBF\xBD\xEF\xBF\xBD"},
        {"\xC0\xAF", "\xEF\xBF\xBD\xEF\xBF\xBD"},                                  // overlong "/"
        {"\xED\xA0\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},                  // a surrogate
        {"\xF4\x90\x80\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},  // above U+10FFFF
        {"tab\tline\n", "tab\tline\n"},
    };
    for (const auto& [text, clean] : cases) EXPECT_EQ(CleanCellText(text), clean) << clean;

    // The cell at column 5 holds only NUL characters, so it is empty once cleaned and does not
    // widen the table: the width stays 2, not 6.
    std::vector<TPlacedCell> cells = {
        {0, 0, std::string("a\0b", 3)}, {0, 5, std::string(2, '\0')}, {1, 1, "\xFF"}};
    TSheetRows rows;
    std::string error;
    ASSERT_TRUE(PlaceSheetCells(cells, "S", rows, error));
    EXPECT_EQ(rows, (TSheetRows{{"ab", ""}, {"", "\xEF\xBF\xBD"}}));
}

TEST(SheetCells, NumberFormatsTellDatesAndTimes) {
    struct TCase {
        const char* code;
        bool date, time;
    };
    // "mm" next to "hh" or "ss" counts as minutes. Quoted text, escaped letters such as "\d", and
    // bracketed colours are ignored, while "[$-409]" does not hide the date codes after it.
    const TCase cases[] = {
        {"yyyy\\-mm\\-dd", true, false},  {"yyyy\\-mm\\-dd\\ hh:mm:ss", true, true},
        {"d/m/yy", true, false},          {"mmm yyyy", true, false},
        {"hh:mm", false, true},           {"mm:ss", false, true},  // minutes, not months
        {"[h]:mm:ss", false, true},       {"[$-409]m/d/yy h:mm AM/PM", true, true},
        {"General", false, false},        {"0.00", false, false},
        {"#,##0 \"days\"", false, false}, {"[Red]0.00;[Blue]-0.00", false, false},
        {"\\d0", false, false},           {"\"TRUE\";\"TRUE\";\"FALSE\"", false, false},
    };
    for (const TCase& c : cases) {
        const TDateFormat format = ClassifyNumberFormatCode(c.code);
        EXPECT_EQ(format.date, c.date) << c.code;
        EXPECT_EQ(format.time, c.time) << c.code;
    }
    // Built-in format 14 is a date, 22 both date and time, 20 a time only, and 0 and 2 neither.
    EXPECT_TRUE(ClassifyBuiltinNumberFormat(14).date);
    EXPECT_TRUE(ClassifyBuiltinNumberFormat(22).date && ClassifyBuiltinNumberFormat(22).time);
    EXPECT_TRUE(ClassifyBuiltinNumberFormat(20).time && !ClassifyBuiltinNumberFormat(20).date);
    EXPECT_FALSE(ClassifyBuiltinNumberFormat(0).date || ClassifyBuiltinNumberFormat(2).date);
    // A date format on a negative value (no date) leaves the number.
    EXPECT_EQ(FormatNumberCell(-1.5, {true, false}, {}), "-1.5");
    // An empty origin means the usual 1899-12-30, so 45322 again gives 2024-01-31.
    EXPECT_EQ(FormatNumberCell(45322, {true, false}, {}), "2024-01-31");
}

TEST(SheetCells, PlacingKeepsTheLastTextAndRefusesHugeRanges) {
    // The later "b" replaces "a" at the same place. The used range runs from row 5, column 3 to
    // row 6, column 4, which gives two by two; the empty cell at (9, 9) does not widen it.
    std::vector<TPlacedCell> cells = {{5, 3, "a"}, {5, 3, "b"}, {6, 4, "c"}, {9, 9, ""}};
    TSheetRows rows;
    std::string error;
    ASSERT_TRUE(PlaceSheetCells(cells, "S", rows, error));
    EXPECT_EQ(rows, (TSheetRows{{"b", ""}, {"", "c"}}));

    // The two cells span 1048576 rows by 16384 columns, which is refused with the dimensions in
    // the message, and the caller's rows stay as they were.
    std::vector<TPlacedCell> far = {{0, 0, "a"}, {1048575, 16383, "z"}};
    rows = {{"kept"}};
    EXPECT_FALSE(PlaceSheetCells(far, "Big", rows, error));
    EXPECT_EQ(error, "The sheet \"Big\" is too large to import (1048576 rows, 16384 columns).");
    EXPECT_EQ(rows, TSheetRows{{"kept"}});
}

}  // namespace
}  // namespace qv
