// The graph boxes in the main window: the view commands, the chart popup
// (pictures, graph settings and their files), zooms, copying and the mouse
// position, and what a saved project keeps of the view.

#include <stdexcept>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include "base/message_sink.h"
#include "base/platform.h"
#include "base/progress_sink.h"
#include "project/import/txt_rows.h"
#include "series/section_code.h"
#include "series/time_serie.h"
#include "series/time_series.h"
#include "ui/charts/chart_picture.h"
#include "ui/charts/graph_box.h"
#include "ui/charts/kv_graph.h"
#include "ui/charts/values_view.h"
#include "ui/charts/zoom_frame.h"
#include "ui/dialogs/graph_setting_dialog.h"
#include "ui/dialogs/picture_size_dialog.h"
#include "ui/main_window/main_commands.h"
#include "ui/main_window/main_window.h"
#include "ui/main_window/project_page.h"
#include "ui/main_window/status_bar.h"
#include "ui/results/frame_summary.h"
#include "ui/results/tree_list_view.h"
#include "ui/saved_project.h"
#include "ui/window_fixture.h"

namespace qv {
namespace {

// Fixture for every test here: each test opens a saved project in a window shown at 1400 by 900,
// and file dialogs never appear on screen because the File hook answers them.
class GraphView : public WindowFixture {
  protected:
    // The File hook goes in before the window is shown, so every file dialog a test causes is
    // handled by it. Each request is appended to requests and answered with whatever answer holds
    // at that moment, so a test sets answer before each trigger and reads requests.back()
    // afterwards.
    void SetUp() override {
        WindowFixture::SetUp();
        dialogs.File = [this](const TFileRequest& r) {
            requests.push_back(r);
            return answer;
        };
        ShowWindow(1400, 900);
    }

    // A seasonal project of three years of months, saved by a workspace of its own.
    QString WriteProject(const std::string& name) {
        // The value of month i is 100 + i + (i * 7) % 12. For example, i = 1 gives 100 + 1 + 7 =
        // 108, and i = 2 gives 102 + 14 % 12 = 104. This puts a repeating twelve-month wobble on a
        // rising line.
        return WriteSavedProject(Path(name),
                                 {36, [](int i) { return 100.0 + i + (i * 7) % 12; }, true});
    }

    // The default name sales.tsp matters: the picture test expects its first file dialog to start
    // in the folder of this file.
    TProjectPage* Open(const std::string& name = "sales.tsp") {
        return OpenLaidOut(WriteProject(name));
    }

    // A chart of the first page that is not the original data.
    std::pair<TTimeSerie*, TKVGraph*> SomeChart() {
        // The argument false is passed as it stands, and the pairs below depend on the box being
        // there.
        TGraphBox* box = window->ActiveGraphBox(false);
        EXPECT_TRUE(box);
        // Index 1 skips the front serie, which the first test shows is the window's active time
        // serie.
        TTimeSerie* t = box->ShownTimeSeries().at(1);
        return {t, box->GraphOfTimeSerie(t)};
    }

    std::vector<TFileRequest> requests;
    QString answer;
};

// A page built from the saved project holds eight graph boxes, each with an ordered list of
// sections. Pages that have not been shown are laid out only when they are first shown.
TEST_F(GraphView, EveryGraphPageHoldsABoxWithItsSections) {
    TProjectPage* page = Open();
    ASSERT_TRUE(page);
    const std::vector<TGraphBox*> boxes = page->GraphBoxes();
    ASSERT_EQ(boxes.size(), 8u);
    TGraphBox* first = boxes[0];
    EXPECT_EQ(window->ActiveGraphBox(false), first);
    std::vector<int> codes;
    for (const TGraphBoxSection& s : first->Sections.Items()) codes.push_back(s.Code);
    // These are the section codes of the first box, in the order the box lists them.
    EXPECT_EQ(codes, (std::vector<int>{2, 18, 3, 4, 41, 11, 9}));
    EXPECT_TRUE(boxes[5]->Sections.Find(Section::DecompositionLinearAdd)->IsDecomposition)
        << "the seasonal page";
    EXPECT_FALSE(boxes[5]->Sections.Find(Section::SeasonalLinearAdd)->IsDecomposition);
    // The active box has already been laid out and has made more than one cell.
    EXPECT_GT(first->MadeCellCount(), 1);
    EXPECT_EQ(first->ShownTimeSeries().front(), window->ActiveTimeSerie());
    // The second box has no headers until its inner page becomes current, and WaitLaidOut then
    // waits for its layout to finish.
    EXPECT_TRUE(boxes[1]->Headers().empty()) << "a page not yet shown is not laid out";
    page->InnerPages()->setCurrentIndex(1);
    EXPECT_TRUE(WaitLaidOut(boxes[1]));
    EXPECT_FALSE(boxes[1]->Headers().empty());
}

// The SAll switch decides whether view commands change every box or only the active one. Commands
// that need a graph page turn off on the summary page.
TEST_F(GraphView, ViewCommandsActOnAllBoxesOrTheActiveOne) {
    TProjectPage* page = Open();
    TMainCommands& c = window->Commands();
    const std::vector<TGraphBox*> boxes = page->GraphBoxes();
    for (const char* name : {"SForecast", "SHideErrorSeries", "SGraph_SelectAll", "MRefresh",
                             "MGraph_FullCollapse", "SAll"})
        EXPECT_TRUE(c[name]->isEnabled()) << name;
    EXPECT_TRUE(c.graphOnRow->isEnabled());
    // Modified is cleared first, so the check after the combo proves that changing the graphs per
    // row is what marks the project as changed.
    window->Workspace().TimeSerieProjects.front()->Modified = false;

    // The combo index plus one becomes GraphsPerRow: index 1 gives 2 and index 5 gives 6.
    emit c.graphOnRow->activated(1);
    for (TGraphBox* box : boxes) EXPECT_EQ(box->GraphsPerRow, 2);
    EXPECT_TRUE(window->ActiveTimeSerieProject()->Modified);

    // SAll toggles. Its text reads "Active" while commands reach only the active box and "All"
    // while they reach every box.
    c["SAll"]->trigger();  // up: the active box only
    EXPECT_EQ(c["SAll"]->text(), "Active");
    emit c.graphOnRow->activated(5);
    EXPECT_EQ(boxes[0]->GraphsPerRow, 6);
    EXPECT_EQ(boxes[1]->GraphsPerRow, 2);
    page->InnerPages()->setCurrentIndex(1);
    // Box 1 kept the 2 set for all boxes, and the tool bar follows the box that has just become
    // active.
    EXPECT_EQ(c.graphOnRow->currentText(), "2") << "the tool bar shows the active box";
    c["SForecast"]->trigger();
    EXPECT_TRUE(boxes[1]->ShowForecast);
    EXPECT_FALSE(boxes[0]->ShowForecast);
    c["SAll"]->trigger();
    EXPECT_EQ(c["SAll"]->text(), "All");
    // trigger() toggles a checkable action, so clearing it first leaves it checked afterwards.
    // SAll is back to All, so every box hides its error series.
    c["SHideErrorSeries"]->setChecked(false);
    c["SHideErrorSeries"]->trigger();
    for (TGraphBox* box : boxes) EXPECT_TRUE(box->HideErrorSeries);

    c["SGraph_SelectAll"]->trigger();
    // A serie with a calculation problem may stay unselected, so either flag passes.
    for (TTimeSerie* t : boxes[1]->ShownTimeSeries()) EXPECT_TRUE(t->Selected || t->CalcProblem);
    c["SGraph_DeSelectAll"]->trigger();
    EXPECT_FALSE(boxes[1]->ShownTimeSeries().back()->Selected);

    // Box 1 must be laid out before collapsing, so the collapse acts on its built sections.
    EXPECT_TRUE(WaitLaidOut(boxes[1]));
    c["MGraph_FullCollapse"]->trigger();
    for (const TGraphBoxSection& s : boxes[1]->Sections.Items())
        EXPECT_EQ(s.Collapsed, s.Code != Section::Original) << s.Code;
    EXPECT_FALSE(boxes[0]->Sections.Find(Section::Base)->Collapsed) << "only the active box";
    c["MGraph_FullExpand"]->trigger();
    EXPECT_FALSE(boxes[1]->Sections.Find(Section::SimpleMa)->Collapsed);

    // The summary page is no graph page.
    page->InnerPages()->setCurrentIndex(page->InnerPages()->count() - 1);
    EXPECT_FALSE(c["SForecast"]->isEnabled());
    EXPECT_FALSE(c.graphOnRow->isEnabled());
}

TEST_F(GraphView, PicturesOfAChartGoIntoTheChosenFileAndFolder) {
    Open();
    auto [t, graph] = SomeChart();
    ASSERT_TRUE(graph);
    // The chart popup is built for one serie and its graph, and the menu items below are looked up
    // by their text.
    QMenu* popup = window->PrepareGraphPopup(t, graph);
    EXPECT_EQ(popup->objectName(), "PopupGraph");
    answer = QString::fromStdString(Path("pictures/chart"));
    QDir().mkpath(QString::fromStdString(Path("pictures")));
    // The size asked for, and for PNG the resolution.
    bool resolutionAsked = false;
    // Only the picture size dialog is answered. Any other dialog is rejected. It offers a
    // resolution box only for PNG, and resolutionAsked records whether that box was there.
    dialogs.Settings = [&](QDialog& dialog) {
        auto* size = dynamic_cast<TFPictureSize*>(&dialog);
        if (!size) return int(QDialog::Rejected);
        resolutionAsked = size->ResolutionBox() != nullptr;
        size->WidthBox()->setValue(1000);
        size->HeightBox()->setValue(600);
        if (size->ResolutionBox()) size->ResolutionBox()->setValue(192);
        return int(QDialog::Accepted);
    };
    // The answer has no suffix, and the file checked below is chart.png.
    MenuItem(popup, "Save as .png..")->trigger();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].filter, "PNG pictures (*.png)");
    EXPECT_EQ(requests[0].folder,
              QFileInfo(QString::fromStdString(Path("sales.tsp"))).absolutePath())
        << "the first picture starts in the project's folder";
    EXPECT_EQ(requests[0].name,
              PictureFileName(t->ChartTitle.empty() ? t->DisplayName() : t->ChartTitle));
    EXPECT_FALSE(requests[0].name.isEmpty());
    EXPECT_TRUE(resolutionAsked);
    const QImage png(QString::fromStdString(Path("pictures/chart.png")));
    EXPECT_EQ(png.size(), QSize(1000, 600)) << "the default extension is added, the size kept";
    // dotsPerMeterX times 0.0254 gives dots per inch: 192 dpi is about 7559 dots per metre, and
    // the tolerance of 1 covers rounding.
    EXPECT_NEAR(png.dotsPerMeterX() * 0.0254, 192, 1);
    // The folder of the last saved picture is kept in the global setup and becomes the start
    // folder of the next save dialog.
    EXPECT_EQ(window->Workspace().GlobalSetup.SavePathImage, Path("pictures"));
    answer = QString::fromStdString(Path("pictures/chart.svg"));
    MenuItem(popup, "Save as .svg..")->trigger();
    EXPECT_EQ(requests.back().folder.toStdString(), Path("pictures"))
        << "the next dialog starts in the folder chosen last";
    QFile svg(answer);
    ASSERT_TRUE(svg.open(QIODevice::ReadOnly));
    const QString drawing = QString::fromUtf8(svg.readAll());
    // The size hook still answers 1000 by 600 for SVG, and the drawing's viewBox carries that
    // size.
    EXPECT_TRUE(drawing.contains("viewBox=\"0 0 1000 600\""));
    // The title is compared HTML-escaped because it sits inside SVG text.
    EXPECT_TRUE(drawing.contains(requests[0].name.toHtmlEscaped())) << "the chart's title";
    // The folder does not exist, so the write fails and exactly one error message results.
    answer = QString::fromStdString(Path("no/such/folder/chart.bmp"));
    MenuItem(popup, "Save as .bmp..")->trigger();
    EXPECT_EQ(messages.Texts(TMessageKind::Error).size(), 1u) << "a failed write is reported";

    // "Copy" puts the picture on the clipboard.
    QApplication::clipboard()->clear();
    MenuItem(popup, "Copy")->trigger();
    EXPECT_FALSE(QApplication::clipboard()->image().isNull());
}

// Printing here never uses a printer. The PrintFile hook gives a PDF path, and an empty path
// writes nothing.
TEST_F(GraphView, PrintGoesIntoAPdfFileWithoutAPrinter) {
    Open();
    // "No preview": the jobs print at once.
    window->Workspace().GlobalSetup.PrintSetting.PrintPreviewInit = 0;
    auto [t, graph] = SomeChart();
    ASSERT_TRUE(graph);
    QMenu* popup = window->PrepareGraphPopup(t, graph);
    QAction* print = MenuItem(popup, "Print..");
    ASSERT_TRUE(print->isEnabled());
    QString folderAsked;
    // This local answer hides the fixture's member, so the PrintFile hook below returns this one.
    // It starts empty, which cancels the first print.
    QString answer;
    dialogs.PrintFile = [&](const QString& folder) {
        folderAsked = folder;
        return answer;
    };
    print->trigger();  // cancelled: nothing written
    EXPECT_FALSE(QFile::exists(QString::fromStdString(Path("chart.pdf"))));

    answer = QString::fromStdString(Path("chart"));
    print->trigger();
    QFile chart(answer + ".pdf");
    ASSERT_TRUE(chart.open(QIODevice::ReadOnly)) << "the suffix is added";
    // Every PDF file begins with the "%PDF-" header.
    EXPECT_TRUE(chart.read(5).startsWith("%PDF-"));
    EXPECT_EQ(window->Workspace().GlobalSetup.SavePathImage,
              QFileInfo(chart).absolutePath().toStdString())
        << "the next dialog starts in that folder";

    // Ctrl+T prints the charts of the active page (none selected) into one document.
    answer = QString::fromStdString(Path("page.pdf"));
    QAction* printAll = window->Commands()["MPrint"];
    ASSERT_TRUE(printAll->isEnabled());
    EXPECT_EQ(printAll->shortcut(), QKeySequence("Ctrl+T"));
    printAll->trigger();
    QFile page(answer);
    ASSERT_TRUE(page.open(QIODevice::ReadOnly));
    // The whole page holds several charts, so its PDF is larger than the one-chart file.
    EXPECT_GT(page.size(), chart.size()) << "more charts than the one";
    EXPECT_TRUE(messages.Texts(TMessageKind::Error).empty());
}

// Graph settings are edited through the dialog, saved to and loaded from .grs files, and each
// change marks the project as modified.
TEST_F(GraphView, GraphSettingsThroughTheDialogAndGrsFiles) {
    Open();
    auto [t, graph] = SomeChart();
    ASSERT_TRUE(graph);
    QMenu* popup = window->PrepareGraphPopup(t, graph);
    TProject* project = window->ActiveTimeSerieProject();
    project->Modified = false;

    // The hook fills two fields, presses OK and hands back the dialog's result, as a user would.
    dialogs.GraphSetting = [](TFGraphSetting& dialog) {
        dialog.TitleEdit()->setText("Looked at");
        dialog.LeftVisible()->setChecked(false);
        dialog.OkButton()->click();
        return dialog.result();
    };
    MenuItem(popup, "Settings dialog..")->trigger();
    EXPECT_TRUE(t->GraphSetting.HasSettings);
    EXPECT_EQ(t->GraphSetting.Title, "Looked at");
    EXPECT_TRUE(project->Modified);
    // The graph is fetched again because the box is laid out again with the new setting, and the
    // earlier graph pointer is not used after this point.
    TKVGraph* redrawn = window->ActiveGraphBox(false)->GraphOfTimeSerie(t);
    ASSERT_TRUE(redrawn);
    EXPECT_FALSE(redrawn->Description().Left.Visible) << "the box is laid out with the setting";
    EXPECT_EQ(redrawn->Description().Title, "Looked at");

    // Save to a ".grs" file; an existing one is only replaced on Yes.
    popup = window->PrepareGraphPopup(t, redrawn);
    // The answer has no suffix, and the file checked below is look.grs.
    answer = QString::fromStdString(Path("look"));
    MenuItem(popup, "Save settings..")->trigger();
    EXPECT_EQ(requests.back().title, "Save graph settings as..");
    EXPECT_EQ(requests.back().filter, "Graph settings files (*.grs);;All files (*)");
    const QString file = QString::fromStdString(Path("look.grs"));
    ASSERT_TRUE(QFile::exists(file));
    // saved is copied before the title is changed, so comparing the file with it shows whether the
    // No answer kept the file as it was.
    const TKVGraph_Setting saved = t->GraphSetting;
    t->GraphSetting.Title = "changed";
    // The queued No answers the overwrite question that the existing file causes.
    messages.QueueAnswer(TMessageAnswer::No);
    answer = file;
    MenuItem(popup, "Save settings..")->trigger();
    EXPECT_EQ(messages.Texts(TMessageKind::YesNo),
              std::vector<std::string>{"File \"" + file.toStdString() +
                                       "\" exists on the disk. Override it ?"});
    TKVGraph_Setting onDisk;
    ASSERT_TRUE(onDisk.LoadFromFile(file.toStdString()));
    EXPECT_EQ(onDisk, saved) << "No leaves the file as it was";

    // Load it back into another chart.
    TTimeSerie* other = window->ActiveGraphBox(false)->ShownTimeSeries().at(2);
    project->Modified = false;
    popup =
        window->PrepareGraphPopup(other, window->ActiveGraphBox(false)->GraphOfTimeSerie(other));
    // The path is padded with spaces, and loading still finds the file.
    answer = "  " + file + " ";
    MenuItem(popup, "Load settings..")->trigger();
    EXPECT_EQ(requests.back().title, "Load graph settings..");
    // save is false on this request because the settings are being loaded.
    EXPECT_FALSE(requests.back().save);
    EXPECT_EQ(other->GraphSetting, saved);
    EXPECT_TRUE(project->Modified);

    QFile broken(QString::fromStdString(Path("broken.grs")));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("this is no XML");
    broken.close();
    // The file exists but holds no XML, so loading it reports one error.
    answer = broken.fileName();
    // The box was laid out again: the popup is opened on the new chart.
    popup =
        window->PrepareGraphPopup(other, window->ActiveGraphBox(false)->GraphOfTimeSerie(other));
    MenuItem(popup, "Load settings..")->trigger();
    EXPECT_EQ(messages.Texts(TMessageKind::Error).size(), 1u);
    EXPECT_EQ(other->GraphSetting, saved) << "an unreadable file changes nothing";
}

// The "Zooms" inner page appears with the first zoom frame and is removed once its last frame
// closes. The view then returns to the page that held the first zoom.
TEST_F(GraphView, ZoomPageComesWithTheFirstZoomAndGoesWithTheLast) {
    TProjectPage* page = Open();
    page->InnerPages()->setCurrentIndex(2);
    ASSERT_TRUE(WaitLaidOut(window->ActiveGraphBox(false)));
    auto [t, graph] = SomeChart();
    ASSERT_TRUE(graph);
    // This is the box popup, not the chart popup. Its zoom item opens the chart on the Zooms page.
    QMenu* popup = window->PrepareGraphBoxPopup(t, graph);
    MenuItem(popup, "Zoom into \"Zoom\" page..")->trigger();
    ASSERT_TRUE(page->ZoomPages());
    QWidget* zoomPage = page->InnerPages()->currentWidget();
    EXPECT_EQ(PageTag(zoomPage), kTagZoomPage) << "shown while ActivateZoomPage is on";
    EXPECT_EQ(page->InnerPages()->tabText(page->InnerPages()->currentIndex()), "Zooms");
    ASSERT_EQ(page->ZoomFrames().size(), 1u);
    TZoomFrame* frame = page->ZoomFrames()[0];
    EXPECT_EQ(frame->Graph()->Description().Background, kColorWhite);
    EXPECT_EQ(frame->Graph()->Description().Series.size(), graph->Description().Series.size());
    EXPECT_EQ(frame->CloseButton()->toolTip(), "Close");
    EXPECT_EQ(frame->Values()->objectName(), "ValuesView");
    window->PrepareGraphBoxPopup(t, graph);
    MenuItem(popup, "Zoom into \"Zoom\" page..")->trigger();
    // Zooming the same serie again adds no frame, so there is one frame for each time serie.
    EXPECT_EQ(page->ZoomFrames().size(), 1u) << "one tab per time serie";

    frame->CloseButton()->click();
    // Closing a frame is deferred, so the Zooms page still exists straight after the click, and
    // WaitUntil polls until it is gone.
    EXPECT_TRUE(page->ZoomPages()) << "freed once the click has been handled";
    EXPECT_TRUE(WaitUntil([&] { return !page->ZoomPages(); }));
    EXPECT_FALSE(page->ZoomPages());
    EXPECT_EQ(page->InnerPages()->currentIndex(), 2) << "back to the page of the first zoom";
}

// A saved project keeps each box's switches and its zoom frames. Opening the project brings them
// back without moving the current inner page.
TEST_F(GraphView, SavingKeepsTheSwitchesAndZoomsAndOpeningRestoresThem) {
    TProjectPage* page = Open();
    auto [t, graph] = SomeChart();
    ASSERT_TRUE(graph);
    const std::string key = t->GetKey();
    window->Commands()["SForecast"]->trigger();
    // Preparing the popup picks the chart that ZoomGraph then zooms, so this call must come first.
    window->PrepareGraphBoxPopup(t, graph);
    ASSERT_TRUE(window->ZoomGraph());
    // Page 0 is made current before saving, so the check after reopening shows that a restored
    // zoom does not come to the front.
    page->InnerPages()->setCurrentIndex(0);
    const QString file = QString::fromStdString(Path("kept.tsp"));
    dialogs.SaveProject = [&](const QString&, const QString&) { return file; };
    window->Commands()["MSaveProjectAs"]->trigger();
    ASSERT_TRUE(QFile::exists(file));
    window->Commands()["MCloseProject"]->trigger();
    // The project is closed, so reopening builds its page from the file alone.
    ASSERT_EQ(window->ProjectPages()->count(), 0);

    ASSERT_TRUE(window->OpenProjectFile(file));
    page = window->ActivePage();
    EXPECT_TRUE(page->GraphBox(true)->ShowForecast);
    ASSERT_EQ(page->ZoomFrames().size(), 1u);
    // A zoom frame is matched to its chart through the time serie's key.
    EXPECT_EQ(page->ZoomFrames()[0]->Key(), key);
    EXPECT_EQ(page->InnerPages()->currentIndex(), 0) << "restored zooms are not brought to front";
}

TEST_F(GraphView, CopyOfTheFocusedBoxAndTheMousePosition) {
    Open();
    TGraphBox* box = window->ActiveGraphBox(false);
    auto [t, graph] = SomeChart();
    ASSERT_TRUE(graph);
    // Clicking inside the chart selects its serie in the box.
    QTest::mouseClick(graph, Qt::LeftButton, {}, QPoint(60, 60));
    EXPECT_EQ(box->SelectedTimeSerie, t);
    box->setFocus();
    window->activateWindow();
    // The offscreen platform may never give the focus: then there is nothing to copy.
    if (WaitUntil([&] { return QApplication::focusWidget() == box; }, 200)) {
        // Command states are refreshed so MCopy reflects the focus that was just gained.
        window->UpdateCommandStates();
        EXPECT_TRUE(window->Commands()["MCopy"]->isEnabled());
        QApplication::clipboard()->clear();
        EXPECT_TRUE(window->CopySelectedGraph());
        EXPECT_FALSE(QApplication::clipboard()->image().isNull());
    }

    // The chart is replotted so its axis rect has geometry before its centre is taken.
    graph->replot();
    const QPoint centre = graph->axisRect()->rect().center();
    QMouseEvent move(QEvent::MouseMove, centre, graph->mapToGlobal(centre), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(graph, &move);
    const QString panel = window->Status().PanelText(3);
    EXPECT_TRUE(panel.startsWith(" x=")) << panel.toStdString();
    EXPECT_TRUE(panel.contains(", y=")) << panel.toStdString();
    // section('.', 1, 1) takes the text between the first and second points. For " x=12.345,
    // y=20.000" it gives "345, y=20", whose first three characters are the three decimals.
    EXPECT_EQ(panel.section('.', 1, 1).left(3).size(), 3) << "three decimals";
}

// A section header's settings button opens its method dialog only after the click has been
// handled. Afterwards the box is rebuilt from the recalculated sections, and zooms of charts that
// are gone are closed.
TEST_F(GraphView, SectionSettingsWaitForTheMethodDialogs) {
    TProjectPage* page = Open();
    page->InnerPages()->setCurrentIndex(2);  // Regression
    ASSERT_TRUE(WaitLaidOut(window->ActiveGraphBox(false)));
    TGraphBox* box = window->ActiveGraphBox(false);
    TSectionHeader* regression = nullptr;
    for (TSectionHeader* h : box->Headers())
        if (h->Code() == 8) regression = h;
    ASSERT_TRUE(regression);
    EXPECT_TRUE(regression->SettingsButton()->isEnabled()) << "the regression has a method dialog";
    for (TSectionHeader* h : box->Headers()) {
        if (h->Code() != 2) continue;
        EXPECT_FALSE(h->SettingsButton()->isEnabled()) << "original data";
    }
    // The focus-summary button of the first header opens the summary page on the single-criteria
    // tab, with the regression order tree focused.
    ASSERT_TRUE(box->Headers()[0]->FocusSummaryButton());
    EXPECT_TRUE(box->Headers()[0]->FocusSummaryButton()->isEnabled());
    box->Headers()[0]->FocusSummaryButton()->click();
    EXPECT_EQ(page->ActiveInnerTag(), kTagSummaryPage);
    TFrameSummary* summary = page->SummaryFrame();
    EXPECT_EQ(summary->Tabs()->currentIndex(), kSingleCriteriaTab) << "the order of the models";
    EXPECT_EQ(summary->focusWidget(), summary->OrderTree(TModelGroup::Regression));

    // A zoomed polynomial of the fifth degree, which the recalculation below drops.
    TTimeSerie* fitted = nullptr;
    for (TTimeSerie* t : box->ShownTimeSeries())
        if (t->HoldsSection(Section::Regression))
            for (const auto& serie : t->DataSeries)
                if (serie->Degree == 5) fitted = t;
    ASSERT_TRUE(fitted);
    window->PrepareGraphBoxPopup(fitted, box->GraphOfTimeSerie(fitted));
    ASSERT_TRUE(window->ZoomGraph());
    page->InnerPages()->setCurrentIndex(2);
    const auto fitsShown = [box] {
        int count = 0;
        // HoldsSection returns a bool, which adds 0 or 1 to the count.
        for (TTimeSerie* t : box->ShownTimeSeries()) count += t->HoldsSection(Section::Regression);
        return count;
    };
    const int fitsBefore = fitsShown();

    std::vector<int> asked;
    // The hook records the section code it is asked about and lowers the highest polynomial degree
    // to 2. The check at the end expects three fewer fits, and dropping degree 5 closes the zoom
    // made above.
    dialogs.SectionSetting = [&](TProject& project, int code) {
        asked.push_back(code);
        project.Setup.Regression_PolynomialDegreeMax = 2;  // three polynomials fewer
        return true;
    };
    page->InnerPages()->setCurrentIndex(2);
    // Rebuild replaces the headers, so the regression header is looked up again before its button
    // is used.
    box->Rebuild();
    for (TSectionHeader* h : box->Headers())
        if (h->Code() == 8) regression = h;
    ASSERT_TRUE(regression->SettingsButton()->isEnabled());
    window->ActiveTimeSerieProject()->Modified = false;
    regression->SettingsButton()->click();
    // Nothing has been asked yet: the dialog is opened from the event loop once the click has
    // returned.
    EXPECT_TRUE(asked.empty()) << "the dialog opens after the click";
    EXPECT_TRUE(WaitUntil([&] { return !asked.empty(); }));
    EXPECT_EQ(asked, std::vector<int>{8});
    EXPECT_TRUE(window->ActiveTimeSerieProject()->Modified);
    EXPECT_TRUE(WaitUntil([&] { return page->ZoomFrames().empty(); }));
    EXPECT_TRUE(page->ZoomFrames().empty()) << "the zoom of a dropped chart is closed";
    EXPECT_EQ(fitsShown(), fitsBefore - 3) << "the box shows the section as it is now";
}

}  // namespace
}  // namespace qv
