/*
 * Checks TPrintSettingForm, which turns a TPrintSetting into editable texts and list indexes and
 * writes them back with ApplyTo. From takes the setting and the printer's font names. ApplyTo
 * converts each text, keeps or replaces values that are not numbers by fixed rules, and clamps
 * choices and numbers into their ranges. A setting opened and written back without edits comes out
 * equal.
 */
#include "project/view_models/print_setting_form.h"

#include <gtest/gtest.h>

#include "settings/print_setting.h"

namespace qv {
namespace {

TEST(PrintSettingForm, OpensOnTheSettingAndWritesItBackUnchanged) {
    TPrintSetting setting;
    setting.FontName = "Serif";
    setting.GraphGapFactorWidth = 0.25;
    setting.CustomHeaderText = "Sales";
    // The list passed in holds the fonts the printer offers. The setting's font shows as entry 0
    // and Arial as entry 2.
    const TPrintSettingForm form = TPrintSettingForm::From(setting, {"Arial", "Serif"});
    EXPECT_EQ(form.FontNames[0], "Serif");
    EXPECT_EQ(form.FontNames[2], "Arial");
    EXPECT_EQ(form.GapFactorWidth, "0.25");
    EXPECT_EQ(form.FontHeights[1], "7");
    EXPECT_EQ(form.GraphRows, "4");
    TPrintSetting back;
    form.ApplyTo(back);
    // A round trip through the form rebuilds the setting field for field, including the gap factor
    // given as "0.25".
    EXPECT_EQ(back, setting);

    // A font the printer does not offer shows as none chosen and stays.
    const TPrintSettingForm missing = TPrintSettingForm::From(setting, {"Arial"});
    // A font the printer lacks shows as an empty name. ApplyTo then keeps the font already in the
    // setting.
    EXPECT_TRUE(missing.FontNames[0].empty());
    missing.ApplyTo(back);
    EXPECT_EQ(back.FontName, "Serif");
}

TEST(PrintSettingForm, TextsThatAreNoNumbersTakeTheirFallbacks) {
    TPrintSetting setting;
    setting.TextRowGap = 3;
    setting.GraphHowManyRow = 5;
    setting.TreeLevelIndentSpaceCount = 4;
    setting.GraphGapFactorHeight = 0.2;
    setting.FontHeightHeader = 9;
    TPrintSettingForm form = TPrintSettingForm::From(setting, {});
    form.GraphColumns = "abc";
    form.GraphRows = "2.5";
    form.TextRowGap = "x";
    form.TreeLevelIndent = "";
    form.GapFactorHeight = "abc";
    form.GapFactorWidth = "0,3";
    form.FontHeights[1] = "abc";
    form.FontHeights[2] = "-1";
    form.FontHeights[0] = "4,5";
    // In these results, GraphColumns "abc" and GraphRows "2.5" both become 2, TextRowGap "x"
    // becomes 1 and an empty indent becomes 0. An unreadable gap factor or font height keeps its
    // old value. A comma is accepted as a decimal mark ("0,3" and "4,5"), and the negative height
    // -1 becomes 3.
    form.ApplyTo(setting);
    EXPECT_EQ(setting.GraphHowManyCol, 2);
    EXPECT_EQ(setting.GraphHowManyRow, 2);
    EXPECT_EQ(setting.TextRowGap, 1);
    EXPECT_EQ(setting.TreeLevelIndentSpaceCount, 0);
    EXPECT_DOUBLE_EQ(setting.GraphGapFactorHeight, 0.2) << "unchanged";
    EXPECT_DOUBLE_EQ(setting.GraphGapFactorWidth, 0.3);
    EXPECT_DOUBLE_EQ(setting.FontHeightHeader, 9) << "unchanged";
    EXPECT_DOUBLE_EQ(setting.FontHeightFooter, 3) << "a height must be positive";
    EXPECT_DOUBLE_EQ(setting.FontHeight, 4.5);
}

TEST(PrintSettingForm, ChoicesAndNumbersStayInTheirRanges) {
    TPrintSetting setting;
    TPrintSettingForm form = TPrintSettingForm::From(setting, {});
    form.HeaderType = -1;  // nothing selected
    form.FooterType = 3;
    form.FooterDateMask = 9;  // no such item
    form.GraphColumns = "0";
    form.GraphRows = "1000";
    form.GapFactorWidth = "1.5";
    form.TextRowGap = "-4";
    form.ApplyTo(setting);
    // No selection (-1) gives header type 2. Footer type 3 is kept.
    EXPECT_EQ(setting.HeaderType, 2);
    EXPECT_EQ(setting.FooterType, 3);
    // The out-of-range date mask 9 becomes 1.
    EXPECT_EQ(setting.RightFooterMask, 1);
    EXPECT_EQ(setting.GraphHowManyCol, 1);
    // Graph columns are clamped up from 0 to 1 and rows down from 1000 to 10.
    EXPECT_EQ(setting.GraphHowManyRow, 10);
    EXPECT_DOUBLE_EQ(setting.GraphGapFactorWidth, 1);
    // The gap factor is capped at 1 and the text row gap raised to 0.
    EXPECT_EQ(setting.TextRowGap, 0);
    EXPECT_EQ(HeaderTypeItems().size(), 3u);
    EXPECT_EQ(FooterTypeItems().back(), "Pages only");
    EXPECT_EQ(PrintPreviewInitItems()[2], "Fit width");
}

}  // namespace
}  // namespace qv
