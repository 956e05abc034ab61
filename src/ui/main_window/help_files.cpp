/*
 * Finds the help folder relative to the program and opens a guide through an opener passed in. A
 * missing file or a failed open is reported through the message sink. It also hands the support
 * mail and the home page to the desktop and shows the updates note.
 */
#include "ui/main_window/help_files.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QUrl>
#include <QUrlQuery>

#include "base/message_sink.h"

namespace qv {
namespace {

bool OpenWithDesktop(const QString& path) {
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

}  // namespace

QString HelpFolder() {
    const QDir program(QCoreApplication::applicationDirPath());
    // A "help" folder beside the program is used first.
    if (QFileInfo::exists(program.filePath("help"))) return program.filePath("help");
    // cleanPath folds the "..", so a program in /usr/bin gets its folder under /usr/share.
    return QDir::cleanPath(program.filePath("../share/quorvane/help"));
}

bool OpenHelpFileIn(const QString& folder, const QString& name, IMessageSink& messages,
                    bool (*open)(const QString& path)) {
    const QString path = QDir(folder).filePath(name);
    // isFile is false both for a missing path and for a folder.
    if (!QFileInfo(path).isFile()) {
        messages.ShowError(("File \"" + path + "\" not found.").toStdString());
        return false;
    }
    if (open(path)) return true;
    // The open failed, so the message assumes no PDF handler is set up.
    messages.ShowError(("\"" + path +
                        "\" could not be opened: no program for PDF files is set up on this "
                        "system. Install a PDF viewer or open the file yourself.")
                           .toStdString());
    return false;
}

bool OpenHelpFile(const QString& name, IMessageSink& messages) {
    return OpenHelpFileIn(HelpFolder(), name, messages, OpenWithDesktop);
}

void SendEmail() {
    QUrl url(QString("mailto:") + kSupportAddress);
    // QUrlQuery encodes the subject text into the mailto URL.
    QUrlQuery query;
    query.addQueryItem("subject", "Quorvane: Application message: ");
    url.setQuery(query);
    QDesktopServices::openUrl(url);
}

void OpenHomePage() {
    QDesktopServices::openUrl(QUrl(kHomePage));
}

void CheckNewVersion(IMessageSink& messages) {
    messages.ShowInformation(kUpdatesMessage);
}

}  // namespace qv
