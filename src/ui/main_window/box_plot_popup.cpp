/*
 * Builds the box plot's popup menu. Two items save the left area's original box plot as a bitmap
 * or an SVG file after a save dialog, and the third prints it through the print commands. The save
 * dialog opens in the remembered picture folder of the global setup, and a chosen file moves that
 * folder.
 */
#include "ui/main_window/box_plot_popup.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QMenu>

#include "project/workspace.h"
#include "ui/charts/box_plot.h"
#include "ui/charts/control_picture.h"
#include "ui/main_window/left_area.h"
#include "ui/main_window/main_window.h"
#include "ui/main_window/print_commands.h"

namespace qv {
namespace {

// Asks for the file in the last picture folder; empty when cancelled.
QString AskPictureFile(TFMain& window, const QString& caption, const QString& filter) {
    TSetup& global = window.Workspace().GlobalSetup;
    const QString file = QFileDialog::getSaveFileName(
        &window, caption, window.StartFolder(global.SavePathImage), filter);
    // Only a confirmed file moves the remembered folder; cancelling keeps the old one.
    if (!file.isEmpty()) global.SavePathImage = QFileInfo(file).absolutePath().toStdString();
    return file;
}

}  // namespace

QMenu* AttachBoxPlotPopup(TFMain& window) {
    auto* popup = new QMenu(&window);
    popup->setObjectName("PopupBoxPlot");
    QObject::connect(popup->addAction("Save as .bmp.."), &QAction::triggered, &window, [&window] {
        const QString file = AskPictureFile(window, "Save as .bmp..", "BMP pictures (*.bmp)");
        if (!file.isEmpty())
            SaveControlAsBitmap(*window.Left().originalBoxPlot, file, window.Messages());
    });
    QObject::connect(popup->addAction("Save as .svg.."), &QAction::triggered, &window, [&window] {
        const QString file = AskPictureFile(window, "Save as .svg..", "SVG pictures (*.svg)");
        if (!file.isEmpty())
            SaveControlAsMetafile(*window.Left().originalBoxPlot, file, window.Messages());
    });
    QObject::connect(popup->addAction("Print.."), &QAction::triggered, &window,
                     [&window] { TPrintCommands::Of(window).PrintBoxPlot(); });
    // The returned menu is also set on the box plot; the window, as its parent, owns it.
    window.Left().originalBoxPlot->SetPopup(popup);
    return popup;
}

}  // namespace qv
