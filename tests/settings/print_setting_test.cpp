/*
 * Tests the print settings object: its stored XML form and key order, a round trip of every field
 * through XML text, copying with Assign, resetting with SetDefaults, loads that change only the
 * keys present, and how out-of-range or unreadable numbers are handled on load. The field-driven
 * test walks TPrintSetting::Fields() with GetSetting and SetSetting, so it also covers any field
 * added to that table.
 */
#include "settings/print_setting.h"

#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "base/xml_document.h"

namespace qv {
namespace {

std::vector<std::pair<std::string, std::string>> Children(const TXmlElement& e) {
    std::vector<std::pair<std::string, std::string>> out;
    for (const TXmlElement& c : e.Children()) out.emplace_back(c.Name(), c.Text());
    return out;
}

// Parses XML text; on a parse failure the test is marked failed but still gets a document named
// empty to read from.
TXmlDocument Load(const std::string& text) {
    auto doc = TXmlDocument::LoadFromString(text);
    EXPECT_TRUE(doc) << text;
    return doc ? std::move(*doc) : TXmlDocument("empty");
}

// The stored form of a new object: every key in order with its default.
TEST(PrintSetting, DefaultsInStoredOrder) {
    TXmlDocument doc("setup");
    TXmlElement root = doc.Root();
    // SaveToXml adds a child with the given name under root and returns it; its children must
    // appear in exactly this order.
    const TXmlElement print = TPrintSetting().SaveToXml(root, "Print");
    EXPECT_EQ(print.Name(), "Print");
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"HeaderType", "2"},
        {"FooterType", "1"},
        {"FontName", "Courier New"},
        {"FontHeight", "3.5"},
        {"FontNameHeader", "Arial"},
        {"FontHeightHeader", "7"},
        {"FontNameFooter", "Arial"},
        {"FontHeightFooter", "3"},
        {"CustomHeaderText", ""},
        {"RightFooterMask", "1"},
        {"TextRowGap", "1"},
        {"GraphGapFactorWidth", ".1"},
        {"GraphGapFactorHeight", ".1"},
        {"GraphHowManyCol", "2"},
        {"GraphHowManyRow", "4"},
        {"TreeLevelIndentSpaceCount", "2"},
        {"ShowPrinterDialogBeforePrint", "False"},
        {"PrintPreviewInit", "2"},
        {"PrintPreviewMaximalize", "False"},
        {"GraphColor", "16777215"},
        {"Legend", "True"},
        {"Title", "True"},
        {"TitleX", "True"},
        {"TitleY", "True"},
        {"VerticalGrid", "True"},
        {"HorizontalGrid", "True"},
    };
    EXPECT_EQ(Children(print), expected);
}

// A value of the field's kind that differs from the default and lies in its range.
TSettingValue Other(const TSettingField<TPrintSetting>& f, int salt) {
    const TSettingValue def = ToSettingValue(f.def);
    switch (f.Type()) {
        case TSettingType::Boolean:
            return !std::get<bool>(def);
        case TSettingType::Byte:
        case TSettingType::Integer: {
            const long long d = std::get<long long>(def);
            // For example, GraphHowManyCol has default 2, so it takes its range minimum, which the
            // copy check later expects to be 1.
            return d == static_cast<long long>(f.range.min) ? static_cast<long long>(f.range.max)
                                                            : static_cast<long long>(f.range.min);
        }
        case TSettingType::Float:
            return (f.range.min + f.range.max) / 2 + 0.125;
        case TSettingType::Text:
            // The salt keeps text fields distinct; FontName is the third field walked, so it gets
            // salt 3 and reads text 3.
            return "text " + std::to_string(salt);
        case TSettingType::Color:
            return TColor::Rgb(salt, 2 * salt, 3);
    }
    return def;
}

TEST(PrintSetting, EveryFieldRoundTripsAndAssignCopiesIt) {
    TPrintSetting changed;
    int salt = 1;
    // Salts count from 1 in Fields() order, and the assertion stops the test if a value equals its
    // default, since such a field would pass the round trip unchanged.
    for (const auto& field : TPrintSetting::Fields()) {
        const TSettingValue value = Other(field, salt++);
        ASSERT_NE(value, ToSettingValue(field.def)) << field.key;
        SetSetting(changed, field, value);
    }
    TXmlDocument doc("setup");
    TXmlElement root = doc.Root();
    changed.SaveToXml(root, "Print");
    TPrintSetting back;
    // The document is written to a string and parsed again, so every value goes through its stored
    // text.
    back.LoadFromXml(Load(doc.SaveToString()).Root(), "Print");
    for (const auto& field : TPrintSetting::Fields())
        EXPECT_EQ(GetSetting(back, field), GetSetting(changed, field)) << field.key;
    EXPECT_EQ(back, changed);

    // A copy changed afterwards (as a print job's own settings) leaves the original.
    TPrintSetting copy;
    // Assign copies this object's values into its argument, so copy becomes equal to changed;
    // later edits to copy must not reach changed.
    changed.Assign(copy);
    EXPECT_EQ(copy, changed);
    copy.GraphHowManyCol = 7;
    copy.FontName = "Other";
    EXPECT_EQ(changed.GraphHowManyCol, 1);
    EXPECT_EQ(changed.FontName, "text 3");
    changed.SetDefaults();
    EXPECT_EQ(changed, TPrintSetting());
}

TEST(PrintSetting, OnlyThePresentKeysChange) {
    TPrintSetting s;
    s.FontName = "Liberation Mono";
    // Only the Print child is read and the sibling Other is skipped, so FontName keeps its earlier
    // value and only GraphHowManyCol changes.
    s.LoadFromXml(
        Load("<setup><Other/><Print><GraphHowManyCol>3</GraphHowManyCol></Print></setup>").Root(),
        "Print");
    TPrintSetting expected;
    expected.FontName = "Liberation Mono";
    expected.GraphHowManyCol = 3;
    EXPECT_EQ(s, expected);

    // With no Print child the object is left exactly as it was.
    s.LoadFromXml(Load("<setup><NoPrint/></setup>").Root(), "Print");
    EXPECT_EQ(s, expected);
}

TEST(PrintSetting, NumbersAreKeptInsideTheirRanges) {
    TPrintSetting s;
    s.LoadFromXml(Load("<r><Print><GraphHowManyCol>0</GraphHowManyCol>"
                       "<GraphHowManyRow>100000</GraphHowManyRow>"
                       "<FontHeight>-2</FontHeight><FontHeightHeader>1,5</FontHeightHeader>"
                       "<GraphGapFactorWidth>5</GraphGapFactorWidth>"
                       "<HeaderType>7</HeaderType><FooterType>3</FooterType>"
                       "<TextRowGap>abc</TextRowGap><GraphColor>-1</GraphColor>"
                       "<Legend>no</Legend></Print></r>")
                      .Root(),
                  "Print");
    // 0 columns rises to 1 and 100000 rows falls to 10.
    EXPECT_EQ(s.GraphHowManyCol, 1);
    EXPECT_EQ(s.GraphHowManyRow, 10);
    // -2 rises to 0.5, and a comma decimal separator is accepted, so 1,5 reads as 1.5.
    EXPECT_EQ(s.FontHeight, 0.5);
    EXPECT_EQ(s.FontHeightHeader, 1.5);
    EXPECT_EQ(s.GraphGapFactorWidth, 1);
    EXPECT_EQ(s.HeaderType, 2);  // not a header choice: the default
    EXPECT_EQ(s.FooterType, 3);
    EXPECT_EQ(s.TextRowGap, 1);  // not a number: unchanged
    // -1 is not taken as a colour; the field reads back as kColorWhite.
    EXPECT_EQ(s.GraphColor, kColorWhite);
    EXPECT_FALSE(s.Legend);
}

}  // namespace
}  // namespace qv
