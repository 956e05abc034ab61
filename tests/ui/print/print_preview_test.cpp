// The print preview: page turning, zooming and fitting, the paper's
// orientation, the job's own print settings, pages saved as pictures and
// printing into a PDF file.

#include "print/print_preview.h"

#include <QComboBox>
#include <QGraphicsView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPrintPreviewWidget>
#include <QProgressBar>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include "base/message_sink.h"
#include "print/print_manager.h"
#include "print/print_output.h"
#include "ui/charts/chart_picture.h"
#include "ui/dialogs/print_setting_dialog.h"
#include "ui/print/pdf_reading.h"
#include "ui/scripted_dialogs.h"

namespace qv {
namespace {

// Builds a text-only print job, and creates the preview over it only on the first Preview call.
// Tests can therefore change the job's setting or the scripted dialogs before the preview reads
// them.
class PrintPreview : public ::testing::Test {
  protected:
    // A text job of `rows` lines.
    void MakeJob(int rows) {
        std::vector<std::string> lines;
        for (int i = 0; i < rows; ++i) lines.push_back("line " + std::to_string(i + 1));
        job.AddLines(std::move(lines));
        // Pages saved as pictures start in this temporary folder, which the save test checks as
        // the first file question's folder.
        job.Info.PictureFolder = folder.path().toStdString();
    }
    TFPrintPreview& Preview() {
        // Created once; every later call returns the same preview.
        if (!preview) preview = std::make_unique<TFPrintPreview>(job, output, dialogs, messages);
        return *preview;
    }
    bool Enabled(const char* caption) { return Preview().Button(caption)->isEnabled(); }
    QScrollBar* VerticalBar() {
        // The vertical scroll bar of the graphics view inside the preview widget.
        return Preview().View()->findChild<QGraphicsView*>()->verticalScrollBar();
    }

    QTemporaryDir folder;
    TPrintManager job{TPrintSetting()};
    TScriptedDialogs dialogs;
    TRecordingMessageSink messages;
    // Declared after dialogs and messages, so both exist when output is built from them.
    TPrintOutput output{dialogs, messages};
    // Declared last, so it is destroyed first, before the job, output and dialogs it was built
    // over.
    std::unique_ptr<TFPrintPreview> preview;
};

TEST_F(PrintPreview, PagesTurnByButtonsAndKeys) {
    // 200 lines fill at least three pages, which the test asserts before turning them.
    MakeJob(200);
    TFPrintPreview& p = Preview();
    p.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&p));
    const int count = p.PageCount();
    ASSERT_GE(count, 3);
    EXPECT_EQ(p.PageLabel()->text(), "Page: 1");
    EXPECT_FALSE(Enabled("Previous page"));
    EXPECT_TRUE(Enabled("Next page"));
    EXPECT_TRUE(Enabled("First page."));
    p.Button("Next page")->click();
    EXPECT_EQ(p.PageLabel()->text(), "Page: 2");
    EXPECT_TRUE(Enabled("Previous page"));
    p.Button("Last page")->click();
    EXPECT_EQ(p.CurrentPage(), count);
    EXPECT_FALSE(Enabled("Next page"));

    // Page Up turns back; on the first page it scrolls up instead.
    p.ChooseZoom(12);  // 300 %: the page is taller than the view
    QWidget* view = p.View()->findChild<QGraphicsView*>();
    // From the last page, Page Up turns back one page.
    QTest::keyClick(view, Qt::Key_PageUp);
    EXPECT_EQ(p.CurrentPage(), count - 1);
    p.ShowPage(1);
    // With page 1 scrolled down to 600, Page Up only scrolls: the value goes from 600 to 350, a
    // step of 250, and the page stays 1.
    VerticalBar()->setValue(600);
    QTest::keyClick(view, Qt::Key_PageUp);
    EXPECT_EQ(p.CurrentPage(), 1);
    EXPECT_EQ(VerticalBar()->value(), 350);
    QTest::keyClick(view, Qt::Key_PageDown);
    EXPECT_EQ(p.CurrentPage(), 2);
}

TEST_F(PrintPreview, ZoomChoicesAndFittingShowTheirZoom) {
    MakeJob(10);
    job.Setting.PrintPreviewInit = static_cast<std::uint8_t>(TPrintPreviewInit::FitPage);
    TFPrintPreview& p = Preview();
    p.resize(800, 700);
    p.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&p));
    EXPECT_TRUE(p.Button("Fit to page")->isChecked()) << "the settings' first zoom";
    EXPECT_LT(p.Zoom(), 1);
    // The box shows the zoom rounded up to a whole percent. The 1e-9 keeps an exact 75 % from
    // becoming 76 through floating-point error.
    EXPECT_EQ(p.ZoomBox()->currentText(), QString("%1 %").arg(std::ceil(p.Zoom() * 100 - 1e-9)));

    // Thirteen zoom choices; index 10 is 150 % and index 11, chosen below, is 200 %.
    ASSERT_EQ(p.ZoomBox()->count(), 13);
    EXPECT_EQ(p.ZoomBox()->itemText(10), "150 %");
    const double wholePage = p.Zoom();
    p.ChooseZoom(11);
    EXPECT_DOUBLE_EQ(p.Zoom(), 2);
    EXPECT_EQ(p.ZoomBox()->currentText(), "200 %");
    EXPECT_FALSE(p.Button("Fit to page")->isChecked());
    p.Button("Fit to page width")->click();
    EXPECT_TRUE(p.Button("Fit to page width")->isChecked());
    EXPECT_FALSE(p.Button("Fit to page")->isChecked());
    EXPECT_GT(p.Zoom(), wholePage) << "a tall page fits the view's width at a larger zoom";
}

TEST_F(PrintPreview, OrientationAndTheJobsSettingsRenderItAgain) {
    MakeJob(120);
    TFPrintPreview& p = Preview();
    const int portrait = p.PageCount();
    EXPECT_TRUE(p.Button("Portrait")->isChecked());
    p.Button("Landscape")->click();
    EXPECT_TRUE(p.Button("Landscape")->isChecked());
    // Landscape pages are shorter, so the 120 lines need more of them.
    EXPECT_GT(p.PageCount(), portrait) << "shorter pages hold fewer lines";
    EXPECT_EQ(job.PageLayout.orientation(), QPageLayout::Landscape);
    p.SetOrientation(QPageLayout::Portrait);
    ASSERT_EQ(p.PageCount(), portrait);

    // A copy of the job's setting taken before the dialog, to show that only the job's own copy
    // changes.
    const TPrintSetting global = job.Setting;
    dialogs.Settings = [](QDialog& dialog) {
        auto* settings = dynamic_cast<TFPrintSetting*>(&dialog);
        if (!settings) return int(QDialog::Rejected);
        // The scripted settings dialog sets the row gap field to 4 and accepts.
        settings->findChild<QLineEdit*>("TextRowGap")->setText("4");
        settings->accept();
        return int(QDialog::Accepted);
    };
    p.Button("Print settings..")->click();
    EXPECT_EQ(job.Setting.TextRowGap, 4);
    EXPECT_GT(p.PageCount(), portrait) << "wider gaps, more pages";
    EXPECT_EQ(global.TextRowGap, 1) << "the job's copy changed alone";
}

TEST_F(PrintPreview, PagesSavedAsPicturesAndPrintedIntoAPdfFile) {
    MakeJob(100);
    TFPrintPreview& p = Preview();
    std::vector<TFileRequest> asked;
    QString answer;
    // The file dialog records each request and answers with whatever answer holds at the time.
    dialogs.File = [&](const TFileRequest& r) {
        asked.push_back(r);
        return answer;
    };
    p.ShowPage(2);
    // Each kind is saved as page2 plus its own suffix, and the request must ask for that suffix.
    for (TPictureKind kind : {TPictureKind::Bitmap, TPictureKind::Png, TPictureKind::Svg}) {
        const QString suffix = PictureFormat(kind).Suffix;
        answer = folder.filePath("page2");
        ASSERT_TRUE(p.SavePage(kind)) << suffix.toStdString();
        EXPECT_EQ(asked.back().suffix, suffix);
        EXPECT_TRUE(QFileInfo::exists(answer + "." + suffix));
    }
    EXPECT_EQ(asked.front().folder, folder.path());
    const QImage page(folder.filePath("page2.png"));
    // A4 is 210 × 297 mm. At 96 dpi that is 210 / 25.4 × 96 ≈ 794 by 297 / 25.4 × 96 ≈ 1123
    // pixels.
    EXPECT_NEAR(page.width(), 794, 1) << "A4 at 96 dots per inch";
    EXPECT_NEAR(page.height(), 1123, 1);

    // A path in a missing folder makes SavePage fail and report one error.
    answer = folder.filePath("no/such/page.png");
    EXPECT_FALSE(p.SavePage(TPictureKind::Png));
    EXPECT_EQ(messages.Texts(TMessageKind::Error).size(), 1u);

    const QString pdf = folder.filePath("job.pdf");
    dialogs.PrintFile = [&](const QString&) { return pdf; };
    ASSERT_TRUE(p.PrintJob());
    EXPECT_EQ(p.PrintedPages(), p.PageCount());
    // The bar ends at the page count, having been advanced for every page, and is hidden once the
    // job is done.
    EXPECT_EQ(p.Progress()->value(), p.PageCount()) << "the bar went along every page";
    EXPECT_TRUE(p.Progress()->isHidden());
    EXPECT_EQ(PdfPages(pdf), p.PageCount());
    EXPECT_TRUE(PdfText(pdf).contains("line 100"));
}

TEST_F(PrintPreview, AJobWithoutPagesCannotBePrintedOrZoomed) {
    TFPrintPreview& p = Preview();
    // No lines were added, so the job has no pages.
    EXPECT_EQ(p.PageCount(), 0);
    for (const char* caption : {"Print..", "Save into file", "Fit to page", "Fit to page width",
                                "First page.", "Last page", "Previous page", "Next page"})
        EXPECT_FALSE(Enabled(caption)) << caption;
    EXPECT_FALSE(p.ZoomBox()->isEnabled());
}

}  // namespace
}  // namespace qv
