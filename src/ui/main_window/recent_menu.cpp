/*
 * Turns a recent project path into its menu caption, and picks the menu image from the file's
 * extension, ignoring case.
 */
#include "ui/main_window/recent_menu.h"

#include "ui/main_window/page_layout.h"

namespace qv {

QString RecentMenuCaption(const QString& path) {
    QString caption =
        path.size() <= kRecentCaptionLength ? path : ".." + path.right(kRecentCaptionLength - 1);
    caption.replace('&', "&&");
    return caption;
}

int RecentMenuImage(const QString& path) {
    if (path.endsWith(".tsp", Qt::CaseInsensitive)) return kImageTimeSerieProject;
    if (path.endsWith(".dp", Qt::CaseInsensitive)) return kImageDataProject;
    return -1;
}

}  // namespace qv
