/*
 * Tests reading spreadsheets in a child process. OpenSheetReader gives the same sheets and rows as
 * the in-process reader, damaged workbooks give replaced text or a message naming the file, and
 * OpenSheetReaderInChild turns an abort, a hang or endless allocation in the child into a fixed
 * message. TFakeReader and Opening let a test choose what the child's reader does for each sheet,
 * and Small sets tight limits. The last test checks how SheetChildLimits grows with the file size.
 */
#include "project/import/sheet_child_reader.h"

#include <cstdlib>
#include <fstream>
#include <functional>
#include <thread>

#include <gtest/gtest.h>

#include "support/test_folder.h"
#include "support/zip_builder.h"

#include "project/import/sheet_limits.h"

namespace qv {
namespace {

using namespace std::chrono_literals;

const std::string kData = std::string(QUORVANE_TEST_DATA) + "/import/";

#if defined(__SANITIZE_ADDRESS__)
// The endless-allocation case only runs when this is false.
constexpr bool kAddressSanitizer = true;
#else
constexpr bool kAddressSanitizer = false;
#endif

TEST(SheetChildReader, TheFixturesReadAsInProcess) {
    for (const char* name : {"table.xlsx", "table.ods", "table.xls"}) {
        SCOPED_TRACE(name);
        std::string error;
        // The same file is opened twice: once in this process and once through a child.
        const auto inside = OpenSheetReaderInProcess(kData + name, error);
        const auto child = OpenSheetReader(kData + name, error);
        ASSERT_TRUE(inside && child) << error;
        ASSERT_EQ(child->SheetNames(), inside->SheetNames());
        for (std::size_t i = 0; i < inside->SheetNames().size(); ++i) {
            TSheetRows expected, rows;
            ASSERT_TRUE(inside->ReadSheet(i, expected, error)) << error;
            ASSERT_TRUE(child->ReadSheet(i, rows, error)) << error;
            EXPECT_EQ(rows, expected);
        }
        TSheetRows kept = {{"kept"}};
        // Index 9 is reported 1-based as sheet number 10, and every fixture is expected to have 4
        // sheets.
        EXPECT_FALSE(child->ReadSheet(9, kept, error));
        EXPECT_EQ(error,
                  "Sheet number 10 does not exist in \"" + kData + name + "\" (it has 4 sheets).");
        // A failed read leaves `rows` untouched.
        EXPECT_EQ(kept, TSheetRows{{"kept"}});
    }
}

class DamagedWorkbookTest : public TTestFolder {};

// Parts that make the spreadsheet library abort (a character reference
// above U+10FFFF; a part that ends inside an attribute after an entity),
// put into copies of table.xlsx. The first row is the same copy with an
// intact part: the rezipped workbook itself reads.
// Parts that once made the spreadsheet library abort: a character reference
// beyond Unicode becomes replacement characters, a broken or cut part leaves
// the sheet unreadable with a message.
TEST_F(DamagedWorkbookTest, DamagedPartsGiveAMessageOrReplacedText) {
    const std::string workbook =
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
        "<workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
        "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">"
        "<sheets><sheet name=\"#\" sheetId=\"1\" r:id=\"rId2\"/></sheets></workbook>";
    const auto named = [&](const std::string& name) {
        std::string text = workbook;
        // Puts the sheet name in place of the one '#' in the workbook part.
        return text.replace(text.find('#'), 1, name);
    };
    struct TCase {
        const char* part;
        std::string text;
        bool readable;
        std::string sheetName;  // of a readable workbook
    };
    // &#x110000; lies above U+10FFFF. The expected name ends in four U+FFFD replacement
    // characters, each the UTF-8 bytes EF BF BD.
    const TCase cases[] = {
        {"xl/workbook.xml", named("Data"), true, "Data"},
        {"xl/workbook.xml", named("Data&#x110000;"), true,
         "Data\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
        {"xl/_rels/workbook.xml.rels", "<?l g=\"\"?>\n<s s=\"&#1114112;", false, ""},
        {"xl/worksheets/sheet1.xml", "<x a=\"b&quot;", false, ""},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.text);
        // Each case overwrites the same damaged.xlsx.
        const std::string path = (dir / "damaged.xlsx").string();
        std::ofstream(path, std::ios::binary)
            << test::RezipWith(kData + "table.xlsx", c.part, c.text);
        std::string error;
        const auto reader = OpenSheetReader(path, error);
        if (c.readable) {
            ASSERT_TRUE(reader) << error;
            EXPECT_EQ(reader->SheetNames(), std::vector<std::string>{c.sheetName});
            TSheetRows rows;
            EXPECT_TRUE(reader->ReadSheet(0, rows, error)) << error;
            // The first sheet is expected to give 6 rows with either readable workbook part.
            EXPECT_EQ(rows.size(), 6u);
            continue;
        }
        TSheetRows rows;
        // The damage may show when opening or when reading the sheet, and either way the message
        // must name the file.
        const bool read = reader && reader->ReadSheet(0, rows, error);
        EXPECT_FALSE(read);
        EXPECT_NE(error.find(path), std::string::npos) << error;
    }
}

// A reader with given sheets whose ReadSheet does what `read` does.
class TFakeReader : public ISheetReader {
  public:
    using TRead = std::function<bool(std::size_t, TSheetRows&, std::string&)>;
    // fSheetNames comes from ISheetReader, so it is set in the body: a base member cannot be
    // initialized in the derived class's initializer list.
    TFakeReader(std::vector<std::string> names, TRead read) : fRead(std::move(read)) {
        fSheetNames = std::move(names);
    }
    bool ReadSheet(std::size_t index, TSheetRows& rows, std::string& error) override {
        return fRead(index, rows, error);
    }

  private:
    TRead fRead;
};

TSheetOpener Opening(TFakeReader::TRead read) {
    // Every open ignores the path and gives a fresh reader with sheets "A" and "B" whose reads
    // call `read`.
    return [read](const std::string&, std::string&) -> std::unique_ptr<ISheetReader> {
        return std::make_unique<TFakeReader>(std::vector<std::string>{"A", "B"}, read);
    };
}

const std::string kPath = "/nowhere/book.xlsx";
// The message expected whenever the child aborts.
const std::string kDamaged =
    "The file \"/nowhere/book.xlsx\" is damaged or not a valid \".xlsx\" spreadsheet.";

// Limits with little memory and, for the child that hangs, a short wait.
TSheetChildLimits Small(std::chrono::milliseconds answerTime = 30s) {
    // Starts from the limits for an empty file and then tightens them.
    TSheetChildLimits limits = SheetChildLimits(0);
    limits.answerTime = answerTime;
    limits.memory = 256 * kMebibyte;
    return limits;
}

TEST(SheetChildReader, ARefusedOpenGivesTheReadersMessage) {
    std::string error;
    const auto reader = OpenSheetReaderInChild(
        kPath,
        [](const std::string& path, std::string& message) -> std::unique_ptr<ISheetReader> {
            // The opener's own message reaches the caller unchanged.
            message = "No " + path + ".";
            return nullptr;
        },
        Small(), error);
    EXPECT_FALSE(reader);
    EXPECT_EQ(error, "No /nowhere/book.xlsx.");
}

TEST(SheetChildReader, AnAbortWhileOpeningGivesDamaged) {
    std::string error;
    // An abort during opening gives kDamaged, since the child sends no message of its own.
    const auto reader = OpenSheetReaderInChild(
        kPath,
        [](const std::string&, std::string&) -> std::unique_ptr<ISheetReader> { std::abort(); },
        Small(), error);
    EXPECT_FALSE(reader);
    EXPECT_EQ(error, kDamaged);
}

// Each way a sheet's reading can fail in the child, asked twice: the second
// time gives the same message without a new child.
TEST(SheetChildReader, EveryFailureOfASheetGivesOneMessage) {
    struct TCase {
        const char* label;
        TFakeReader::TRead read;
        std::string message;
        // The hanging case lowers this to 300 ms, far below its 60-second sleep.
        std::chrono::milliseconds answerTime = 30s;
    };
    std::vector<TCase> cases = {
        {"aborts", [](std::size_t, TSheetRows&, std::string&) -> bool { std::abort(); }, kDamaged},
        {"hangs",
         [](std::size_t, TSheetRows&, std::string&) {
             std::this_thread::sleep_for(60s);
             return false;
         },
         "The file \"/nowhere/book.xlsx\" could not be read in time: it is damaged or too large.",
         300ms},
    };
    // The endless-allocation case is added only when built without AddressSanitizer.
    if (!kAddressSanitizer)
        cases.push_back({"allocates without end",
                         [](std::size_t, TSheetRows& rows, std::string&) {
                             // Each pass adds a row of 2^20 empty strings until the memory limit
                             // stops the child.
                             for (;;) rows.push_back(std::vector<std::string>(1 << 20));
                             return true;
                         },
                         "The file \"/nowhere/book.xlsx\" is too large to open."});
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.label);
        std::string error;
        const auto reader =
            OpenSheetReaderInChild(kPath, Opening(c.read), Small(c.answerTime), error);
        ASSERT_TRUE(reader) << error;
        EXPECT_EQ(reader->SheetNames(), (std::vector<std::string>{"A", "B"}));
        TSheetRows rows = {{"kept"}};
        // Sheet 0 fails with the case's message and leaves `rows` as it was.
        EXPECT_FALSE(reader->ReadSheet(0, rows, error));
        EXPECT_EQ(error, c.message);
        EXPECT_EQ(rows, TSheetRows{{"kept"}});
        error.clear();
        // Sheet 1 gives the same message as sheet 0.
        EXPECT_FALSE(reader->ReadSheet(1, rows, error));
        EXPECT_EQ(error, c.message);
    }
}

// A sheet the reader refuses leaves the child serving the next request.
TEST(SheetChildReader, ARefusedSheetKeepsTheChildForTheNext) {
    std::string error;
    const auto reader = OpenSheetReaderInChild(
        kPath, Opening([](std::size_t index, TSheetRows& rows, std::string& message) {
            if (index == 0) {
                message = "Sheet A is refused.";
                return false;
            }
            // A 200,000-character text checks that a large answer from the child arrives whole.
            rows = {{"b", std::string(200'000, 'x')}};
            return true;
        }),
        Small(), error);
    ASSERT_TRUE(reader) << error;
    TSheetRows rows;
    // After the refusal the same reader still reads sheet 1.
    EXPECT_FALSE(reader->ReadSheet(0, rows, error));
    EXPECT_EQ(error, "Sheet A is refused.");
    ASSERT_TRUE(reader->ReadSheet(1, rows, error)) << error;
    EXPECT_EQ(rows, (TSheetRows{{"b", std::string(200'000, 'x')}}));
}

TEST(SheetChildReader, LimitsGrowWithTheFileUpToTheirCaps) {
    struct TCase {
        std::uint64_t fileBytes, memory;
        unsigned seconds;
    };
    // One MiB plus one byte counts as two MiB toward the time, while memory grows with every byte.
    // 2^50 bytes puts both at their caps.
    const TCase cases[] = {
        {0, kSheetChildMemoryBase, kSheetChildSecondsBase},
        {kMebibyte + 1, kSheetChildMemoryBase + (kMebibyte + 1) * kSheetChildMemoryPerFileByte,
         kSheetChildSecondsBase + 2 * kSheetChildSecondsPerMebibyte},
        {std::uint64_t{1} << 50, kSheetChildMemoryMax, kSheetChildSecondsMax},
    };
    for (const TCase& c : cases) {
        const TSheetChildLimits limits = SheetChildLimits(c.fileBytes);
        EXPECT_EQ(limits.memory, c.memory) << c.fileBytes;
        EXPECT_EQ(limits.cpuSeconds, c.seconds) << c.fileBytes;
        // The wait for an answer is the CPU time multiplied by kSheetChildWallFactor.
        EXPECT_EQ(limits.answerTime, std::chrono::seconds(kSheetChildWallFactor * c.seconds))
            << c.fileBytes;
    }
}

}  // namespace
}  // namespace qv
