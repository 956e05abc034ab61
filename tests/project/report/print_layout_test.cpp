/*
 * Runs LayOutPrintJob over blocks of text rows, titles, chart grids and pictures, with a measure
 * whose sizes follow from the font height alone, and checks the pages and elements that come back.
 * The setting-font, job-info and block helpers build the inputs; TLaidOut filters a page's
 * elements by kind or by font, so each test compares plain texts and rectangles. ExpectInsidePaper
 * checks that every element stays on a default TPrintPaper. The tests cover paging, headers and
 * footers, the chart grid, clipping of huge or invalid fonts, titles and forced new pages,
 * pictures, and shrinking or wrapping of wide lines.
 */
#include "project/report/print_layout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>

#include "settings/print_setting.h"

namespace qv {
namespace {

// Every character half as wide as the font is high; rows 1.2 font heights.
class TFixedMeasure : public IPrintTextMeasure {
  public:
    // Width counts bytes, not glyphs, so a 3.5 mm font gives 1.75 mm a character and every width
    // in the tests below can be worked by hand.
    double Width(const TPrintFont& font, std::string_view text) const override {
        return 0.5 * font.Height * static_cast<double>(text.size());
    }
    double LineHeight(const TPrintFont& font) const override { return 1.2 * font.Height; }
};

// Texts matches fonts by equality, so texts in a shrunk or bold font do not show up under the
// plain body font; the tests rely on this to tell rows apart.
struct TLaidOut {
    std::vector<TPrintPage> pages;
    // The texts of a page in the given font.
    std::vector<std::string> Texts(size_t page, const TPrintFont& font) const {
        std::vector<std::string> out;
        // at() throws for a page that does not exist, so a layout with too few pages fails the
        // test instead of reading past the end.
        for (const TPrintElement& e : pages.at(page).Elements)
            if (e.Kind == TPrintElementKind::Text && e.Font == font) out.push_back(e.Text);
        return out;
    }
    std::vector<TPrintElement> Of(size_t page, TPrintElementKind kind) const {
        std::vector<TPrintElement> out;
        for (const TPrintElement& e : pages.at(page).Elements)
            if (e.Kind == kind) out.push_back(e);
        return out;
    }
};

// The footer text defaults to a non-empty "---" and the date to empty, so a test only names what
// it checks.
TPrintJobInfo Info(std::string header, std::string footer = "---", std::string date = {}) {
    TPrintJobInfo info;
    info.HeaderTitle = std::move(header);
    info.FooterText = std::move(footer);
    info.FooterDate = std::move(date);
    return info;
}

TPrintFont TextFont(const TPrintSetting& s) {
    return {s.FontName, s.FontHeight};
}
TPrintFont HeaderFont(const TPrintSetting& s) {
    return {s.FontNameHeader, s.FontHeightHeader};
}
TPrintFont FooterFont(const TPrintSetting& s) {
    return {s.FontNameFooter, s.FontHeightFooter};
}

// Every layout uses a default TPrintPaper and the fixed measure; an empty job info means there is
// no header title.
TLaidOut LayOut(const std::vector<TPrintBlock>& blocks, const TPrintSetting& s,
                const TPrintJobInfo& info = {}) {
    return {LayOutPrintJob(blocks, info, s, TPrintPaper{}, TFixedMeasure())};
}

TPrintBlock Lines(int count) {
    TPrintBlock block;
    for (int i = 0; i < count; ++i) block.Lines.push_back("row " + std::to_string(i));
    return block;
}

TPrintBlock Charts(int count, bool captions) {
    TPrintBlock block;
    block.Kind = TPrintBlockKind::Charts;
    block.ChartCount = count;
    if (captions)
        for (int i = 0; i < count; ++i) block.Captions.push_back("chart " + std::to_string(i));
    return block;
}

// The 1e-9 allowance absorbs rounding in the sums of margins and row heights that give an
// element's right and bottom edges.
void ExpectInsidePaper(const TLaidOut& out) {
    const TPrintPaper paper;
    for (const TPrintPage& page : out.pages)
        for (const TPrintElement& e : page.Elements) {
            EXPECT_GE(e.Rect.Left, 0);
            EXPECT_GE(e.Rect.Top, 0);
            EXPECT_LE(e.Rect.Right(), paper.Width + 1e-9);
            EXPECT_LE(e.Rect.Bottom(), paper.Height + 1e-9) << e.Text;
        }
}

// 150 rows do not fit on one page; joining the body-font texts of all pages must give the rows
// back exactly once and in order.
TEST(PrintLayout, OverflowingTextContinuesWithTheFirstRowThatDidNotFit) {
    TPrintSetting s;
    const TLaidOut out = LayOut({Lines(150)}, s, Info("Data"));
    ASSERT_GT(out.pages.size(), 1u);
    std::vector<std::string> all;
    for (size_t p = 0; p < out.pages.size(); ++p) {
        const auto texts = out.Texts(p, TextFont(s));
        all.insert(all.end(), texts.begin(), texts.end());
        // Rows go down the page.
        const auto rows = out.Of(p, TPrintElementKind::Text);
        for (size_t i = 1; i < rows.size(); ++i) {
            // Only neighbouring rows that are both in the body font are compared, since header and
            // footer texts sit elsewhere on the page.
            if (rows[i].Font == TextFont(s) && rows[i - 1].Font == TextFont(s)) {
                EXPECT_GT(rows[i].Rect.Top, rows[i - 1].Rect.Top);
            }
        }
    }
    EXPECT_EQ(all, Lines(150).Lines) << "no row repeated or lost";
    ExpectInsidePaper(out);
}

TEST(PrintLayout, HeaderOnTheFirstPageOnlyAndNoneWithoutAText) {
    TPrintSetting s;
    s.HeaderType = static_cast<std::uint8_t>(THeaderType::FirstPageOnly);
    TLaidOut out = LayOut({Lines(150)}, s, Info("Selected graphs"));
    ASSERT_GT(out.pages.size(), 1u);
    EXPECT_EQ(out.Texts(0, HeaderFont(s)), std::vector<std::string>{"Selected graphs"});
    EXPECT_TRUE(out.Texts(1, HeaderFont(s)).empty());

    s.HeaderType = static_cast<std::uint8_t>(THeaderType::AllPages);
    s.CustomHeaderText = "Own words";
    out = LayOut({Lines(150)}, s, Info("Selected graphs"));
    EXPECT_EQ(out.Texts(1, HeaderFont(s)), std::vector<std::string>{"Own words"});

    s.CustomHeaderText.clear();
    // With no custom header text and no header title, no header is drawn, so its rule goes too and
    // only the footer's rule is left as a Line element.
    out = LayOut({Lines(3)}, s);
    EXPECT_TRUE(out.Texts(0, HeaderFont(s)).empty());
    EXPECT_EQ(out.Of(0, TPrintElementKind::Line).size(), 1u) << "the footer's rule alone";
}

// With no header, the 150 rows fill exactly three pages. Each page then shows only "p / 3" in the
// footer font, centred, with no rule, and its bottom edge 5 mm above the 297 mm paper edge.
TEST(PrintLayout, PageNumbersAloneAreCentredWithoutAFooterLine) {
    TPrintSetting s;
    s.FooterType = static_cast<std::uint8_t>(TFooterType::PagesOnly);
    s.HeaderType = static_cast<std::uint8_t>(THeaderType::NoHeader);
    const TLaidOut three = LayOut({Lines(150)}, s, Info("", "Quorvane (v. 1)"));
    ASSERT_EQ(three.pages.size(), 3u);
    for (size_t p = 0; p < 3; ++p) {
        EXPECT_EQ(three.Texts(p, FooterFont(s)),
                  std::vector<std::string>{std::to_string(p + 1) + " / 3"});
        EXPECT_TRUE(three.Of(p, TPrintElementKind::Line).empty());
        const TPrintElement number = three.Of(p, TPrintElementKind::Text).back();
        EXPECT_EQ(number.Align, TPrintAlign::Centre);
        EXPECT_NEAR(number.Rect.Bottom(), 297 - 5, 1e-9) << "the bottom margin is 5 mm";
    }
}

TEST(PrintLayout, FooterLineCarriesTheTextDateAndPageNumber) {
    TPrintSetting s;  // footer with pages, a date mask
    // Default settings put the footer text, the date and the page number on one line, with the
    // last of them ending at 296 mm.
    const TLaidOut out = LayOut({Lines(2)}, s, Info("", "Quorvane (v. 1)", "01.02.2024 10:00"));
    ASSERT_EQ(out.pages.size(), 1u);
    EXPECT_EQ(out.Texts(0, FooterFont(s)),
              (std::vector<std::string>{"Quorvane (v. 1)", "01.02.2024 10:00", "1 / 1"}));
    const auto rows = out.Of(0, TPrintElementKind::Text);
    EXPECT_NEAR(rows.back().Rect.Bottom(), 297 - 1, 1e-9) << "1 mm below a footer line";

    // A right footer mask of 0 drops the date, leaving the text and the page number.
    s.RightFooterMask = 0;
    EXPECT_EQ(LayOut({Lines(2)}, s, Info("", "Q", "x")).Texts(0, FooterFont(s)),
              (std::vector<std::string>{"Q", "1 / 1"}));
}

TEST(PrintLayout, ChartGridFillsRowsThenContinuesOnTheNextPage) {
    // Nine charts in a 2 by 4 grid: eight fill the first page, and the ninth (index 8) starts the
    // second page in the same first cell.
    TPrintSetting s;  // 2 columns, 4 rows
    const TLaidOut out = LayOut({Charts(9, true)}, s, Info("Selected graphs"));
    ASSERT_EQ(out.pages.size(), 2u);
    const auto first = out.Of(0, TPrintElementKind::Chart);
    const auto second = out.Of(1, TPrintElementKind::Chart);
    ASSERT_EQ(first.size(), 8u);
    ASSERT_EQ(second.size(), 1u);
    EXPECT_EQ(second[0].Chart, 8);
    EXPECT_DOUBLE_EQ(second[0].Rect.Left, first[0].Rect.Left) << "the ninth in the first cell";
    EXPECT_DOUBLE_EQ(second[0].Rect.Top, first[0].Rect.Top);
    // Left to right, then down; no two cells overlap.
    EXPECT_DOUBLE_EQ(first[1].Rect.Top, first[0].Rect.Top);
    EXPECT_GT(first[1].Rect.Left, first[0].Rect.Right());
    EXPECT_DOUBLE_EQ(first[2].Rect.Left, first[0].Rect.Left);
    EXPECT_GT(first[2].Rect.Top, first[0].Rect.Bottom());
    // The grid starts below the header's rule; each caption sits on its chart.
    const auto rules = out.Of(0, TPrintElementKind::Line);
    ASSERT_EQ(rules.size(), 2u);
    // The two rules on the page are the header's and the footer's; taking the smaller and the
    // larger Top tells them apart without relying on their order.
    const double headerRule = std::min(rules[0].Rect.Top, rules[1].Rect.Top);
    const double footerRule = std::max(rules[0].Rect.Top, rules[1].Rect.Top);
    EXPECT_GT(first[0].Rect.Top, headerRule);
    EXPECT_LT(first[7].Rect.Bottom(), footerRule);
    const auto captions = out.Texts(0, TextFont(s));
    ASSERT_EQ(captions.size(), 8u);
    EXPECT_EQ(captions[3], "chart 3");
    ExpectInsidePaper(out);

    const TLaidOut bare = LayOut({Charts(9, false)}, s);
    EXPECT_TRUE(bare.Texts(0, TextFont(s)).empty()) << "no captions without one per chart";
}

TEST(PrintLayout, GridCountsAndGapsAreKeptUsable) {
    TPrintSetting s;
    // A column count of 0 still gives one column, so with 2 rows the three charts need two pages
    // and share one Left edge.
    s.GraphHowManyCol = 0;
    s.GraphHowManyRow = 2;
    const TLaidOut one = LayOut({Charts(3, false)}, s);
    ASSERT_EQ(one.pages.size(), 2u);
    const auto charts = one.Of(0, TPrintElementKind::Chart);
    ASSERT_EQ(charts.size(), 2u);
    EXPECT_DOUBLE_EQ(charts[0].Rect.Left, charts[1].Rect.Left) << "one column";

    // Two cells side by side across a width of 200 get 100 each, so the horizontal gap is dropped;
    // vertically each cell is inset by 10 at the top, out of 100, leaving a height of 80.
    const auto cells = ChartGridCells({0, 0, 200, 100}, 2, 1, 1.0, 0.1);
    ASSERT_EQ(cells.size(), 2u);
    EXPECT_DOUBLE_EQ(cells[0].Width, 100) << "gaps that leave no room are dropped";
    EXPECT_DOUBLE_EQ(cells[1].Left, 100);
    EXPECT_DOUBLE_EQ(cells[0].Top, 10);
    EXPECT_DOUBLE_EQ(cells[0].Height, 80);
}

// A 100 mm font is capped at a quarter of the paper height, 297 / 4 = 74.25 mm. That fits one row
// per page, so five rows give five pages, and the long header is clipped to stay on the paper.
TEST(PrintLayout, HugeFontsAreClippedAndPagingAlwaysAdvances) {
    TPrintSetting s;
    s.FontHeight = 100;
    s.FontHeightHeader = 100;
    s.FontHeightFooter = 100;
    s.TextRowGap = 50;
    const TLaidOut out = LayOut({Lines(5)}, s, Info(std::string(300, 'h') + " and more words"));
    EXPECT_EQ(out.pages.size(), 5u) << "one clipped row per page";
    // No font is taller than a quarter of the page.
    const TPrintFont shown{s.FontName, TPrintPaper{}.Height / 4};
    for (size_t p = 0; p < out.pages.size(); ++p)
        EXPECT_EQ(out.Texts(p, shown), std::vector<std::string>{"row " + std::to_string(p)});
    ExpectInsidePaper(out);
}

// A negative height and a NaN height are not sizes; the body and footer texts must come out in the
// default setting's fonts.
TEST(PrintLayout, FontHeightsThatAreNoSizeTakeTheDefaults) {
    TPrintSetting s;
    s.FontHeight = -3;
    s.FontHeightFooter = std::numeric_limits<double>::quiet_NaN();
    s.FooterType = static_cast<std::uint8_t>(TFooterType::PagesOnly);
    const TLaidOut out = LayOut({Lines(2)}, s);
    const TPrintSetting defaults;
    EXPECT_EQ(out.Texts(0, TextFont(defaults)), (std::vector<std::string>{"row 0", "row 1"}));
    EXPECT_EQ(out.Texts(0, FooterFont(defaults)), std::vector<std::string>{"1 / 1"});
}

// A title is drawn in a bold body font, and the block marked NewPage starts page 2 even though
// page 1 has room left.
TEST(PrintLayout, TitlesKeepARowBelowThemAndNewPagesAreHonoured) {
    TPrintSetting s;
    TPrintBlock title;
    title.Kind = TPrintBlockKind::Title;
    title.Lines = {"Summary"};
    TPrintBlock next = Lines(1);
    next.NewPage = true;
    const TLaidOut out = LayOut({title, Lines(2), next}, s);
    ASSERT_EQ(out.pages.size(), 2u);
    const TPrintFont bold{s.FontName, s.FontHeight, true};
    EXPECT_EQ(out.Texts(0, bold), std::vector<std::string>{"Summary"});
    EXPECT_EQ(out.Texts(1, TextFont(s)), std::vector<std::string>{"row 0"});
}

// With no header the picture sits at the 5 mm margin, 200 × 0.3 = 60 mm wide and 60 × 0.5 = 30 mm
// high.
TEST(PrintLayout, PictureTakesItsShareOfTheWidthAndMovesOrShrinksToFit) {
    TPrintSetting s;
    s.HeaderType = static_cast<std::uint8_t>(THeaderType::NoHeader);
    TPrintBlock picture;
    picture.Kind = TPrintBlockKind::Picture;
    picture.Picture = 4;
    picture.PictureAspect = 0.5;
    const TLaidOut out = LayOut({picture}, s);
    ASSERT_EQ(out.Of(0, TPrintElementKind::Picture).size(), 1u);
    const TPrintElement shown = out.Of(0, TPrintElementKind::Picture)[0];
    EXPECT_EQ(shown.Chart, 4);
    EXPECT_DOUBLE_EQ(shown.Rect.Left, 5);
    EXPECT_DOUBLE_EQ(shown.Rect.Width, 200 * 0.3);
    EXPECT_DOUBLE_EQ(shown.Rect.Height, 200 * 0.3 * 0.5);

    // After text that leaves too little room it goes to the next page; a
    // picture taller than a page shrinks, keeping its aspect.
    picture.PictureAspect = 20;
    const TLaidOut tall = LayOut({Lines(3), picture}, s);
    ASSERT_EQ(tall.pages.size(), 2u);
    const TPrintElement shrunk = tall.Of(1, TPrintElementKind::Picture).at(0);
    EXPECT_NEAR(shrunk.Rect.Height / shrunk.Rect.Width, 20, 1e-9);
    ExpectInsidePaper(tall);
}

TEST(PrintLayout, WideTableLinesShrinkTheirFontToThePageWidth) {
    TPrintSetting s;  // 3.5 mm: 1.75 mm a character, 200 mm hold 114 characters
    TPrintBlock wide;
    wide.Lines = {std::string(160, 'x'), "short"};
    const TLaidOut out = LayOut({wide}, s);
    // 160 characters at 1.75 mm need 280 mm, so the font shrinks to 3.5 × 200 / 280 = 2.5 mm, and
    // "short" takes the same font.
    const TPrintFont shrunk{s.FontName, 3.5 * 200 / (160 * 1.75)};
    EXPECT_EQ(out.Texts(0, shrunk), (std::vector<std::string>{std::string(160, 'x'), "short"}))
        << "every line of the block in the same smaller font";

    // Running text that a half-size font would not fit is wrapped at blanks instead.
    std::string prose;
    for (int i = 0; i < 40; ++i) prose += "word" + std::to_string(i % 10) + " ";
    wide.Lines = {prose, "short"};
    const TLaidOut wrapped = LayOut({wide}, s);
    const std::vector<std::string> rows = wrapped.Texts(0, TextFont(s));
    ASSERT_EQ(rows.size(), 4u) << "240 characters in rows of at most 114, then the short line";
    for (const std::string& row : rows) EXPECT_LE(row.size() * 1.75, 200);
    EXPECT_EQ(rows.front().substr(0, 12), "word0 word1 ");
    EXPECT_EQ(rows.back(), "short");
    ExpectInsidePaper(wrapped);
}

TEST(PrintLayout, WrapBreaksAtBlanksWithinTheWidth) {
    const TFixedMeasure measure;
    // A 2 mm font is 1 mm a character, so a width of 5 holds "aa bb". A word longer than the width
    // stays whole on its own row, and empty text gives one empty row.
    const TPrintFont font{"Arial", 2};  // 1 mm a character
    EXPECT_EQ(WrapPrintText("aa bb cc dd", 5, font, measure),
              (std::vector<std::string>{"aa bb", "cc dd"}));
    EXPECT_EQ(WrapPrintText("toolongword x", 5, font, measure),
              (std::vector<std::string>{"toolongword", "x"}));
    EXPECT_EQ(WrapPrintText("", 5, font, measure), std::vector<std::string>{""});
}

}  // namespace
}  // namespace qv
