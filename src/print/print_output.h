#pragma once

// Where a print job goes: the printer the user chose in the print dialog, or,
// when no printer is installed, a PDF file the user names. Printing runs with
// the hourglass cursor while the windows take no input.

#include <QString>
#include <functional>
#include <memory>

class QPrinter;

namespace qv {

class IMessageSink;
class IUserDialogs;
class TPrintManager;

class TPrintOutput {
  public:
    TPrintOutput(IUserDialogs& dialogs, IMessageSink& messages);
    ~TPrintOutput();

    // Asks for the printer (its paper becomes the job's) or the PDF file,
    // starting in the job's picture folder; false when cancelled.
    bool Choose(TPrintManager& job);
    bool Chosen() const { return fPrinter || !fFile.isEmpty(); }
    // Prints every page into the chosen target; the page count, 0 after a
    // failure (reported).
    // `pageDone` hears of every page printed (a progress bar).
    int Print(const TPrintManager& job,
              const std::function<void(int page, int count)>& pageDone = {});
    // Where the last job went ("the printer" or the file's name).
    QString Target() const;

  private:
    IUserDialogs& fDialogs;
    IMessageSink& fMessages;
    std::unique_ptr<QPrinter> fPrinter;
    QString fFile;
};

}  // namespace qv
