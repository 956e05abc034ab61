/*
 * Keeps the target of the last Choose, either a QPrinter set up by the print dialog or a PDF file
 * name, and Print sends a job to whichever one is set.
 */
#include "print/print_output.h"

#include <QApplication>
#include <QFileInfo>
#include <QPrinter>

#include "base/message_sink.h"
#include "print/print_manager.h"
#include "ui/main_window/input_blocker.h"
#include "ui/main_window/user_dialogs.h"

namespace qv {

TPrintOutput::TPrintOutput(IUserDialogs& dialogs, IMessageSink& messages)
    : fDialogs(dialogs), fMessages(messages) {}

TPrintOutput::~TPrintOutput() = default;

// Each call first drops the previous target, so a cancelled choice leaves Chosen() false.
bool TPrintOutput::Choose(TPrintManager& job) {
    fPrinter.reset();
    fFile.clear();
    if (fDialogs.HasPrinter()) {
        auto printer = std::make_unique<QPrinter>(QPrinter::ScreenResolution);
        printer->setDocName(QString::fromStdString(job.Info.JobTitle));
        // The printer starts from the job's paper, and the dialog's result becomes the job's
        // paper.
        printer->setPageLayout(job.PageLayout);
        if (!fDialogs.RunPrintDialog(*printer)) return false;
        job.PageLayout = printer->pageLayout();
        fPrinter = std::move(printer);
        return true;
    }
    QString file = fDialogs.AskPrintFile(QString::fromStdString(job.Info.PictureFolder)).trimmed();
    if (file.isEmpty()) return false;
    // A name without a suffix gets one: "report" becomes "report.pdf", while "report.txt" stays as
    // it is.
    if (QFileInfo(file).suffix().isEmpty()) file += ".pdf";
    job.Info.PictureFolder = QFileInfo(file).absolutePath().toStdString();
    fFile = file;
    return true;
}

int TPrintOutput::Print(const TPrintManager& job,
                        const std::function<void(int page, int count)>& pageDone) {
    if (!Chosen()) return 0;
    TInputBlocker blocker;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    int pages = 0;
    if (fPrinter) {
        // The job's paper is given to the printer again because it may have changed since Choose.
        fPrinter->setPageLayout(job.PageLayout);
        pages = job.Render(*fPrinter, pageDone);
        if (pages == 0) fMessages.ShowError("The printer cannot be printed on.");
    } else {
        pages = job.PrintToPdf(fFile, fMessages, pageDone);
    }
    QApplication::restoreOverrideCursor();
    return pages;
}

QString TPrintOutput::Target() const {
    return fPrinter ? QString("the printer") : fFile;
}

}  // namespace qv
