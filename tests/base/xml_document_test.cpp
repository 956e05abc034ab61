/*
 * Round-trips TXmlDocument through its string and file forms, and tests the helper functions next
 * to it. A document is built from a root name and filled through TXmlElement writers. It is saved
 * with SaveToString or SaveToFile and read back with LoadFromString or LoadFromFile, which give a
 * falsy result on failure and can report why through an error string. Reading goes through Child,
 * Find and the As* readers, and each reader falls back to the caller's default. Text sanitizing,
 * numbered-child lookup, count clamping and date-time formatting are tested as functions of their
 * own.
 */
#include "base/xml_document.h"

#include <filesystem>
#include <fstream>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "support/test_folder.h"

namespace qv {
namespace {

TEST(XmlDocument, WritesDeclarationAndValueForms) {
    TXmlDocument doc("Time_Series");
    TXmlElement root = doc.Root();
    // Values below one are written without a leading zero, so 0.5 appears as ".5". Large values
    // are written in exponent form, so 123456789 appears as "1.23456789E8".
    root.WriteFloat("Half", 0.5);
    root.WriteFloat("Big", 123456789);
    root.WriteBool("On", true);
    root.WriteBool("Off", false);
    root.WriteInteger("Count", -12);
    root.WriteText("Title", "a < b & \"c\"");
    const std::string text = doc.SaveToString();
    // rfind with start position 0 only matches at the beginning, so the declaration must be the
    // very first text of the output.
    EXPECT_EQ(text.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?>", 0), 0u) << text;
    for (const char* part :
         {"<Half>.5</Half>", "<Big>1.23456789E8</Big>", "<On>True</On>", "<Off>False</Off>",
          "<Count>-12</Count>", "<Title>a &lt; b &amp; \"c\"</Title>"})
        EXPECT_NE(text.find(part), std::string::npos) << part << "\n" << text;

    // Loading the saved text must give back every value written, including the escaped title
    // unchanged.
    auto back = TXmlDocument::LoadFromString(text);
    ASSERT_TRUE(back);
    const TXmlElement r = back->Root();
    EXPECT_EQ(r.Name(), "Time_Series");
    EXPECT_EQ(r.Child("Half").AsFloat(0), 0.5);
    EXPECT_TRUE(r.Child("On").AsBool(false));
    EXPECT_FALSE(r.Child("Off").AsBool(true));
    EXPECT_EQ(r.Child("Count").AsInteger(0), -12);
    EXPECT_EQ(r.Child("Title").AsText(""), "a < b & \"c\"");
}

TEST(XmlDocument, MissingOrMalformedValuesGiveTheDefault) {
    auto doc = TXmlDocument::LoadFromString(
        "<r><Num>abc</Num><Flag>maybe</Flag><Int>4.5</Int><When>yesterday</When></r>");
    ASSERT_TRUE(doc);
    const TXmlElement r = doc->Root();
    EXPECT_EQ(r.Child("Missing").AsFloat(7.5), 7.5);
    // Malformed text counts as missing, so each of these yields the default rather than a partial
    // parse: "abc" as a float, "maybe" as a bool, "4.5" as an integer (not truncated to 4) and
    // "yesterday" as a date.
    EXPECT_EQ(r.Child("Num").AsFloat(7.5), 7.5);
    EXPECT_TRUE(r.Child("Flag").AsBool(true));
    EXPECT_EQ(r.Child("Int").AsInteger(3), 3);
    EXPECT_EQ(r.Child("Missing").AsText("def"), "def");
    const TDateTime def{};
    EXPECT_EQ(r.Child("When").AsDateTime(def), def);
    // Child and Find on an element that was not found return another empty element instead of
    // failing, so lookups can be chained without checks.
    EXPECT_FALSE(r.Child("Missing").Child("Deeper"));
    EXPECT_FALSE(r.Find("Missing").Find("Deeper"));
}

// "find" is depth-first in document order; "child" sees direct children only.
TEST(XmlDocument, FindIsDepthFirstChildIsDirect) {
    auto doc =
        TXmlDocument::LoadFromString("<r><a><x>deep</x></a><x>direct</x><b><x>later</x></b></r>");
    ASSERT_TRUE(doc);
    // The x inside a comes first in document order, so depth-first Find returns it before the
    // direct child x that follows a.
    EXPECT_EQ(doc->Root().Find("x").Text(), "deep");
    EXPECT_EQ(doc->Root().Child("x").Text(), "direct");
    EXPECT_EQ(doc->Root().Child("b").Find("x").Text(), "later");
}

TEST(XmlDocument, UnwritableCharactersAreReplacedAndLineBreaksKept) {
    TXmlDocument doc("r");
    // The text mixes a control byte \x01 and the byte \xff, which is not valid UTF-8, with CR LF,
    // a tab and plain characters.
    doc.Root().WriteText("T", std::string("a\x01z\r\nline\tend \xff!"));
    doc.Root().SetAttribute("A", std::string("q\x02\r"));
    doc.Root().WriteText("Report", "line 1\rline 2\r");
    auto back = TXmlDocument::LoadFromString(doc.SaveToString());
    ASSERT_TRUE(back) << doc.SaveToString();
    // Each unwritable byte becomes one U+FFFD (EF BF BD in UTF-8), while CR LF and the tab come
    // back as they were.
    EXPECT_EQ(back->Root().Child("T").Text(), "a\xEF\xBF\xBDz\r\nline\tend \xEF\xBF\xBD!");
    EXPECT_EQ(back->Root().Attribute("A"), "q\xEF\xBF\xBD\r");
    // A bare \r must survive both the save and the parse, in text as in the attribute above.
    EXPECT_EQ(back->Root().Child("Report").Text(), "line 1\rline 2\r");
    // A lead byte at the very end with no continuation byte is replaced by a single U+FFFD, while
    // the complete é before it stays.
    EXPECT_EQ(SanitizeXmlText("\xC3\xA9t\xC3"), "\xC3\xA9t\xEF\xBF\xBD");  // é then a cut sequence
}

// Which numbered children are taken: "index:text" per kept slot, "-" for a gap.
TEST(XmlDocument, IndexedChildrenAreBoundedByTheChildrenPresent) {
    // How the cases behave: a list counted from 1 leaves slot 0 empty, and limit 2 drops V_2. An
    // index far past the others, even the largest long long, is not taken. Of two V_0 the first
    // wins. Suffixes that are not plain numbers and other prefixes are ignored. Slots follow the
    // number, not document order.
    const struct {
        const char* children;
        long long limit;
        const char* taken;
    } cases[] = {
        {"<V_0>a</V_0><V_1>b</V_1><V_2>c</V_2>", 3, "0:a 1:b 2:c"},
        {"<V_1>a</V_1><V_2>b</V_2>", 3, "- 1:a 2:b"},  // a list counted from 1
        {"<V_0>a</V_0><V_1>b</V_1><V_2>c</V_2>", 2, "0:a 1:b"},
        {"<V_0>a</V_0><V_1999999999>far</V_1999999999>", 2'000'000'000, "0:a"},
        {"<V_0>a</V_0><V_9223372036854775807>far</V_9223372036854775807>",
         std::numeric_limits<long long>::max(), "0:a"},
        {"<V_0>a</V_0><V_0>second</V_0><V_x1>x</V_x1><V_1-1>x</V_1-1><W_1>x</W_1>", 5, "0:a"},
        {"<V_2>a</V_2><V_0>b</V_0>", 5, "0:b - 2:a"},
        {"", 5, ""},
    };
    for (const auto& c : cases) {
        const auto doc = TXmlDocument::LoadFromString(std::string("<r>") + c.children + "</r>");
        ASSERT_TRUE(doc) << c.children;
        std::string taken;
        // Each slot holds the child with that index; a falsy slot is a gap, which found[i] tests
        // for.
        const auto found = IndexedChildren(doc->Root(), "V_", c.limit);
        for (size_t i = 0; i < found.size(); ++i) {
            if (!taken.empty()) taken += ' ';
            taken += found[i] ? std::to_string(i) + ":" + found[i].Text() : "-";
        }
        EXPECT_EQ(taken, c.taken) << c.children;
    }
    // ClampedCount caps at kMaxNumberedChildren, turns a negative count into zero and leaves 48 as
    // it is.
    EXPECT_EQ(ClampedCount(std::numeric_limits<long long>::max()), kMaxNumberedChildren);
    EXPECT_EQ(ClampedCount(-5), 0);
    EXPECT_EQ(ClampedCount(48), 48);
}

TEST(XmlDocument, DateTimeForms) {
    // The moment is 09:05:07.125 UTC on 13 December 2026; the 7125 ms add 7 seconds and 125
    // milliseconds.
    TDateTime moment;
    moment.utc = std::chrono::sys_days(std::chrono::year_month_day(
                     std::chrono::year(2026), std::chrono::month(12), std::chrono::day(13))) +
                 std::chrono::hours(9) + std::chrono::minutes(5) + std::chrono::milliseconds(7125);
    moment.offsetMinutes = 60;
    // The offset shifts the UTC moment for display: 09:05 plus 60 minutes is 10:05 with +01:00,
    // and 09:05 minus 330 minutes is 03:35 with -05:30.
    EXPECT_EQ(FormatDateTime(moment), "2026-12-13T10:05:07.125+01:00");
    moment.offsetMinutes = -330;
    EXPECT_EQ(FormatDateTime(moment), "2026-12-13T03:35:07.125-05:30");
    moment.offsetMinutes = 0;
    EXPECT_EQ(FormatDateTime(moment), "2026-12-13T09:05:07.125Z");
    // Parsing keeps the offset as well as the moment: the UTC time stays 09:05:07.125 and
    // offsetMinutes is 60.
    EXPECT_EQ(ParseDateTime("2026-12-13T10:05:07.125+01:00"), std::optional<TDateTime>([&] {
                  TDateTime m = moment;
                  m.offsetMinutes = 60;
                  return m;
              }()));

    TDateTime midnight;
    midnight.utc = std::chrono::sys_days(std::chrono::year_month_day(
        std::chrono::year(2024), std::chrono::month(2), std::chrono::day(29)));
    // Exact midnight with no offset is written and read as a date alone. 29 February is valid
    // because 2024 is a leap year.
    EXPECT_EQ(FormatDateTime(midnight), "2024-02-29");
    EXPECT_EQ(ParseDateTime("2024-02-29"), midnight);
    // Refused in turn: a day past the month's end, a one-digit month, hour 25 and a time without
    // seconds.
    for (const char* bad : {"2024-02-30", "2024-1-01", "2024-01-01T25:00:00", "2024-01-01T10:00"})
        EXPECT_FALSE(ParseDateTime(bad)) << bad;
}

class XmlFileTest : public TTestFolder {
  protected:
};

TEST_F(XmlFileTest, SaveReplacesTheFileAndLeavesNoTemporary) {
    const auto path = dir / "setup.xml";
    std::ofstream(path) << "old content";
    TXmlDocument doc("Setup");
    doc.Root().WriteFloat("X", 20240131);
    ASSERT_TRUE(doc.SaveToFile(path));
    auto back = TXmlDocument::LoadFromFile(path);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->Root().Child("X").AsFloat(0), 20240131);
    // Only setup.xml is left in the folder: the old file was replaced and no temporary file
    // remains beside it.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), {}), 1);
}

TEST_F(XmlFileTest, FailuresAreReported) {
    std::string error;
    TXmlDocument doc("Setup");
    // The parent folders do not exist, so the write fails.
    EXPECT_FALSE(doc.SaveToFile(dir / "no" / "such" / "folder.xml", &error));
    EXPECT_NE(error.find("Cannot write"), std::string::npos);
    EXPECT_FALSE(TXmlDocument::LoadFromFile(dir / "missing.xml", &error));
    EXPECT_NE(error.find("Cannot open"), std::string::npos);
    // b is never closed before a ends, so the parse fails with some message.
    std::ofstream(dir / "broken.xml") << "<a><b></a>";
    EXPECT_FALSE(TXmlDocument::LoadFromFile(dir / "broken.xml", &error));
    EXPECT_FALSE(error.empty());
}

}  // namespace
}  // namespace qv
