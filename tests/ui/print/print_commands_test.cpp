// The print commands of the main window and its popups, each read back from
// the PDF file it prints into when no printer is installed.

#include <QAction>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QToolButton>

#include <gtest/gtest.h>

#include "print/print_preview.h"
#include "print/project_print.h"
#include "project/data_table.h"
#include "project/project.h"
#include "series/section_code.h"
#include "series/time_serie.h"
#include "settings/setup.h"
#include "ui/charts/graph_box.h"
#include "ui/dialogs/tree_print_selection_dialog.h"
#include "ui/main_window/chart_commands.h"
#include "ui/main_window/chart_popup.h"
#include "ui/main_window/frame_data.h"
#include "ui/main_window/left_area.h"
#include "ui/main_window/main_commands.h"
#include "ui/print/pdf_reading.h"
#include "ui/results/result_windows.h"
#include "ui/results/stay_up.h"
#include "ui/results/text_popup.h"
#include "ui/results/tree_list_view.h"
#include "ui/results/tree_popup.h"
#include "ui/saved_project.h"
#include "ui/window_fixture.h"

namespace qv {
namespace {

// Shows the main window and routes every print job into the file named by pdf. A test picks the
// file with NextPdf, and clearing pdf makes the file question return empty.
class PrintCommands : public WindowFixture {
  protected:
    void SetUp() override {
        WindowFixture::SetUp();
        dialogs.PrintFile = [this](const QString& folder) {
            // Records the folder of each file question, so tests can count how often a file was
            // asked for.
            foldersAsked.push_back(folder);
            return pdf;
        };
        Setting().PrintPreviewInit = 0;  // print at once
        ShowWindow(1400, 900);
    }
    // The workspace's global print setting, which tests change before triggering a command.
    TPrintSetting& Setting() { return window->Workspace().GlobalSetup.PrintSetting; }
    void Open() {
        // Writes and opens a 36-point project and waits for it to be laid out. An ASSERT inside
        // this void helper returns only from the helper, so the calling test goes on after a
        // failure.
        ASSERT_TRUE(OpenLaidOut(WriteSavedProject(
            Path("sales.tsp"), {36, [](int i) { return 100.0 + i + (i * 7) % 12; }, true})));
    }
    // The next job's file, fresh.
    QString NextPdf(const std::string& name) {
        pdf = QString::fromStdString(Path(name));
        // Removed first, so a job that writes nothing leaves no file. PdfPages then reports -1
        // instead of reading an earlier job's output.
        QFile::remove(pdf);
        return pdf;
    }
    TGraphBox* Box() const { return window->ActiveGraphBox(false); }
    // A time serie of the graph pages with a model report.
    TTimeSerie* ModelledSerie() const {
        // Returns the first graph-page serie whose model report text is non-empty, or nullptr when
        // none has one.
        for (TTimeSerie* t : GraphPageTimeSeries(*window->ActiveTimeSerieProject()))
            if (!ModelReportText(t).isEmpty()) return t;
        return nullptr;
    }

    QString pdf;
    QStringList foldersAsked;
};

TEST_F(PrintCommands, SectionPrintsAllOrTheSelectedChartsOnePerCell) {
    Open();
    // One column and one row put one chart on each page, so the page count equals the number of
    // section members.
    Setting().GraphHowManyCol = 1;
    Setting().GraphHowManyRow = 1;
    const int code = Section::Statistics;
    std::vector<TTimeSerie*> members;
    // Walks the section from its first member through each member's section order. A member
    // without an order ends the walk.
    for (TTimeSerie* t = Box()->TimeSerie->FirstInSection(code, false); t;) {
        members.push_back(t);
        const auto order = t->SectionOrder(code);
        if (!order) break;
        t = Box()->TimeSerie->NextInSection(code, false, *order);
    }
    ASSERT_GE(members.size(), 2u);
    QMenu* popup = window->ChartPopup().PreparePrintSectionPopup(*Box(), code);
    EXPECT_EQ(popup->objectName(), "PopupGraphBoxPrint");

    NextPdf("all.pdf");
    MenuItem(popup, "Print all..")->trigger();
    // Print all gives one page per member collected above.
    EXPECT_EQ(PdfPages(pdf), static_cast<int>(members.size()));
    const QString text = PdfText(pdf);
    EXPECT_TRUE(text.contains(QString::fromStdString(SectionCodeName(code))))
        << "the section's title heads the pages";
    EXPECT_TRUE(text.contains(QString::fromStdString(members[1]->DisplayName())));

    // Selecting a single member makes Print selected print a single page.
    members[1]->Selected = true;
    NextPdf("selected.pdf");
    MenuItem(popup, "Print selected..")->trigger();
    EXPECT_EQ(PdfPages(pdf), 1);
    EXPECT_TRUE(messages.Texts(TMessageKind::Error).empty());
}

TEST_F(PrintCommands, ModelReportAndTextWindowsPrintTheirLinesWithoutAHeader) {
    Open();
    // A custom header is set so the text-window job below can show that it leaves the header out.
    Setting().CustomHeaderText = "Own header";
    TTimeSerie* t = ModelledSerie();
    ASSERT_TRUE(t);
    QMenu* popup = window->ChartPopup().PrepareGraphPopup(t, nullptr);
    QAction* printer = MenuItem(popup, "Output to printer..");
    EXPECT_TRUE(printer->isVisible());
    NextPdf("model.pdf");
    printer->trigger();
    const QString report = ModelReportText(t);
    // Only the report's first line, trimmed, is looked for in the extracted PDF text.
    const QString firstLine = report.section('\n', 0, 0).trimmed();
    EXPECT_TRUE(PdfText(pdf).contains(firstLine)) << firstLine.toStdString();

    // The text window's popup prints its text.
    MenuItem(popup, "Output to text..")->trigger();
    // The text command opened exactly one result window, so front() is that window.
    ASSERT_EQ(window->ResultWindows().CountResultWindows(), 1);
    auto* memo = window->ResultWindows().Windows().front()->findChild<QPlainTextEdit*>();
    ASSERT_TRUE(memo);
    // Replaces the window's text with a known line to search for in the PDF.
    memo->setPlainText("Printed from a text window");
    QMenu* textPopup = window->TextPopup().Prepare(*memo);
    ASSERT_TRUE(textPopup);
    NextPdf("text.pdf");
    MenuItem(textPopup, "Print..")->trigger();
    textPopup->close();
    const QString text = PdfText(pdf);
    EXPECT_TRUE(text.contains("Printed from a text window"));
    // The page footer 1 / 1, allowing any whitespace around the slash in the extracted text.
    EXPECT_TRUE(text.contains(QRegularExpression("1\\s*/\\s*1"))) << text.toStdString();
    EXPECT_FALSE(text.contains("Own header")) << "no header on text jobs";
}

TEST_F(PrintCommands, TreePrintsItsTableAndTheSelectionDialogChoosesColumns) {
    Open();
    // The statistics tree in the left area, whose popup offers both print commands.
    TTreeListView* tree = window->Left().treeStatistics;
    QMenu* popup = window->TreePopup().Prepare(*tree);
    ASSERT_TRUE(MenuItem(popup, "Print..")->isEnabled());
    NextPdf("tree.pdf");
    MenuItem(popup, "Print..")->trigger();
    const QString all = PdfText(pdf);
    EXPECT_TRUE(all.contains("Data")) << "the job's header";
    EXPECT_TRUE(all.contains("Arithmetic mean"));

    // Only the first column: the values are left out.
    int columnsListed = 0;
    // The scripted settings dialog acts only on the tree print selection dialog. It counts the
    // listed columns and unchecks every one after the first, so only the names are printed.
    dialogs.Settings = [&](QDialog& dialog) {
        auto* selection = dynamic_cast<TFTreePrintSelection*>(&dialog);
        // Any other dialog passed through here is rejected.
        if (!selection) return int(QDialog::Rejected);
        columnsListed = selection->Columns()->count();
        for (int i = 1; i < selection->Columns()->count(); ++i)
            selection->Columns()->item(i)->setCheckState(Qt::Unchecked);
        return int(QDialog::Accepted);
    };
    NextPdf("names.pdf");
    MenuItem(popup, "Print (selection dialog)..")->trigger();
    EXPECT_GE(columnsListed, 2);
    const QString names = PdfText(pdf);
    EXPECT_TRUE(names.contains("Arithmetic mean"));
    // With the value columns gone, the text is shorter than the full table's.
    EXPECT_LT(names.size(), all.size());

    // Rejecting the selection dialog must end the job before any file is written.
    dialogs.Settings = [](QDialog&) { return int(QDialog::Rejected); };
    NextPdf("cancelled.pdf");
    MenuItem(popup, "Print (selection dialog)..")->trigger();
    EXPECT_EQ(PdfPages(pdf), -1) << "Cancel ends the job";
}

TEST_F(PrintCommands, BoxPlotAndDataGridPrint) {
    Open();
    NextPdf("box.pdf");
    // The box plot popup is found among the window's children by its object name.
    MenuItem(window->findChild<QMenu*>("PopupBoxPlot"), "Print..")->trigger();
    EXPECT_EQ(PdfPages(pdf), 1);
    EXPECT_TRUE(PdfText(pdf).contains("Box-plot (original data)"));

    // MNewData opens a new data frame. MPrint then prints it as a grid, which is why its caption
    // and cells show up in the PDF.
    window->Commands()["MNewData"]->trigger();
    ASSERT_TRUE(window->ActiveDataFrame());
    TDataTable& table = window->ActiveDataFrame()->Table();
    table.SetColumnCaption(0, "Month");
    table.SetCellText(0, 0, "Jan");
    table.SetCellText(1, 0, "Feb");
    NextPdf("grid.pdf");
    window->Commands()["MPrint"]->trigger();
    const QString grid = PdfText(pdf);
    EXPECT_TRUE(grid.contains("Month"));
    EXPECT_TRUE(grid.contains("Feb"));
}

TEST_F(PrintCommands, PrinterSettingChoosesThePaperOfLaterJobs) {
    Open();
    QAction* setting = window->Commands()["MPrinterSetting"];
    ASSERT_TRUE(setting->isEnabled());
    // The scripted page setup turns the paper to landscape and accepts. The setting must carry
    // over to the MPrint job that follows.
    dialogs.PageSetup = [](QPrinter& printer) {
        printer.setPageOrientation(QPageLayout::Landscape);
        return true;
    };
    setting->trigger();
    NextPdf("landscape.pdf");
    window->Commands()["MPrint"]->trigger();
    const QSizeF size = PdfPageSize(pdf);
    EXPECT_GT(size.width(), size.height()) << "A4 landscape";
}

TEST_F(PrintCommands, ThePrinterDialogFirstWhenTheSettingsAskForIt) {
    Open();
    Setting().ShowPrinterDialogBeforePrint = true;
    NextPdf("first.pdf");
    window->Commands()["MPrint"]->trigger();
    // With the printer dialog first, the file is chosen there once, and the job itself does not
    // ask again.
    EXPECT_EQ(foldersAsked.size(), 1u) << "asked once, before the job, not again to print";
    EXPECT_GT(PdfPages(pdf), 0);

    // A preview is now requested, but clearing pdf makes the file answer empty. The test asserts
    // that no preview is then shown.
    Setting().PrintPreviewInit = static_cast<std::uint8_t>(TPrintPreviewInit::Zoom100);
    pdf.clear();  // cancelled: no preview follows
    window->Commands()["MPrint"]->trigger();
    EXPECT_EQ(dialogs.PreviewsShown, 0);
}

TEST_F(PrintCommands, JobsGoThroughThePreviewAndFailuresAreReported) {
    Open();
    Setting().PrintPreviewInit = static_cast<std::uint8_t>(TPrintPreviewInit::FitWidth);
    // The second shown serie; at() throws when fewer than two are shown.
    TTimeSerie* t = Box()->ShownTimeSeries().at(1);
    QMenu* popup = window->ChartPopup().PrepareGraphPopup(t, Box()->GraphOfTimeSerie(t));
    int pages = 0;
    // The scripted preview records its page count, checks that the setting opened it fitted to the
    // page width, and clicks Print. The PDF is therefore written while the preview is open.
    dialogs.Preview = [&](TFPrintPreview& preview) {
        pages = preview.PageCount();
        EXPECT_TRUE(preview.Button("Fit to page width")->isChecked());
        preview.Button("Print..")->click();
        return int(QDialog::Accepted);
    };
    NextPdf("chart.pdf");
    MenuItem(popup, "Print..")->trigger();
    EXPECT_EQ(dialogs.PreviewsShown, 1);
    EXPECT_EQ(pages, 1);
    EXPECT_EQ(PdfPages(pdf), 1);

    // Closing the preview prints nothing; a file that cannot be written is reported.
    dialogs.Preview = {};
    NextPdf("closed.pdf");
    MenuItem(popup, "Print..")->trigger();
    EXPECT_EQ(PdfPages(pdf), -1);
    // The preview is switched off, so the next job writes straight to the unwritable path. That
    // failure must come back as exactly one error message.
    Setting().PrintPreviewInit = 0;
    pdf = QString::fromStdString(Path("no/such/folder/chart.pdf"));
    MenuItem(popup, "Print..")->trigger();
    EXPECT_EQ(messages.Texts(TMessageKind::Error).size(), 1u);
}

}  // namespace
}  // namespace qv
