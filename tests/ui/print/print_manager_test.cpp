/*
 * Tests TPrintManager without the main window. A job holding a tree and three charts is printed to
 * a PDF and also laid out against an A4 QPdfWriter, and both must give the same page count. A path
 * in a missing folder must be reported through the message sink, and ApplyPrintLook must drop what
 * the settings switch off. PdfPageCount reads the raw PDF bytes, so these tests need no external
 * PDF tools.
 */
#include "print/print_manager.h"

#include <QFile>
#include <QPageLayout>
#include <QPdfWriter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "base/message_sink.h"
#include "project/report/tree_list.h"

namespace qv {
namespace {

// A three-point line chart with its legend shown. The middle field of the returned TChart is left
// default.
TPrintManager::TChart Chart(const std::string& caption) {
    TChartDescription look;
    TChartSeries line;
    line.X = {1, 2, 3};
    line.Y = {2, 1, 3};
    look.Series.push_back(line);
    look.Legend.Visible = true;
    return {look, {}, caption};
}

int PdfPageCount(const QString& file) {
    QFile pdf(file);
    if (!pdf.open(QIODevice::ReadOnly)) return -1;
    const QByteArray bytes = pdf.readAll();
    // Counts /Type /Page followed by a newline, a carriage return, a slash or >. This leaves out
    // /Type /Pages, where an s follows instead.
    return static_cast<int>(bytes.count("/Type /Page\n") + bytes.count("/Type /Page\r") +
                            bytes.count("/Type /Page/") + bytes.count("/Type /Page>"));
}

TEST(PrintManager, PdfPagesAreThoseOfTheLayout) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    TPrintSetting setting;
    setting.GraphHowManyCol = 1;
    // One column and two rows hold two charts per page, so the three charts need a second page.
    setting.GraphHowManyRow = 2;
    TPrintManager job(setting);
    job.Info.HeaderTitle = "Selected graphs";
    TTreeList tree;
    tree.SetColumns({"Name", "Value"});
    tree.AddRow({"Mean", "5"}).AddChild({"Lower", "4"});
    job.AddTree("Summary", tree);
    job.AddCharts({Chart("a"), Chart("b"), Chart("c")});

    const QString file = folder.filePath("job.pdf");
    TRecordingMessageSink messages;
    const int pages = job.PrintToPdf(file, messages);
    EXPECT_EQ(pages, 2) << "the tree and two rows of charts, then the third chart";
    EXPECT_EQ(PdfPageCount(file), pages);
    EXPECT_TRUE(messages.Entries().empty());

    QPdfWriter writer(folder.filePath("layout.pdf"));
    // Lays out at 96 dpi on A4 portrait, for comparing with the pages PrintToPdf produced.
    writer.setResolution(96);
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, {}));
    const std::vector<TPrintPage> laidOut = job.LayOut(writer);
    ASSERT_EQ(static_cast<int>(laidOut.size()), pages);
    // The indented tree row on page 1, the page numbers in the footer font.
    bool indented = false;
    for (const TPrintElement& e : laidOut[0].Elements)
        indented = indented || e.Text.rfind("  Lower", 0) == 0;
    EXPECT_TRUE(indented);
    // The last element of page 2 is its page number, written as page / pages.
    EXPECT_EQ(laidOut[1].Elements.back().Text, "2 / 2");
    int charts = 0;
    // Each chart element adds 1 through the bool-to-int conversion.
    for (const TPrintElement& e : laidOut[1].Elements) charts += e.Kind == TPrintElementKind::Chart;
    EXPECT_EQ(charts, 1);
    EXPECT_EQ(job.ChartCount(), 3);
}

TEST(PrintManager, AnUnwritableFileIsReported) {
    TPrintManager job{TPrintSetting()};
    job.AddLines({"one"});
    TRecordingMessageSink messages;
    // A failed print returns 0 pages and reports exactly one error.
    EXPECT_EQ(job.PrintToPdf("/no/such/folder/job.pdf", messages), 0);
    EXPECT_EQ(messages.Texts(TMessageKind::Error).size(), 1u);
}

TEST(PrintManager, PrintLookDropsWhatTheSettingsSwitchOff) {
    TPrintSetting setting;
    setting.Legend = false;
    setting.TitleY = false;
    setting.GraphColor = TColor::Rgb(1, 2, 3);
    TChartDescription look = Chart("x").Look;
    look.Left.Title = "Y";
    look.Bottom.Title = "X";
    ApplyPrintLook(look, setting);
    EXPECT_FALSE(look.Legend.Visible);
    EXPECT_TRUE(look.Left.Title.empty());
    // Only the Y title is switched off, so the X title stays.
    EXPECT_EQ(look.Bottom.Title, "X");
    EXPECT_EQ(look.Background, TColor::Rgb(1, 2, 3));
}

}  // namespace
}  // namespace qv
