/*
 * Checks the sheet wire format from both ends. Answers are written through TWireWriter into a
 * string, then read back by ReadSheetAnswer from a TWireReader that gets the bytes in small
 * pieces. Written and ReadFrom join the two halves, so each test states only what goes in and what
 * must come out. The tests cover round trips of rows, name lists and messages, the byte layout of
 * counts, and refusal of malformed, cut-short and over-budget input.
 */
#include "project/import/sheet_wire.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include <gtest/gtest.h>

namespace qv {
namespace {

// Writes with `write` and gives back the bytes.
template <typename F>
std::string Written(F write) {
    std::string bytes;
    TWireWriter out([&](std::string_view b) {
        bytes.append(b);
        return true;
    });
    write(out);
    EXPECT_TRUE(out.Flush());
    return bytes;
}

// Reads one answer from `bytes`, handed over in pieces of at most `piece`.
bool ReadFrom(const std::string& bytes, TSheetAnswer& answer, std::size_t piece = 7,
              std::uint64_t budget = kMaxSheetReplyBytes) {
    std::size_t at = 0;
    TWireReader in(
        [&](char* data, std::size_t size) {
            // Each read gets the smallest of the room offered, the piece size and what is left.
            // With the default of 7, counts and long texts are split over several reads, and once
            // all bytes are handed over every further read gets 0.
            const std::size_t n = std::min({size, piece, bytes.size() - at});
            std::memcpy(data, bytes.data() + at, n);
            at += n;
            return n;
        },
        budget);
    return ReadSheetAnswer(in, answer);
}

std::string Count(std::uint64_t value) {
    return Written([&](TWireWriter& out) { out.Count(value); });
}

TEST(SheetWire, AnswersComeBackAsSent) {
    // A 100,000-byte cell, an empty cell and a non-ASCII text must all survive being cut into
    // 7-byte reads.
    const std::string longText(100'000, 'z');
    const TSheetRows rows = {{"X", "Y", ""}, {"1", "Zürich", longText}};
    TSheetAnswer answer;
    ASSERT_TRUE(ReadFrom(Written([&](TWireWriter& out) { WriteSheetRows(out, rows); }), answer));
    EXPECT_EQ(answer.kind, TSheetAnswer::TKind::Sheet);
    EXPECT_EQ(answer.rows, rows);

    const std::vector<std::string> names = {"Data", "", "Types"};
    ASSERT_TRUE(ReadFrom(Written([&](TWireWriter& out) { WriteSheetList(out, names); }), answer));
    EXPECT_EQ(answer.kind, TSheetAnswer::TKind::List);
    EXPECT_EQ(answer.names, names);

    ASSERT_TRUE(
        ReadFrom(Written([](TWireWriter& out) { WriteSheetMessage(out, "Broken."); }), answer));
    EXPECT_EQ(answer.kind, TSheetAnswer::TKind::Message);
    EXPECT_EQ(answer.message, "Broken.");

    ASSERT_TRUE(ReadFrom(Written([](TWireWriter& out) { WriteSheetRows(out, {}); }), answer));
    EXPECT_EQ(answer.kind, TSheetAnswer::TKind::Sheet);
    EXPECT_TRUE(answer.rows.empty());
}

TEST(SheetWire, CountsTakeOneByteForEverySevenBits) {
    EXPECT_EQ(Count(0), std::string(1, '\0'));
    EXPECT_EQ(Count(127), "\x7F");
    // Each byte holds seven bits, lowest first, with the top bit set while more bytes follow. So
    // 128 is a low group of 0 marked as 0x80, then 1, and 300 (2 * 128 + 44) becomes 0xAC 0x02.
    EXPECT_EQ(Count(128), "\x80\x01");
    // Sixty-four bits need ten groups of seven, and the last group holds one bit.
    EXPECT_EQ(Count(std::numeric_limits<std::uint64_t>::max()).size(), 10u);
    for (std::uint64_t value :
         {std::uint64_t{300}, std::uint64_t{1} << 40, std::numeric_limits<std::uint64_t>::max()}) {
        const std::string bytes = Count(value);
        std::size_t at = 0;
        TWireReader in(
            [&](char* data, std::size_t size) {
                const std::size_t n = std::min(size, bytes.size() - at);
                std::memcpy(data, bytes.data() + at, n);
                at += n;
                return n;
            },
            100);
        std::uint64_t read = 0;
        EXPECT_TRUE(in.Count(read));
        EXPECT_EQ(read, value);
    }
}

// Garbage of every kind is refused, and a claimed length is never believed
// beyond its cap: the reader stops without reserving what was claimed.
TEST(SheetWire, GarbageAndLengthsOverTheCapsAreRefused) {
    const std::string sheet = Written([](TWireWriter& out) {
        WriteSheetRows(out, {{"a", "b"}, {"c", "d"}});
    });
    const std::string head = "QVS1";
    struct TCase {
        const char* label;
        std::string bytes;
    };
    // Each case begins like a real answer: four head bytes, a kind letter, then counts. The last
    // two break the count itself. Eleven bytes is one more than any 64-bit value needs. Nine full
    // groups already give 63 bits, so 0x02 in the tenth byte would set a 65th.
    const TCase cases[] = {
        {"nothing", ""},
        {"another start", "QVS2" + sheet.substr(4)},
        {"an unknown kind", head + "X" + Count(0)},
        {"a list of too many names", head + "L" + Count(kMaxSheetCount + 1)},
        {"a name over its cap", head + "L" + Count(1) + Count(kMaxSheetNameBytes + 1)},
        {"a message longer than what follows", head + "E" + Count(1'000'000) + "short"},
        {"rows over the cap", head + "S" + Count(kMaxSheetRows + 1) + Count(1)},
        {"columns over the cap", head + "S" + Count(1) + Count(kMaxSheetColumns + 1)},
        {"cells over the cap", head + "S" + Count(kMaxSheetCells / 2 + 1) + Count(2)},
        {"rows without columns", head + "S" + Count(5) + Count(0)},
        {"a cell of 2^63 bytes", head + "S" + Count(1) + Count(1) + Count(std::uint64_t{1} << 63)},
        {"a count of eleven bytes", head + "E" + std::string(10, '\x80') + std::string(1, '\0')},
        {"a count beyond 64 bits", head + "E" + std::string(9, '\xFF') + "\x02"},
    };
    for (const TCase& c : cases) {
        TSheetAnswer answer;
        EXPECT_FALSE(ReadFrom(c.bytes, answer)) << c.label;
    }
    // Every answer cut short is refused.
    for (std::size_t n = 0; n < sheet.size(); ++n) {
        TSheetAnswer answer;
        // Every prefix of a good answer must fail, the empty one included, so no cut-short answer
        // reads as complete.
        EXPECT_FALSE(ReadFrom(sheet.substr(0, n), answer)) << n;
    }
    // And one over the budget.
    TSheetAnswer answer;
    // The budget caps the total bytes taken: a budget equal to the answer's size is enough, and
    // one byte less fails.
    EXPECT_TRUE(ReadFrom(sheet, answer, 7, sheet.size()));
    EXPECT_FALSE(ReadFrom(sheet, answer, 7, sheet.size() - 1));
}

}  // namespace
}  // namespace qv
