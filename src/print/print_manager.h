#pragma once

// One print job: its content (titles, text rows, result trees, chart grids),
// its own copy of the print settings and the texts of its header and footer.
// It lays the content out for the paper of a printer or a PDF writer and
// draws the pages onto it; charts are drawn as vector graphics.

#include <QPageLayout>
#include <QString>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "project/report/print_layout.h"
#include "project/report/tree_print_lines.h"
#include "project/view_models/chart_description.h"
#include "settings/graph_setting.h"
#include "settings/print_setting.h"

class QPagedPaintDevice;
class QPaintDevice;
class QPainter;
class QCPPainter;
class QPrinter;

namespace qv {

class IMessageSink;
class TTreeList;

// "Quorvane (v. " + version + ")": the identification at the left of the footer.
std::string PrintFooterIdentification();
// The Qt date format of a footer date mask ("dd.MM.yyyy hh:mm" for an unknown one).
QString FooterDateFormat(TFooterDateMask mask);
// The chart as the print settings keep it on paper: background, legend, titles, grids.
void ApplyPrintLook(TChartDescription& chart, const TPrintSetting& setting);

class TPrintManager {
  public:
    // The job works on a copy of `setting`.
    explicit TPrintManager(const TPrintSetting& setting);

    TPrintSetting Setting;
    TPrintJobInfo Info;
    // The paper of the PDF file and the printer's first choice (A4 portrait).
    QPageLayout PageLayout;

    void AddTitle(const std::string& title);
    void AddLines(std::vector<std::string> lines);
    // The tree's table lines (the chosen columns and levels), indented by
    // level as the job's settings say, under `title` (none when empty).
    void AddTree(const std::string& title, const TTreeList& tree,
                 const TTreePrintChoice& choice = {});
    // A chart with the time serie's own setting applied over it.
    struct TChart {
        TChartDescription Look;
        TKVGraph_Setting Setting;
        std::string Caption;
    };
    // A grid of charts (`columns` × `rows`, 0 takes the settings').
    void AddCharts(std::vector<TChart> charts, int columns = 0, int rows = 0);
    // Draws a picture into the given rectangle of the page.
    using TPictureDrawer = std::function<void(QPainter& painter, const QRectF& rect)>;
    // A bold title and a picture of `aspect` (height / width) as wide as
    // `widthShare` of the page.
    void AddPicture(const std::string& title, TPictureDrawer draw, double aspect,
                    double widthShare = 0.3);
    // The next content starts on a fresh page.
    void BreakPage();
    int ChartCount() const { return static_cast<int>(fCharts.size()); }
    bool Empty() const { return fBlocks.empty(); }

    // The pages laid out for the device's paper and fonts.
    std::vector<TPrintPage> LayOut(QPaintDevice& device) const;
    // Draws every page; the page count, 0 when the device could not be painted on.
    // `pageDone` (when set) hears of every page drawn, with the page count.
    using TPageDone = std::function<void(int page, int count)>;
    int Render(QPagedPaintDevice& device, const TPageDone& pageDone = {}) const;
    // Draws page `page` (from 0) of the job laid out for `device` alone onto it.
    bool RenderPage(QPaintDevice& device, int page) const;
    // Renders into a PDF file on the job's paper; a file that cannot be
    // written is reported and gives 0.
    int PrintToPdf(const QString& fileName, IMessageSink& messages,
                   const TPageDone& pageDone = {}) const;

  private:
    // The blocks with the tree lines of the job's current settings.
    std::vector<TPrintBlock> Blocks() const;

    std::vector<TPrintBlock> fBlocks;
    std::vector<std::pair<size_t, TTreePrintTable>> fTrees;  // block index, its table
    void DrawPage(QCPPainter& painter, const TPrintPage& page, const QPaintDevice& device) const;

    std::vector<TChart> fCharts;
    std::vector<TPictureDrawer> fPictures;
    bool fBreak = false;
};

}  // namespace qv
