#pragma once

// Print pages without a printer: the header, the footer with the page
// numbers, titles, text rows and chart grids laid out into pages measured in
// millimetres from the print settings. The printing code only draws the
// elements; the layout needs nothing of it but the widths of texts.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace qv {

class TPrintSetting;

struct TPrintFont {
    std::string Name;
    double Height = 3.5;  // millimetres
    bool Bold = false;
    bool operator==(const TPrintFont&) const = default;
};

struct TPrintRect {
    double Left = 0, Top = 0, Width = 0, Height = 0;
    double Right() const { return Left + Width; }
    double Bottom() const { return Top + Height; }
};

enum class TPrintAlign : std::uint8_t { Left, Centre, Right };
enum class TPrintElementKind : std::uint8_t { Text, Line, Chart, Picture };

// One thing drawn on a page; a text is clipped to its rectangle, a line runs
// along the rectangle's top edge.
struct TPrintElement {
    TPrintElementKind Kind = TPrintElementKind::Text;
    TPrintRect Rect;
    std::string Text;
    TPrintFont Font;
    TPrintAlign Align = TPrintAlign::Left;
    int Chart = -1;  // the index of the chart (or of the picture) in the job
};

struct TPrintPage {
    std::vector<TPrintElement> Elements;
};

// Text measures of the printer's fonts, in millimetres.
class IPrintTextMeasure {
  public:
    virtual ~IPrintTextMeasure() = default;
    virtual double Width(const TPrintFont& font, std::string_view text) const = 0;
    virtual double LineHeight(const TPrintFont& font) const = 0;
};

// What every page of a job shows besides its content.
struct TPrintJobInfo {
    std::string JobTitle = "Quorvane print";
    std::string HeaderTitle;         // the header text unless the settings give their own
    std::string FooterText = "---";  // the left end of the footer
    std::string FooterDate;          // the right end of the footer, already formatted
    bool ShowCaptions = true;        // a caption above each chart of a grid
    std::string PictureFolder;       // where saving a page as a picture starts
};

enum class TPrintBlockKind : std::uint8_t { Title, Lines, Charts, Picture };

// A piece of content, placed after the one before it.
struct TPrintBlock {
    TPrintBlockKind Kind = TPrintBlockKind::Lines;
    std::vector<std::string> Lines;      // a title: its one line
    int FirstChart = 0, ChartCount = 0;  // charts: the job's charts they show
    std::vector<std::string> Captions;   // one per chart, or none
    int Columns = 0, Rows = 0;           // charts: the grid; 0 takes the settings'
    int Picture = 0;                     // a picture: the job's picture it shows,
    double PictureAspect = 1;            // its height divided by its width,
    double PictureWidthShare = 0.3;      // its width as a share of the page's
    bool NewPage = false;                // start on a fresh page
};

// The printable area of the paper, in millimetres.
struct TPrintPaper {
    double Width = 210, Height = 297;
};

// Every margin, gap and font height is kept inside the paper: a header, a
// footer or a row taller than the room left for it is clipped, and every
// block is placed exactly once, so the page count is always finite.
std::vector<TPrintPage> LayOutPrintJob(const std::vector<TPrintBlock>& blocks,
                                       const TPrintJobInfo& info, const TPrintSetting& setting,
                                       const TPrintPaper& paper, const IPrintTextMeasure& measure);

// The cells of a grid of `columns` × `rows` charts filling `area`, left to
// right and top to bottom, with a gap of the given fractions of the area's
// width and height around each; gaps that leave no room are dropped.
std::vector<TPrintRect> ChartGridCells(const TPrintRect& area, int columns, int rows,
                                       double gapFactorWidth, double gapFactorHeight);

// `text` broken at blanks into lines no wider than `width` (a word wider than
// that stands alone on its line).
std::vector<std::string> WrapPrintText(std::string_view text, double width, const TPrintFont& font,
                                       const IPrintTextMeasure& measure);

}  // namespace qv
