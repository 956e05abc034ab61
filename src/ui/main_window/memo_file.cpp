/*
 * Saves a memo's text as UTF-8 into a file the user picks, starting in the folder remembered as
 * SavePathOthers. Cancelling the file dialog or refusing to overwrite stops before anything
 * changes. Otherwise the folder is remembered even if writing then fails. QSaveFile replaces the
 * target only when every byte was written and the commit succeeds; any failure is shown as an
 * error.
 */
#include "ui/main_window/memo_file.h"

#include <QFileInfo>
#include <QSaveFile>

#include "base/message_sink.h"
#include "project/workspace.h"
#include "ui/main_window/edit_commands.h"
#include "ui/main_window/main_window.h"
#include "ui/main_window/user_dialogs.h"

namespace qv {

void SaveMemoIntoFile(TFMain& window, QWidget& memo) {
    const QString text = MemoText(&memo);
    TSetup& global = window.Workspace().GlobalSetup;
    IMessageSink& messages = window.Messages();
    const QString file = window.Dialogs().AskSaveText(window.StartFolder(global.SavePathOthers));
    if (file.isEmpty()) return;
    if (QFileInfo::exists(file) &&
        !messages.AskYesNo(("File \"" + file + "\" exists on disk. Override it ?").toStdString()))
        return;
    global.SavePathOthers = QFileInfo(file).absolutePath().toStdString();
    QSaveFile out(file);
    const QByteArray bytes = text.toUtf8();
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !out.commit())
        messages.ShowError(
            ("File \"" + file + "\" could not be written: " + out.errorString()).toStdString());
}

}  // namespace qv
