/*
 * Tests TKVGraph_Setting, a chart look setting whose values may be unset, in its XML form and its
 * file form. Only a setting marked HasSettings is written, and only its set values become child
 * elements. Loading a Graph_Setting element replaces every value, and values outside a field's
 * range read as unset. Failed saves and loads return false, can report an error text, and leave
 * the setting as it was.
 */
#include "settings/graph_setting.h"

#include <gtest/gtest.h>

#include "base/xml_document.h"
#include "support/test_folder.h"

namespace qv {
namespace {

using GraphSettingFile = TTestFolder;

// Every value is set, with XML-special characters in the title and an empty bottom title, so
// escaping and an empty but set text are both covered.
TKVGraph_Setting Everything() {
    TKVGraph_Setting s;
    s.HasSettings = true;
    s.Color = TColor::Rgb(10, 20, 30);
    s.Legend = static_cast<std::uint8_t>(TGraphLegend::Top);
    s.Title = "Sales < 2005 & \"after\"";
    s.Left_Visible = false;
    s.Left_Title = "Y";
    s.Left_Logarithmic = true;
    s.Bottom_Visible = true;
    s.Bottom_Title = "";
    s.Bottom_Logarithmic = false;
    s.Grid_Horizontal = true;
    s.Grid_Vertical = false;
    return s;
}

// The names and texts of an element's children, "name=text" in order.
std::vector<std::string> Children(const TXmlElement& e) {
    std::vector<std::string> out;
    for (const TXmlElement& c : e.Children()) out.push_back(c.Name() + "=" + c.Text());
    return out;
}

TEST(GraphSetting, XmlFormWritesOnlyEditedSettingsAndSetValues) {
    TXmlDocument doc("TimeSerie_1");
    TXmlElement root = doc.Root();
    // Without HasSettings nothing is written, even though a title is set.
    TKVGraph_Setting never;
    never.Title = "not edited";
    never.SaveToXml(root);
    EXPECT_TRUE(root.Children().empty());

    TKVGraph_Setting emptied;  // edited, then emptied
    emptied.HasSettings = true;
    emptied.SaveToXml(root);
    // An edited setting with no values still writes its legend, as 0.
    EXPECT_EQ(Children(root.Child("Graph_Setting")), std::vector<std::string>{"Legend=0"});

    TXmlDocument full("r");
    TXmlElement fullRoot = full.Root();
    // Color 1971210 is 10 + 20·256 + 30·65536 from Rgb(10, 20, 30). Booleans are written as True
    // and False, and the empty bottom title is still written.
    Everything().SaveToXml(fullRoot);
    EXPECT_EQ(Children(fullRoot.Child("Graph_Setting")),
              (std::vector<std::string>{
                  "Color=1971210", "Legend=3", "Title=Sales < 2005 & \"after\"",
                  "Left_Visible=False", "Left_Title=Y", "Left_Logarithmic=True",
                  "Bottom_Visible=True", "Bottom_Title=", "Bottom_Logarithmic=False",
                  "Grid_Horizontal=True", "Grid_Vertical=False"}));
}

TEST(GraphSetting, LoadingReplacesTheWholeSetting) {
    auto doc = TXmlDocument::LoadFromString(
        "<entry><Key>k</Key><Graph_Setting><Left_Visible>False</Left_Visible>"
        "</Graph_Setting></entry>");
    ASSERT_TRUE(doc);
    // Only Left_Visible is present, so loading clears every other value instead of keeping what
    // Everything set.
    TKVGraph_Setting s = Everything();
    s.LoadFromXml(doc->Root());
    TKVGraph_Setting expected;
    expected.HasSettings = true;
    expected.Left_Visible = false;
    EXPECT_EQ(s, expected);  // every other value unset, legend "Not set"

    // An entry without a Graph_Setting element leaves the setting untouched.
    auto none = TXmlDocument::LoadFromString("<entry><Key>k</Key></entry>");
    TKVGraph_Setting unchanged = Everything();
    unchanged.LoadFromXml(none->Root());
    EXPECT_EQ(unchanged, Everything());
}

TEST(GraphSetting, ValuesOutsideTheirKindReadAsUnset) {
    // A negative color and legend 9 read as unset, with the legend as 0. "yes" reads as true, "1"
    // does not read as true, and "no" reads as false.
    auto doc = TXmlDocument::LoadFromString(
        "<r><Graph_Setting><Color>-16777201</Color><Legend>9</Legend>"
        "<Left_Visible>yes</Left_Visible><Bottom_Visible>1</Bottom_Visible>"
        "<Grid_Vertical>no</Grid_Vertical></Graph_Setting></r>");
    ASSERT_TRUE(doc);
    TKVGraph_Setting s;
    s.LoadFromXml(doc->Root());
    EXPECT_FALSE(s.Color);
    EXPECT_EQ(s.Legend, 0);
    EXPECT_EQ(s.Left_Visible, true);
    EXPECT_FALSE(s.Bottom_Visible);
    EXPECT_EQ(s.Grid_Vertical, false);

    auto none = TXmlDocument::LoadFromString(
        "<r><Graph_Setting><Color>536870911</Color>"
        "</Graph_Setting></r>");
    // This color value is kept as a set "none" color rather than read as unset.
    s.LoadFromXml(none->Root());
    ASSERT_TRUE(s.Color);
    EXPECT_TRUE(s.Color->IsNone());
}

TEST_F(GraphSettingFile, RoundTripWithoutIndentation) {
    const auto path = dir / "look.grs";
    // The file is one line with no indentation, with Graph_Setting directly under a root element,
    // and loading it gives back an equal setting.
    ASSERT_TRUE(Everything().SaveToFile(path));
    const std::string text = ReadFile(path);
    EXPECT_EQ(text.find('\n'), std::string::npos) << text;
    EXPECT_NE(text.find("<root><Graph_Setting>"), std::string::npos) << text;
    TKVGraph_Setting back;
    ASSERT_TRUE(back.LoadFromFile(path));
    EXPECT_EQ(back, Everything());

    // An edited and emptied setting comes back edited and empty.
    TKVGraph_Setting emptied;
    emptied.HasSettings = true;
    ASSERT_TRUE(emptied.SaveToFile(path));
    TKVGraph_Setting loaded = Everything();
    ASSERT_TRUE(loaded.LoadFromFile(path));
    EXPECT_EQ(loaded, emptied);

    // A setting never edited writes only the document element, which loads as no change.
    ASSERT_TRUE(TKVGraph_Setting().SaveToFile(path));
    auto doc = TXmlDocument::LoadFromFile(path);
    ASSERT_TRUE(doc);
    EXPECT_EQ(doc->Root().Name(), "root");
    EXPECT_TRUE(doc->Root().Children().empty());
    TKVGraph_Setting same = Everything();
    EXPECT_TRUE(same.LoadFromFile(path));
    EXPECT_EQ(same, Everything());
}

TEST_F(GraphSettingFile, FailuresAreReportedAndChangeNothing) {
    std::string error;
    // Saving into a folder that does not exist fails with an error text. A truncated file also
    // fails with an error text, and a missing file fails too; neither load changes the setting.
    EXPECT_FALSE(Everything().SaveToFile(dir / "missing" / "look.grs", &error));
    EXPECT_FALSE(error.empty());

    const auto broken = dir / "broken.grs";
    WriteFile(broken, "<root><Graph_Setting><Title>half</Title>");
    TKVGraph_Setting s = Everything();
    error.clear();
    EXPECT_FALSE(s.LoadFromFile(broken, &error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(s, Everything());
    EXPECT_FALSE(s.LoadFromFile(dir / "none.grs"));
    EXPECT_EQ(s, Everything());
}

TEST(GraphSetting, ClearAndAssign) {
    TKVGraph_Setting s = Everything();
    TKVGraph_Setting copy;
    // Assign copies the values, so changing the copy's title leaves the source's title as it was.
    copy.Assign(s);
    EXPECT_EQ(copy, s);
    copy.Title = "changed";
    EXPECT_EQ(*s.Title, "Sales < 2005 & \"after\"");
    // Clear returns the setting to the default, including HasSettings false.
    s.Clear();
    EXPECT_EQ(s, TKVGraph_Setting());
    EXPECT_FALSE(s.HasSettings);
}

}  // namespace
}  // namespace qv
