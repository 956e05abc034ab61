#pragma once

// Printing from the main window: "Print.." prints the selected charts of the
// active time serie project (the active graph page's charts when none is
// selected); every job goes to a printer through the print dialog, or into a
// PDF file the user names when no printer is installed.

#include <QObject>

namespace qv {

class TFMain;
class TMainCommands;
class TPrintManager;

// Sends the job to the printer or the PDF file the user chooses; false when
// cancelled or failed (a failure is reported).
bool ExecutePrintJob(TFMain& window, const TPrintManager& job);
// A job on a copy of the global print settings, with the program's footer.
TPrintManager MakePrintJob(const TFMain& window);

class TPrintCommands : public QObject {
    Q_OBJECT
  public:
    // Connects "Print.." of `commands`.
    TPrintCommands(TFMain& window, TMainCommands& commands);
    bool PrintSelectedGraphs();

  private:
    TFMain& fWindow;
};

}  // namespace qv
