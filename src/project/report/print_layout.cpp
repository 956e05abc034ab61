/*
 * Lays out a list of print blocks into pages, with every measure in millimetres. TLayouter walks
 * the blocks in order and keeps a running top (fTop) and bottom (fBottom) for the current page. It
 * starts a new page when a title, row, picture or chart grid does not fit. Each new page places
 * its footer first, which raises fBottom and records the page-number row, and then its header,
 * which lowers fTop. fContentTop remembers where content begins, and PageEmpty uses it so a block
 * too big for any page is clipped rather than pushed onto page after page. Page numbers are added
 * only at the end, once the page count is known.
 */
#include "project/report/print_layout.h"

#include <algorithm>
#include <cmath>

#include "settings/print_setting.h"

namespace qv {
namespace {

constexpr double kMargin = 5;             // left, top, right; bottom without a footer line
constexpr double kFooterLineMargin = 1;   // bottom with a footer line
constexpr double kRuleGap = 0.3;          // below the header's rule
constexpr double kHeaderShare = 1.0 / 3;  // of the page's height, at most
constexpr double kFooterShare = 1.0 / 4;
constexpr double kSmallestFont = 0.5;   // millimetres
constexpr double kSmallestShare = 0.5;  // of the text font, for tables wider than the page

// A font height from the settings: a height that is not a positive number
// takes the default, and none is taller than a quarter of the page.
double ValidHeight(double height, double fallback, double pageHeight) {
    // NaN, infinities, zero and negative heights take the default. The upper bound is max(0.5,
    // page/4), which keeps std::clamp's low end from passing its high end on a tiny page. On a 297
    // mm page a height of 100 becomes 74.25.
    if (!std::isfinite(height) || height <= 0) height = fallback;
    return std::clamp(height, kSmallestFont, std::max(kSmallestFont, pageHeight / 4));
}

bool HasFooterLine(const TPrintSetting& s) {
    // FooterType is stored as an integer and read as the enum.
    const auto type = static_cast<TFooterType>(s.FooterType);
    return type == TFooterType::FooterWithPages || type == TFooterType::FooterWithoutPages;
}

bool HasPageNumbers(const TPrintSetting& s) {
    const auto type = static_cast<TFooterType>(s.FooterType);
    return type == TFooterType::FooterWithPages || type == TFooterType::PagesOnly;
}

TPrintElement Text(TPrintRect rect, std::string text, const TPrintFont& font,
                   TPrintAlign align = TPrintAlign::Left) {
    TPrintElement e;
    e.Rect = rect;
    e.Text = std::move(text);
    e.Font = font;
    e.Align = align;
    return e;
}

TPrintElement Rule(double left, double top, double width) {
    TPrintElement e;
    e.Kind = TPrintElementKind::Line;
    e.Rect = {left, top, width, 0};
    return e;
}

class TLayouter {
  public:
    TLayouter(const TPrintJobInfo& info, const TPrintSetting& setting, const TPrintPaper& paper,
              const IPrintTextMeasure& measure)
        : fInfo(info), fSetting(setting), fMeasure(measure) {
        // Each side is at least 2 × 5 + 1 = 11 mm, so Right() stays above Left() and Usable() is
        // at least 1. Later divisions and widths therefore stay positive.
        fWidth = std::max(paper.Width, 2 * kMargin + 1);
        fHeight = std::max(paper.Height, 2 * kMargin + 1);
        // The row gap is kept between 0 and a twentieth of the height, which is at most 14.85 mm
        // on a 297 mm page.
        fGap = std::clamp(static_cast<double>(setting.TextRowGap), 0.0, fHeight / 20);
        // A default-constructed setting supplies the fallback font heights.
        const TPrintSetting defaults;
        fTextFont = {setting.FontName,
                     ValidHeight(setting.FontHeight, defaults.FontHeight, fHeight)};
        fHeaderFont = {setting.FontNameHeader,
                       ValidHeight(setting.FontHeightHeader, defaults.FontHeightHeader, fHeight)};
        fFooterFont = {setting.FontNameFooter,
                       ValidHeight(setting.FontHeightFooter, defaults.FontHeightFooter, fHeight)};
    }

    std::vector<TPrintPage> Run(const std::vector<TPrintBlock>& blocks) {
        // A page must exist before any block is placed, because Page() is fPages.back().
        StartPage();
        for (size_t i = 0; i < blocks.size(); ++i) {
            const TPrintBlock& block = blocks[i];
            // NewPage only breaks a page that already has content, so a NewPage on the first block
            // or on two blocks in a row leaves no blank page.
            if (block.NewPage && !PageEmpty()) StartPage();
            switch (block.Kind) {
                case TPrintBlockKind::Title:
                    PlaceTitle(block, i + 1 < blocks.size() ? &blocks[i + 1] : nullptr);
                    break;
                case TPrintBlockKind::Lines:
                    PlaceLines(block.Lines);
                    break;
                case TPrintBlockKind::Charts:
                    PlaceCharts(block);
                    break;
                case TPrintBlockKind::Picture:
                    PlacePicture(block);
                    break;
            }
        }
        // NumberPages runs after the last block, because every label needs the final page count.
        NumberPages();
        return std::move(fPages);
    }

  private:
    double Left() const { return kMargin; }
    double Right() const { return fWidth - kMargin; }
    double Usable() const { return fHeight - 2 * kMargin; }
    bool PageEmpty() const { return fTop <= fContentTop; }
    TPrintPage& Page() { return fPages.back(); }

    void StartPage() {
        fPages.emplace_back();
        // The bottom margin is 1 mm with a footer line and 5 mm otherwise.
        fTop = kMargin;
        fBottom = fHeight - (HasFooterLine(fSetting) ? kFooterLineMargin : kMargin);
        // fPages has already been extended here, so the footer's elements and its page-number row
        // belong to the new page. This keeps fPageNumberRows[i] aligned with fPages[i] whenever
        // page numbers are shown.
        PlaceFooter();
        PlaceHeader();
        fContentTop = fTop;
    }

    // The header text wrapped inside the page width, at most a third of the page.
    void PlaceHeader() {
        const auto type = static_cast<THeaderType>(fSetting.HeaderType);
        // fPages.size() is 1 only while the first page is being built, because the new page was
        // added before this call.
        const bool wanted = type == THeaderType::AllPages ||
                            (type == THeaderType::FirstPageOnly && fPages.size() == 1);
        // Non-empty custom header text replaces the job's header title.
        const std::string& text =
            fSetting.CustomHeaderText.empty() ? fInfo.HeaderTitle : fSetting.CustomHeaderText;
        if (!wanted || text.empty()) return;
        const double width = Right() - Left();
        const double line = std::min(fMeasure.LineHeight(fHeaderFont), Usable() * kHeaderShare);
        std::vector<std::string> lines = WrapPrintText(text, width, fHeaderFont, fMeasure);
        // The header gets at most floor(a third of the usable height / line height) lines, and
        // never fewer than one. With 287 mm usable and 4 mm lines, that is floor(95.67 / 4) = 23
        // lines, and any extra lines are dropped.
        const auto most =
            static_cast<size_t>(std::max(1.0, std::floor(Usable() * kHeaderShare / line)));
        if (lines.size() > most) lines.resize(most);
        fTop += fGap;
        for (std::string& l : lines) {
            Page().Elements.push_back(Text({Left(), fTop, width, line}, std::move(l), fHeaderFont));
            fTop += line;
        }
        Page().Elements.push_back(Rule(Left(), fTop, width));
        // Content starts below the rule after the rule gap and three more row gaps.
        fTop += kRuleGap + 3 * fGap;
    }

    // The footer line (identification left, date right) and the row of the
    // page numbers, both at the bottom; the content ends above them.
    void PlaceFooter() {
        const bool line = HasFooterLine(fSetting);
        if (!line && !HasPageNumbers(fSetting)) return;
        const double height = std::min(fMeasure.LineHeight(fFooterFont), Usable() * kFooterShare);
        const double width = Right() - Left();
        // The footer row sits on the bottom margin. NumberPages later centres the page number in
        // this same row, between the left text and the right date.
        fFooterRow = {Left(), fBottom - height, width, height};
        fPageNumberRows.push_back(fFooterRow);
        fBottom -= height;
        if (!line) return;
        Page().Elements.push_back(Text(fFooterRow, fInfo.FooterText, fFooterFont));
        // The date is drawn only when the right-footer mask is non-zero and a date text was given.
        if (fSetting.RightFooterMask != 0 && !fInfo.FooterDate.empty())
            Page().Elements.push_back(
                Text(fFooterRow, fInfo.FooterDate, fFooterFont, TPrintAlign::Right));
        // The rule sits one gap above the footer row, and content ends a further gap above the
        // rule.
        Page().Elements.push_back(Rule(Left(), fBottom - fGap, width));
        fBottom -= 2 * fGap;
    }

    void NumberPages() {
        if (!HasPageNumbers(fSetting)) return;
        // Each label reads as the page and the count, for example "3 / 7".
        const std::string count = std::to_string(fPages.size());
        for (size_t i = 0; i < fPages.size(); ++i)
            fPages[i].Elements.push_back(Text(fPageNumberRows[i],
                                              std::to_string(i + 1) + " / " + count, fFooterFont,
                                              TPrintAlign::Centre));
    }

    // A row of `height` after one row gap: on this page when it fits, else on
    // a new one; a row taller than an empty page is clipped to it.
    TPrintRect Row(double height) {
        // A new page starts only when the current page has content. A row taller than an empty
        // page is therefore placed there and clipped instead of starting pages forever.
        if (fTop + fGap + height > fBottom && !PageEmpty()) StartPage();
        fTop += fGap;
        // shown is 0 when fTop has already passed fBottom, so the rectangle never has a negative
        // height.
        const double shown = std::max(0.0, std::min(height, fBottom - fTop));
        const TPrintRect rect{Left(), fTop, Right() - Left(), shown};
        // The top always moves by at least 0.01, so a placed row makes PageEmpty false and the
        // next overflow starts a page.
        fTop += std::max(shown, 0.01);
        return rect;
    }

    // The height the first row of a block needs below a title.
    double FirstRowHeight(const TPrintBlock* block) const {
        // Before text, or when there is no next block, the first row is one line of the text font.
        if (!block || block->Kind != TPrintBlockKind::Charts) return fMeasure.LineHeight(fTextFont);
        // Columns and rows are chosen just as PlaceCharts chooses them, so the estimate matches
        // the grid that will be drawn.
        const int columns =
            std::max(1, block->Columns > 0 ? block->Columns : fSetting.GraphHowManyCol);
        const int rows = std::max(1, block->Rows > 0 ? block->Rows : fSetting.GraphHowManyRow);
        const TPrintRect page{Left(), fContentTop, Right() - Left(), fBottom - fContentTop};
        // The result is the first cell's bottom on a full-page grid, measured from the content
        // top, which covers its top gap and its height.
        return ChartGridCells(page, columns, rows, fSetting.GraphGapFactorWidth,
                              fSetting.GraphGapFactorHeight)
                   .front()
                   .Bottom() -
               fContentTop;
    }

    void PlaceTitle(const TPrintBlock& block, const TPrintBlock* next) {
        const TPrintFont bold{fTextFont.Name, fTextFont.Height, true};
        const double line = fMeasure.LineHeight(bold);
        // A title never ends a page: it keeps the first row of its content below it.
        if (fTop + 3 * fGap + line + FirstRowHeight(next) > fBottom && !PageEmpty()) StartPage();
        const TPrintRect rect = Row(line);
        Page().Elements.push_back(
            Text(rect, block.Lines.empty() ? std::string() : block.Lines.front(), bold));
        Page().Elements.push_back(Rule(rect.Left, rect.Bottom(), rect.Width));
        fTop += fGap;
    }

    // Lines of a table wider than the page are printed in a smaller font
    // (down to a half), so their columns stay whole and aligned; lines that
    // would need a smaller one still (running text) keep the font and are
    // wrapped at blanks; a word wider than the page is clipped.
    void PlaceLines(const std::vector<std::string>& lines) {
        TPrintFont font = fTextFont;
        double widest = 0;
        for (const std::string& text : lines) widest = std::max(widest, fMeasure.Width(font, text));
        const double width = Right() - Left();
        // The width share is used to shrink a table's font. With 200 mm of room and a widest line
        // of 250 mm the share is 0.8, so 3.5 mm becomes 2.8 mm. A widest line of 500 mm gives 0.4,
        // which is below a half, so the font is kept and lines are wrapped.
        const double share = widest > width ? width / widest : 1;
        const bool wrap = share < kSmallestShare;
        if (!wrap)
            font.Height = std::max(font.Height * share, std::min(font.Height, kSmallestFont));
        const double line = fMeasure.LineHeight(font);
        for (const std::string& text : lines) {
            // In wrap mode only the lines that are wider than the page are broken. The others
            // print whole in the same font.
            const bool tooWide = wrap && fMeasure.Width(font, text) > width;
            for (std::string& piece :
                 tooWide ? WrapPrintText(text, width, font, fMeasure) : std::vector{text}) {
                const TPrintRect rect = Row(line);  // may start a page
                Page().Elements.push_back(Text(rect, std::move(piece), font));
            }
        }
    }

    // A share of the page's width at the left edge, as high as its aspect
    // asks; on a new page when it does not fit, shrunk to an empty page.
    void PlacePicture(const TPrintBlock& block) {
        // A share outside 0.01 to 1 is pulled into that range, and a negative aspect gives a
        // height of 0.
        const double share = std::clamp(block.PictureWidthShare, 0.01, 1.0);
        double width = (Right() - Left()) * share;
        double height = width * std::max(block.PictureAspect, 0.0);
        if (fTop + fGap + height > fBottom && !PageEmpty()) StartPage();
        fTop += fGap;
        const double room = std::max(0.0, fBottom - fTop);
        // Width and height shrink together so the aspect is kept. A 60 × 300 picture with 200 mm
        // of room becomes 40 × 200.
        if (height > room && height > 0) {
            width *= room / height;
            height = room;
        }
        TPrintElement picture;
        picture.Kind = TPrintElementKind::Picture;
        picture.Rect = {Left(), fTop, width, height};
        picture.Chart = block.Picture;
        Page().Elements.push_back(picture);
        // A picture of zero height still moves the top by 0.01, so the page counts as having
        // content.
        fTop += std::max(height, 0.01);
    }

    // The grid's cells of a full page; a grid that starts below other content
    // keeps the cell size and uses the rows that still fit.
    std::vector<TPrintRect> FreeCells(int columns, int rows) const {
        // The grid is laid out over the whole content area and shifted down by the space already
        // used. Only cells that still end above the bottom are kept, with 1e-9 allowed for
        // rounding. On a fresh page the shift is zero and the last cell ends at or a gap above
        // fBottom, so the full grid is returned.
        const TPrintRect page{Left(), fContentTop, Right() - Left(), fBottom - fContentTop};
        std::vector<TPrintRect> cells = ChartGridCells(
            page, columns, rows, fSetting.GraphGapFactorWidth, fSetting.GraphGapFactorHeight);
        const double shift = fTop - fContentTop;
        std::vector<TPrintRect> free;
        for (TPrintRect cell : cells) {
            cell.Top += shift;
            if (cell.Bottom() <= fBottom + 1e-9) free.push_back(cell);
        }
        return free;
    }

    void PlaceCharts(const TPrintBlock& block) {
        const int columns =
            std::max(1, block.Columns > 0 ? block.Columns : fSetting.GraphHowManyCol);
        const int rows = std::max(1, block.Rows > 0 ? block.Rows : fSetting.GraphHowManyRow);
        // Captions are drawn only when there is exactly one per chart. Each caption takes at most
        // a third of its cell's height.
        const bool captions =
            fInfo.ShowCaptions && block.Captions.size() == static_cast<size_t>(block.ChartCount);
        const double captionHeight = captions ? fMeasure.LineHeight(fTextFont) : 0;
        std::vector<TPrintRect> cells;
        size_t next = 0;
        for (int i = 0; i < block.ChartCount; ++i) {
            // The first chart uses whatever cells remain on the current page, and each later full
            // grid starts a page. When nothing fits on the current page, the second try on a fresh
            // page always yields cells.
            if (next == cells.size()) {
                if (i > 0) StartPage();
                cells = FreeCells(columns, rows);
                if (cells.empty()) {
                    StartPage();
                    cells = FreeCells(columns, rows);
                }
                next = 0;
            }
            TPrintRect cell = cells[next++];
            // The top follows the lowest cell used so far, so the next block starts below the
            // grid.
            fTop = std::max(fTop, cell.Bottom());
            if (captions) {
                const double h = std::min(captionHeight, cell.Height / 3);
                Page().Elements.push_back(Text({cell.Left, cell.Top, cell.Width, h},
                                               block.Captions[static_cast<size_t>(i)], fTextFont));
                cell.Top += h;
                cell.Height -= h;
            }
            TPrintElement chart;
            chart.Kind = TPrintElementKind::Chart;
            chart.Rect = cell;
            chart.Chart = block.FirstChart + i;
            Page().Elements.push_back(chart);
        }
    }

    const TPrintJobInfo& fInfo;
    const TPrintSetting& fSetting;
    const IPrintTextMeasure& fMeasure;
    double fWidth = 0, fHeight = 0, fGap = 0;
    TPrintFont fTextFont, fHeaderFont, fFooterFont;
    std::vector<TPrintPage> fPages;
    std::vector<TPrintRect> fPageNumberRows;
    TPrintRect fFooterRow;
    double fTop = 0, fBottom = 0, fContentTop = 0;
};

}  // namespace

std::vector<TPrintRect> ChartGridCells(const TPrintRect& area, int columns, int rows,
                                       double gapFactorWidth, double gapFactorHeight) {
    columns = std::max(1, columns);
    rows = std::max(1, rows);
    const auto split = [](double length, int count, double factor) {
        // The factor is clamped to 0 to 1. With 200 mm, 2 columns and a factor of 0.05, the gap is
        // 10 and each cell is (200 − 30) / 2 = 85. A factor of 0.3 would leave cells of 10, less
        // than a quarter of 100, so the gaps are dropped and each cell is 100.
        double gap = length * std::clamp(factor, 0.0, 1.0);
        double size = (length - (count + 1) * gap) / count;
        if (size < length / count / 4) {  // the gaps would leave the charts no room
            gap = 0;
            size = length / count;
        }
        return std::pair{gap, size};
    };
    const auto [gx, w] = split(area.Width, columns, gapFactorWidth);
    const auto [gy, h] = split(area.Height, rows, gapFactorHeight);
    std::vector<TPrintRect> cells;
    for (int j = 0; j < rows; ++j)
        for (int i = 0; i < columns; ++i)
            cells.push_back(
                {area.Left + (i + 1) * gx + i * w, area.Top + (j + 1) * gy + j * h, w, h});
    return cells;
}

std::vector<std::string> WrapPrintText(std::string_view text, double width, const TPrintFont& font,
                                       const IPrintTextMeasure& measure) {
    std::vector<std::string> lines;
    std::string line;
    size_t at = 0;
    while (at < text.size()) {
        // When no blank is left, find returns npos and the word runs to the end of the text.
        const size_t end = std::min(text.find(' ', at), text.size());
        const std::string_view word = text.substr(at, end - at);
        at = end + 1;
        // Empty words come from repeated, leading or trailing blanks. Skipping them collapses each
        // run of blanks to a single blank.
        if (word.empty()) continue;
        const std::string longer =
            line.empty() ? std::string(word) : line + " " + std::string(word);
        // The first word of a line is always taken, so a word wider than `width` still gets a line
        // of its own.
        if (line.empty() || measure.Width(font, longer) <= width) {
            line = longer;
        } else {
            lines.push_back(std::move(line));
            line = std::string(word);
        }
    }
    // Empty text, or text of blanks only, still yields one empty line, so callers always get at
    // least one line.
    if (!line.empty() || lines.empty()) lines.push_back(std::move(line));
    return lines;
}

std::vector<TPrintPage> LayOutPrintJob(const std::vector<TPrintBlock>& blocks,
                                       const TPrintJobInfo& info, const TPrintSetting& setting,
                                       const TPrintPaper& paper, const IPrintTextMeasure& measure) {
    return TLayouter(info, setting, paper, measure).Run(blocks);
}

}  // namespace qv
