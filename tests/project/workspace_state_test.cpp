/*
 * Tests that TWorkspaceState writes its dock site sizes and result windows into an XML root and
 * reads them back. It also tests the defaults that loading fills in for a hand-written file. Each
 * window keeps its stay-up type with the fields that type uses, such as a key, a text or two keys,
 * plus its position, size and docking.
 */
#include "project/workspace_state.h"

#include <gtest/gtest.h>

#include "base/xml_document.h"

namespace qv {
namespace {

TEST(WorkspaceState, ResultWindowsSurviveSavingAndLoading) {
    TWorkspaceState state;
    // Of these three sizes, only the first and the third are checked after loading, as Left and
    // Right.
    state.DockSiteSize = {289, 200, 150};
    TResultWindowState graph;
    graph.StayUpType = 0;
    graph.Key = "T1";
    graph.X = 120;
    graph.Y = 130;
    graph.Width = 333;
    graph.Height = 222;
    TResultWindowState text;
    text.StayUpType = 2;
    // A text with a newline must come back unchanged.
    text.Text = "line one\nline two";
    text.Docked = true;
    text.DockParent = 1;
    TResultWindowState compare;
    compare.StayUpType = 3;
    compare.Key1 = "T1/D0";
    compare.Key2 = "T2/D1";
    TResultWindowState residuals;
    residuals.StayUpType = 4;
    residuals.Key = "T3";
    residuals.Docked = true;
    residuals.DockParent = 2;
    state.Windows = {graph, text, compare, residuals};

    TXmlDocument document("Time_Series");
    TXmlElement root = document.Root();
    state.SaveToXml(root);
    // The document is written to a string and parsed again, so the test goes through the XML text
    // and not only the objects.
    const auto loaded = TXmlDocument::LoadFromString(document.SaveToString());
    ASSERT_TRUE(loaded);
    TWorkspaceState back;
    back.LoadFromXml(loaded->Root());
    EXPECT_EQ(back.DockSiteSize.Left, 289);
    EXPECT_EQ(back.DockSiteSize.Right, 150);
    ASSERT_EQ(back.Windows.size(), 4u);
    EXPECT_EQ(back.Windows[0].Key, "T1");
    EXPECT_FALSE(back.Windows[0].Docked);
    EXPECT_EQ(back.Windows[0].X, 120);
    EXPECT_EQ(back.Windows[0].Height, 222);
    EXPECT_EQ(back.Windows[1].StayUpType, 2);
    EXPECT_EQ(back.Windows[1].Text, "line one\nline two");
    EXPECT_TRUE(back.Windows[1].Docked);
    EXPECT_EQ(back.Windows[1].DockParent, 1);
    EXPECT_EQ(back.Windows[2].StayUpType, 3);
    EXPECT_EQ(back.Windows[2].Key1, "T1/D0");
    EXPECT_EQ(back.Windows[2].Key2, "T2/D1");
    EXPECT_EQ(back.Windows[3].StayUpType, 4);
    EXPECT_EQ(back.Windows[3].Key, "T3");
    EXPECT_EQ(back.Windows[3].DockParent, 2);
}

TEST(WorkspaceState, MissingWindowItemsTakeTheirDefaults) {
    // Any dock code but 1 and 2 is the left stack; a window without a place
    // sits at 10, 10 and is 100 × 100.
    const auto document = TXmlDocument::LoadFromString(
        "<Time_Series><Windows><StayUp Count=\"2\">"
        "<Window_1><StayUpType>1</StayUpType><Key>K</Key><Docked>True</Docked>"
        "<DockParent>7</DockParent></Window_1>"
        "<Window_2><DockParent>2</DockParent><Docked>True</Docked></Window_2>"
        "</StayUp></Windows></Time_Series>");
    ASSERT_TRUE(document);
    TWorkspaceState state;
    // Windows are read from Window_1 upward, as many as Count says, and Docked is given as the
    // text True.
    state.LoadFromXml(document->Root());
    ASSERT_EQ(state.Windows.size(), 2u);
    const TResultWindowState& w = state.Windows[0];
    EXPECT_EQ(w.StayUpType, 1);
    EXPECT_EQ(w.DockParent, 0);
    EXPECT_EQ(w.X, 10);
    EXPECT_EQ(w.Y, 10);
    EXPECT_EQ(w.Width, 100);
    EXPECT_EQ(w.Height, 100);
    // Window_2 has no StayUpType, so it reads as 0, while its dock code 2 is kept.
    EXPECT_EQ(state.Windows[1].StayUpType, 0);
    EXPECT_EQ(state.Windows[1].DockParent, 2);
}

}  // namespace
}  // namespace qv
