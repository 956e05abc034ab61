#include "project/report/json_writer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "project/report/json_by_hand.h"
#include "project/report/kept_text_sink.h"

namespace qv {
namespace {

using nlohmann::json;

std::string NumberText(double x) {
    char buffer[kJsonNumberSize];
    return {buffer, FormatJsonNumber(buffer, x)};
}

std::string LibraryText(const json& value) {
    return value.dump(2, ' ', false, json::error_handler_t::replace);
}

// The significant digits of a number's text, without sign, point, exponent
// and the zeros around them: "0.00120" and "1.2e-03" both give "12".
std::string SignificantDigits(const std::string& text) {
    std::string digits;
    for (const char c : text) {
        if (c == 'e') break;
        if (c >= '0' && c <= '9') digits.push_back(c);
    }
    digits.erase(0, digits.find_first_not_of('0'));
    digits.erase(digits.find_last_not_of('0') + 1);
    return digits;
}

TEST(JsonNumber, WritesDoublesLikeTheLibrary) {
    const double inf = std::numeric_limits<double>::infinity();
    const struct {
        double x;
        const char* text;
    } cases[] = {
        {0.0, "0.0"},
        {-0.0, "-0.0"},
        {1.0, "1.0"},
        {-2.5, "-2.5"},
        {100.0, "100.0"},
        {0.1, "0.1"},
        {1.0 / 3, "0.3333333333333333"},
        {-2.0 / 3, "-0.6666666666666666"},
        {0.001, "0.001"},
        {1e-4, "0.0001"},
        {1.25e-4, "0.000125"},
        {1e-5, "1e-05"},
        {-1.5e-7, "-1.5e-07"},
        {123456789012345.6, "123456789012345.6"},
        {999999999999999.9, "999999999999999.9"},
        {100008.0, "100008.0"},
        {-42.0, "-42.0"},
        {123000.0, "123000.0"},
        {999999999999999.0, "999999999999999.0"},
        {4503599627370496.0, "4.503599627370496e+15"},
        {1e14, "100000000000000.0"},
        {1e15, "1e+15"},
        {1e16, "1e+16"},
        {1.5e16, "1.5e+16"},
        {1e100, "1e+100"},
        {-1e-100, "-1e-100"},
        {std::numeric_limits<double>::max(), "1.7976931348623157e+308"},
        {std::numeric_limits<double>::min(), "2.2250738585072014e-308"},
        {std::numeric_limits<double>::denorm_min(), "5e-324"},
        {2.2250738585072009e-308, "2.225073858507201e-308"},
        {std::nan(""), "null"},
        {inf, "null"},
        {-inf, "null"},
    };
    EXPECT_EQ(NumberText(-std::numeric_limits<double>::min()).size(), kLongestJsonNumber);
    for (const auto& c : cases) {
        EXPECT_EQ(NumberText(c.x), c.text) << c.text;
        EXPECT_EQ(json(c.x).dump(), c.text) << "the library's own text of " << c.text;
    }
}

TEST(JsonNumber, WritesTheShortestDigitsWhereTheLibraryWritesMore) {
    // The library's digits of 1e23 read back to the same double, but are
    // not the shortest that do.
    EXPECT_EQ(json(1e23).dump(), "9.999999999999999e+22");
    EXPECT_EQ(NumberText(1e23), "1e+23");
    EXPECT_EQ(std::strtod("1e+23", nullptr), 1e23);
}

// Doubles of every magnitude from random bits: the text reads back to the
// same double, and wherever the library finds the same digits, the texts
// are the same (where they differ, ours has no more digits).
TEST(JsonNumber, ReadsBackAndKeepsTheLibrarysLayout) {
    std::mt19937_64 random(20240613);
    int sameDigits = 0;
    for (int i = 0; i < 100000; ++i) {
        std::uint64_t bits = random();
        // Half of them near 1, where the fixed and exponent forms meet.
        if (i % 2) bits = (bits & 0x800FFFFFFFFFFFFFull) | ((1023ull - 20 + bits % 40) << 52);
        double x;
        std::memcpy(&x, &bits, sizeof x);
        if (!std::isfinite(x)) continue;
        const std::string ours = NumberText(x), library = json(x).dump();
        ASSERT_EQ(std::strtod(ours.c_str(), nullptr), x) << ours;
        ASSERT_LE(ours.size(), kLongestJsonNumber) << ours;
        if (SignificantDigits(ours) == SignificantDigits(library)) {
            ASSERT_EQ(ours, library);
            ++sameDigits;
        } else {
            ASSERT_LE(SignificantDigits(ours).size(), SignificantDigits(library).size())
                << ours << " " << library;
        }
    }
    EXPECT_GT(sameDigits, 95000);
}

// Whole numbers of every length, below 10^15 and above up to 2^53 (beyond,
// the library's digits are not always the shortest).
TEST(JsonNumber, WritesWholeNumbersLikeTheLibrary) {
    std::mt19937_64 random(20261214);
    std::uniform_real_distribution<double> unit(-1, 1);
    for (int digits = 1; digits <= 16; ++digits) {
        const double scale = digits < 16 ? std::pow(10.0, digits) : 0x1p53;
        for (int i = 0; i < 2000; ++i) {
            const double x = std::trunc(unit(random) * scale);
            ASSERT_EQ(NumberText(x), json(x).dump());
        }
    }
}

json Nested() {
    return json{
        {"empty object", json::object()},
        {"empty array", json::array()},
        {"numbers", {1.5, -0.0, 3, -7, 1e-5, nullptr}},
        {"texts", {"plain", "tab\tquote\"back\\slash", "caf\xC3\xA9", "bad \xFF byte", ""}},
        {"flags", {true, false}},
        {"nested", {{"a", {{{"b", json::array()}}, json::object(), {json::array()}}}}},
        {"key with \"quote\"", 0.25},
        {"\xE9t\xE9", "latin-1 key"},
    };
}

TEST(JsonWriter, LaysOutValuesLikeTheLibrary) {
    const json cases[] = {Nested(),  json::object(), json::array(), json(2.5),
                          json("x"), json(nullptr),  json({1, 2}),  json({{"k", json::object()}})};
    for (const json& value : cases) {
        TJsonWriter byHand;
        WriteByHand(byHand, value);
        EXPECT_EQ(byHand.Text(), LibraryText(value));
        TJsonWriter whole;
        whole.Value(value);
        EXPECT_EQ(whole.Text(), LibraryText(value));
    }
}

// A part written on its own at level 0 or at its own level, then put in its
// place, gives the same text as writing it in place.
TEST(JsonWriter, PutsPartsWrittenApartInTheirPlace) {
    const json part = Nested();
    const json document = {{"head", 1}, {"parts", {part, json::array(), part}}};

    TJsonWriter apart;
    WriteByHand(apart, part);
    TJsonWriter atItsLevel(2);
    WriteByHand(atItsLevel, part);
    TJsonWriter empty(2);
    WriteByHand(empty, json::array());

    TJsonWriter writer;
    writer.BeginObject();
    writer.Key("head");
    writer.Integer(1);
    writer.Key("parts");
    writer.BeginArray();
    writer.Formatted(apart.Text());
    writer.Value(json::array());
    const std::string before = writer.Take();
    writer.Formatted(atItsLevel.Text(), 2);
    writer.EndArray();
    writer.EndObject();
    EXPECT_EQ(before + writer.Text(), LibraryText(document));
    EXPECT_EQ(empty.Text(), "[]");
}

// A long array's items made in blocks by writers of their own, joined in
// their order; a sink gets the same text as a writer that keeps it.
TEST(JsonWriter, JoinsItemsMadeInBlocks) {
    json numbers = json::array();
    for (int i = 0; i < 6000; ++i) numbers.push_back(i % 7 ? json(i / 7.0) : json(nullptr));
    const json document = {{"empty", json::array()}, {"numbers", numbers}};

    TKeptTextSink sink;
    TJsonWriter writer(sink);
    writer.BeginObject();
    writer.Key("empty");
    writer.BeginArray();
    TJsonWriter none(writer.Depth() - 1);
    none.BeginItems();
    writer.Items(none);
    writer.EndArray();
    writer.Key("numbers");
    const int level = writer.Depth();
    writer.BeginArray();
    for (size_t from = 0; from < numbers.size(); from += 1500) {
        TJsonWriter block(level);
        block.BeginItems();
        for (size_t i = from; i < from + 1500; ++i) WriteByHand(block, numbers[i]);
        writer.Items(block);
    }
    writer.EndArray();
    writer.EndObject();
    EXPECT_LT(writer.Text().size(), 1u << 16) << "passed on to the sink as it goes";
    writer.Flush();
    EXPECT_TRUE(writer.Text().empty());
    EXPECT_EQ(sink.text, LibraryText(document));
}

// A long block of items goes to the sink as it was made, a short one with
// the writer's own text; the writer of the blocks makes the next one in its
// place.
TEST(JsonWriter, PassesLongBlocksOfItemsOnWhole) {
    std::vector<double> numbers;
    for (int i = 0; i < 12000; ++i) numbers.push_back(i / 3.0);
    const json document = {{"first", 1}, {"numbers", numbers}};

    TKeptTextSink sink;
    TJsonWriter writer(sink);
    writer.BeginObject();
    writer.Key("first");
    writer.Integer(1);
    writer.Key("numbers");
    const int level = writer.Depth();
    writer.BeginArray();
    TJsonWriter block(level);
    std::vector<const char*> longBlocks;
    const std::span<const double> all(numbers);
    for (const auto& [from, count] : {std::pair{0, 5000}, {5000, 100}, {5100, 6900}}) {
        block.BeginItems();
        block.Numbers(all.subspan(static_cast<size_t>(from), static_cast<size_t>(count)));
        if (count > 1000) longBlocks.push_back(block.Text().data());
        writer.Items(block);
        EXPECT_TRUE(block.Text().empty());
    }
    writer.EndArray();
    writer.EndObject();
    writer.Flush();
    EXPECT_EQ(sink.text, LibraryText(document));
    for (const char* data : longBlocks)
        EXPECT_NE(std::find(sink.blocks.begin(), sink.blocks.end(), data), sink.blocks.end());
}

// Numbers written in runs lay out as written one by one, at every depth (a
// short indent is copied in one move, a longer one filled).
TEST(JsonWriter, WritesRunsOfNumbersAsOneByOne) {
    std::vector<double> numbers;
    for (int i = 0; i < 500; ++i) numbers.push_back(i % 50 ? (i - 250) / 7.0 : std::nan(""));
    const std::span<const double> all(numbers);
    for (const int level : {0, 1, 14, 15, 40}) {
        SCOPED_TRACE(level);
        TJsonWriter byOne(level), inRuns(level);
        byOne.BeginArray();
        for (const double x : numbers) byOne.Number(x);
        byOne.EndArray();
        inRuns.BeginArray();
        inRuns.Numbers(all.first(1));
        inRuns.Numbers(all.subspan(1));
        inRuns.EndArray();
        EXPECT_EQ(inRuns.Text(), byOne.Text());
    }
}

// A part written apart moved deeper, with short and long indents and a line
// longer than the writer's buffer, is the part written in place.
TEST(JsonWriter, MovesAPartDeeperLineByLine) {
    const json part = {{"long", std::string(5000, 'x')}, {"nested", Nested()}};
    TJsonWriter apart;
    WriteByHand(apart, part);
    for (const int level : {1, 5, 16, 20}) {
        SCOPED_TRACE(level);
        TJsonWriter inPlace(level), moved(level);
        WriteByHand(inPlace, part);
        moved.Formatted(apart.Text());
        EXPECT_EQ(moved.Text(), inPlace.Text());
    }
}

}  // namespace
}  // namespace qv
