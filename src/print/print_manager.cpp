/*
 * Collects a print job as a list of blocks (titles, text rows, tree tables, chart grids, pictures)
 * and turns it into pages through LayOutPrintJob, which works in millimetres. The device's logical
 * DPI converts between millimetres and device pixels, both when text is measured for the layout
 * and when the pages are drawn. Tree blocks are stored as empty placeholders and get their lines
 * from their tables only in Blocks(), so the indent follows the job's settings at layout time.
 * Render and RenderPage lay the job out anew for the given device before drawing, and PrintToPdf
 * runs Render on a PDF writer with the job's page layout.
 */
#include "print/print_manager.h"

#include <QDateTime>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPdfWriter>
#include <cmath>

#include "base/message_sink.h"
#include "base/program_identity.h"
#include "ui/charts/kv_graph.h"

namespace qv {
namespace {

constexpr double kMillimetresPerInch = 25.4;
// The unit of PDF pages: chart pens of one pixel are as thick as on screen.
constexpr int kPdfResolution = 96;

struct TResolution {
    double x = 1, y = 1;  // device pixels per millimetre
};

// Logical DPI over 25.4: at 96 dpi both factors are about 3.78 pixels per millimetre, so an A4
// width of 794 pixels reads back as about 210 mm.
TResolution ResolutionOf(const QPaintDevice& device) {
    return {device.logicalDpiX() / kMillimetresPerInch, device.logicalDpiY() / kMillimetresPerInch};
}

// A font name the system lacks falls back to "Courier New", then "Arial";
// without those, a typewriter name takes the system's fixed-pitch font (the
// tables are aligned by blanks) and any other the general font.
QString InstalledFamily(const std::string& name) {
    const QString wanted = QString::fromStdString(name);
    // The wanted name comes first, then the two fallbacks in that order, so a wanted name that is
    // installed is never replaced.
    for (const QString& family : {wanted, QString("Courier New"), QString("Arial")})
        if (QFontDatabase::hasFamily(family)) return family;
    // Reached only when none of the three names is installed; the test is by substring and ignores
    // case, so "Liberation Mono" and "courier" both count as fixed-pitch.
    const bool fixed = wanted.contains("Courier", Qt::CaseInsensitive) ||
                       wanted.contains("Mono", Qt::CaseInsensitive);
    return QFontDatabase::systemFont(fixed ? QFontDatabase::FixedFont : QFontDatabase::GeneralFont)
        .family();
}

// The font's Height is in millimetres, like the rest of the layout. The pixel size is rounded up
// and kept at least 1, so a 3.5 mm font at 96 dpi (3.78 px/mm) gets ceil(13.23) = 14 pixels.
QFont QtFont(const TPrintFont& font, const TResolution& r) {
    QFont f(InstalledFamily(font.Name));
    f.setPixelSize(std::max(1, static_cast<int>(std::ceil(font.Height * r.y))));
    f.setBold(font.Bold);
    return f;
}

// Gives the layout its text sizes in millimetres. The font is built at the device's own
// resolution, measured in device pixels and divided back by pixels per millimetre, so the layout
// sees the widths the drawing will produce.
class TDeviceMeasure : public IPrintTextMeasure {
  public:
    explicit TDeviceMeasure(QPaintDevice& device) : fDevice(device), fR(ResolutionOf(device)) {}
    double Width(const TPrintFont& font, std::string_view text) const override {
        const QFontMetricsF metrics(QtFont(font, fR), &fDevice);
        return metrics.horizontalAdvance(
                   QString::fromUtf8(text.data(), static_cast<int>(text.size()))) /
               fR.x;
    }
    double LineHeight(const TPrintFont& font) const override {
        return QFontMetricsF(QtFont(font, fR), &fDevice).height() / fR.y;
    }

  private:
    QPaintDevice& fDevice;
    TResolution fR;
};

// Converts millimetres on the page to device pixels, with each axis using its own factor because
// horizontal and vertical DPI may differ.
QRectF DeviceRect(const TPrintRect& r, const TResolution& res) {
    return {r.Left * res.x, r.Top * res.y, r.Width * res.x, r.Height * res.y};
}

void DrawChart(QCPPainter& painter, const TPrintManager::TChart& chart, const TPrintSetting& s,
               const QRectF& cell) {
    // Drawn at the device's own resolution: its fonts keep their size in points.
    const int width = std::max(1, static_cast<int>(cell.width()));
    const int height = std::max(1, static_cast<int>(cell.height()));
    // A fresh graph is made for each cell on each page drawn. It is set up from the stored look
    // and the serie's setting, the resulting description gets the print look, and it is set again
    // with an empty setting before being painted.
    TKVGraph graph;
    graph.resize(width, height);
    graph.SetChart(chart.Look, chart.Setting);
    TChartDescription look = graph.Description();
    ApplyPrintLook(look, s);
    graph.SetChart(std::move(look), {});
    painter.save();
    // toPainter draws from the painter's origin, so the painter is moved to the cell's corner and
    // restored afterwards for the next element.
    painter.translate(cell.topLeft());
    graph.toPainter(&painter, width, height);
    painter.restore();
}

void DrawText(QPainter& painter, const TPrintElement& e, const TResolution& r) {
    const QRectF rect = DeviceRect(e.Rect, r);
    if (rect.height() <= 0 || e.Text.empty()) return;
    const Qt::Alignment align = e.Align == TPrintAlign::Centre  ? Qt::AlignHCenter
                                : e.Align == TPrintAlign::Right ? Qt::AlignRight
                                                                : Qt::AlignLeft;
    painter.save();
    // The clip keeps a text the layout measured too narrow out of its neighbours, and
    // TextSingleLine keeps line breaks in the text from wrapping it.
    painter.setClipRect(rect);
    painter.setFont(QtFont(e.Font, r));
    painter.setPen(Qt::black);
    painter.drawText(rect, static_cast<int>(align | Qt::AlignTop | Qt::TextSingleLine),
                     QString::fromStdString(e.Text));
    painter.restore();
}

}  // namespace

std::string PrintFooterIdentification() {
    return "Quorvane (v. " + std::string(kProgramVersion) + ")";
}

// Print settings can only switch chart parts off: a legend, title or grid hidden in the chart
// stays hidden even when the setting is on. Axis titles are cleared outright when their setting is
// off.
void ApplyPrintLook(TChartDescription& chart, const TPrintSetting& s) {
    chart.Background = s.GraphColor;
    chart.Legend.Visible = chart.Legend.Visible && s.Legend;
    chart.TitleVisible = chart.TitleVisible && s.Title;
    if (!s.TitleX) chart.Bottom.Title.clear();
    if (!s.TitleY) chart.Left.Title.clear();
    chart.Bottom.Grid = chart.Bottom.Grid && s.VerticalGrid;
    chart.Left.Grid = chart.Left.Grid && s.HorizontalGrid;
}

// DayMonthYearTime has no case of its own and falls through to the final return, together with any
// value outside the enum.
QString FooterDateFormat(TFooterDateMask mask) {
    switch (mask) {
        case TFooterDateMask::NoDate:
            return {};
        case TFooterDateMask::DayMonthYear:
            return "dd.MM.yyyy";
        case TFooterDateMask::YearMonthDayTime:
            return "yyyy.MM.dd hh:mm";
        case TFooterDateMask::YearMonthDay:
            return "yyyy.MM.dd";
        case TFooterDateMask::DayMonthYearTime:
            break;
    }
    return "dd.MM.yyyy hh:mm";
}

// The footer date is taken once, when the job is made, not when its pages are drawn. The paper
// starts as A4 portrait with no margins.
TPrintManager::TPrintManager(const TPrintSetting& setting)
    : Setting(setting), PageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()) {
    Info.FooterText = PrintFooterIdentification();
    Info.FooterDate =
        QDateTime::currentDateTime()
            .toString(FooterDateFormat(static_cast<TFooterDateMask>(setting.RightFooterMask)))
            .toStdString();
}

// std::exchange hands a pending BreakPage to this block and clears it, so only the first block
// added after a break starts a new page; AddLines, AddCharts and AddPicture do the same.
void TPrintManager::AddTitle(const std::string& title) {
    TPrintBlock block;
    block.Kind = TPrintBlockKind::Title;
    block.Lines = {title};
    block.NewPage = std::exchange(fBreak, false);
    fBlocks.push_back(std::move(block));
}

void TPrintManager::AddLines(std::vector<std::string> lines) {
    TPrintBlock block;
    block.Lines = std::move(lines);
    block.NewPage = std::exchange(fBreak, false);
    fBlocks.push_back(std::move(block));
}

// Adds an empty block and records its index with the tree's table; the block's lines are made
// later in Blocks(). When a title is given, AddTitle takes the pending page break, so the
// placeholder never gets it.
void TPrintManager::AddTree(const std::string& title, const TTreeList& tree,
                            const TTreePrintChoice& choice) {
    if (!title.empty()) AddTitle(title);
    AddLines({});
    fTrees.emplace_back(fBlocks.size() - 1, TreePrintTable(tree, choice));
}

// Works on a copy, so fBlocks keeps its empty placeholders and each layout indents the trees with
// the TreeLevelIndentSpaceCount of that moment, for example after the settings were changed in the
// preview.
std::vector<TPrintBlock> TPrintManager::Blocks() const {
    std::vector<TPrintBlock> blocks = fBlocks;
    for (const auto& [index, table] : fTrees)
        blocks[index].Lines = TreePrintLines(table, Setting.TreeLevelIndentSpaceCount);
    return blocks;
}

// FirstChart is the chart count before this call: with 2 charts already added, 3 new ones get
// FirstChart 2 and are kept at fCharts[2] to fCharts[4]. An empty list adds nothing and leaves a
// pending page break for the next block.
void TPrintManager::AddCharts(std::vector<TChart> charts, int columns, int rows) {
    if (charts.empty()) return;
    TPrintBlock block;
    block.Kind = TPrintBlockKind::Charts;
    block.FirstChart = ChartCount();
    block.ChartCount = static_cast<int>(charts.size());
    block.Columns = columns;
    block.Rows = rows;
    block.NewPage = std::exchange(fBreak, false);
    for (TChart& chart : charts) {
        block.Captions.push_back(chart.Caption);
        fCharts.push_back(std::move(chart));
    }
    fBlocks.push_back(std::move(block));
}

void TPrintManager::AddPicture(const std::string& title, TPictureDrawer draw, double aspect,
                               double widthShare) {
    if (!title.empty()) AddTitle(title);
    TPrintBlock block;
    block.Kind = TPrintBlockKind::Picture;
    // This is the picture's index in fPictures; DrawPage finds the drawer through the element's
    // Chart field.
    block.Picture = static_cast<int>(fPictures.size());
    block.PictureAspect = aspect;
    block.PictureWidthShare = widthShare;
    block.NewPage = std::exchange(fBreak, false);
    fPictures.push_back(std::move(draw));
    fBlocks.push_back(std::move(block));
}

void TPrintManager::BreakPage() {
    fBreak = true;
}

// The paper size in millimetres comes from the device's size in pixels. An empty job gives no
// pages without running the layout.
std::vector<TPrintPage> TPrintManager::LayOut(QPaintDevice& device) const {
    if (fBlocks.empty()) return {};
    const TResolution r = ResolutionOf(device);
    const TPrintPaper paper{device.width() / r.x, device.height() / r.y};
    return LayOutPrintJob(Blocks(), Info, Setting, paper, TDeviceMeasure(device));
}

void TPrintManager::DrawPage(QCPPainter& painter, const TPrintPage& page,
                             const QPaintDevice& device) const {
    const TResolution r = ResolutionOf(device);
    for (const TPrintElement& e : page.Elements) {
        switch (e.Kind) {
            case TPrintElementKind::Text:
                DrawText(painter, e, r);
                break;
            case TPrintElementKind::Line: {
                const QRectF line = DeviceRect(e.Rect, r);
                // Draws a rule 0.2 mm thick and at least one pixel wide: at 96 dpi, 0.2 × 3.78 =
                // 0.76 gives 1 pixel, and at 600 dpi, 0.2 × 23.6 gives 4.7 pixels.
                painter.setPen(QPen(Qt::black, std::max(1.0, 0.2 * r.y)));
                painter.drawLine(line.topLeft(), line.topRight());
                break;
            }
            case TPrintElementKind::Chart:
                // The element's index is checked against the job's charts, and an element pointing
                // outside them is skipped.
                if (e.Chart >= 0 && e.Chart < ChartCount())
                    DrawChart(painter, fCharts[static_cast<size_t>(e.Chart)], Setting,
                              DeviceRect(e.Rect, r));
                break;
            case TPrintElementKind::Picture:
                // Picture elements carry their drawer's index in the Chart field. The painter is
                // saved and restored around the drawer so its pens, clips or transforms do not
                // reach the next element.
                if (e.Chart >= 0 && static_cast<size_t>(e.Chart) < fPictures.size()) {
                    painter.save();
                    fPictures[static_cast<size_t>(e.Chart)](painter, DeviceRect(e.Rect, r));
                    painter.restore();
                }
                break;
        }
    }
}

// The job is laid out before the painter begins, so an empty job returns 0 without painting. The
// QCustomPlot modes make charts paint as vector drawing without cached pixmaps.
int TPrintManager::Render(QPagedPaintDevice& device, const TPageDone& pageDone) const {
    const std::vector<TPrintPage> pages = LayOut(device);
    QCPPainter painter;
    if (pages.empty() || !painter.begin(&device)) return 0;
    painter.setMode(QCPPainter::pmVectorized);
    painter.setMode(QCPPainter::pmNoCaching);
    for (size_t p = 0; p < pages.size(); ++p) {
        // The device starts on page one; each later page needs newPage, and a refusal ends the run
        // with 0.
        if (p > 0 && !device.newPage()) return 0;
        DrawPage(painter, pages[p], device);
        // pageDone counts from 1: the last call of a 3-page job is (3, 3).
        if (pageDone) pageDone(static_cast<int>(p) + 1, static_cast<int>(pages.size()));
    }
    painter.end();
    return static_cast<int>(pages.size());
}

// The whole job is laid out for this device, and only the page at 0-based index `page` is drawn.
// An index outside the layout gives false before any painting.
bool TPrintManager::RenderPage(QPaintDevice& device, int page) const {
    const std::vector<TPrintPage> pages = LayOut(device);
    if (page < 0 || static_cast<size_t>(page) >= pages.size()) return false;
    QCPPainter painter;
    if (!painter.begin(&device)) return false;
    painter.setMode(QCPPainter::pmVectorized);
    painter.setMode(QCPPainter::pmNoCaching);
    DrawPage(painter, pages[static_cast<size_t>(page)], device);
    painter.end();
    return true;
}

// The writer's logical DPI is kPdfResolution, so ResolutionOf gives 96 / 25.4 pixels per
// millimetre for its pages. The inner scope ends the writer before the file's size is read, and an
// empty or missing file counts as a failure even when pages were drawn.
int TPrintManager::PrintToPdf(const QString& fileName, IMessageSink& messages,
                              const TPageDone& pageDone) const {
    int pages = 0;
    {
        QPdfWriter writer(fileName);
        writer.setTitle(QString::fromStdString(Info.JobTitle));
        writer.setCreator(QString::fromStdString(PrintFooterIdentification()));
        writer.setResolution(kPdfResolution);
        writer.setPageLayout(PageLayout);
        pages = Render(writer, pageDone);
    }
    if (pages == 0 || QFileInfo(fileName).size() == 0) {
        messages.ShowError("Cannot write file " + fileName.toStdString() + ".");
        return 0;
    }
    return pages;
}

}  // namespace qv
