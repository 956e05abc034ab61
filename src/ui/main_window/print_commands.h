#pragma once

// Printing from the main window: "Print.." prints the selected charts of the
// active time serie project (the active graph page's charts when none is
// selected) or the data grid of a data project; the section, chart, model
// report, tree, box plot and text jobs of the popups; "Printer setting..".
// Every job goes through the print preview, or straight to the printer (or,
// when no printer is installed, a PDF file) as the print settings say.

#include <QObject>
#include <QPageLayout>

#include "project/report/tree_print_lines.h"

class QPlainTextEdit;

namespace qv {

class TFMain;
class TGraphBox;
class TMainCommands;
class TPrintManager;
class TTimeSerie;
class TTreeList;

// Previews or prints the job as its settings say; false when cancelled or
// failed (a failure is reported). The window takes no input while it prints.
bool ExecutePrintJob(TFMain& window, TPrintManager& job);
// A job on a copy of the global print settings, with the program's footer
// and the paper of "Printer setting..".
TPrintManager MakePrintJob(const TFMain& window);

class TPrintCommands : public QObject {
    Q_OBJECT
  public:
    // Connects "Print.." and "Printer setting.." of `commands`.
    TPrintCommands(TFMain& window, TMainCommands& commands);
    // The window's print commands.
    static TPrintCommands& Of(const TFMain& window);

    // "Print..": the selected charts, or the data grid of a data project.
    bool Print();
    bool PrintSelectedGraphs();
    bool PrintDataGrid();
    // "Printer setting..": the paper every later job starts with.
    bool PrinterSetting();
    // A section's charts ("Print all..") or its selected ones ("Print selected..").
    bool PrintSection(TGraphBox& box, int code, bool selectedOnly);
    // The model report of the time serie, without a header.
    bool PrintModelReport(const TTimeSerie& timeSerie);
    // A tree as a table; with the selection dialog first when asked.
    bool PrintTree(const TTreeList& tree, bool selectionDialog);
    bool PrintBoxPlot();
    // Text lines, without a header.
    bool PrintText(const QString& text);

    const QPageLayout& PageLayout() const { return fPageLayout; }

  private:
    TFMain& fWindow;
    QPageLayout fPageLayout;
};

}  // namespace qv
