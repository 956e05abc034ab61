#pragma once

// How a recent project path appears in the "Open recent" menu.

#include <QString>

namespace qv {

inline constexpr int kRecentMenuItems = 10;
inline constexpr int kRecentCaptionLength = 30;

// The path shortened to 30 characters (a longer one as ".." and its last 29),
// with "&" doubled so the menu shows it as it is.
QString RecentMenuCaption(const QString& path);
// 32 for a time serie project, 59 for a data project, -1 otherwise.
int RecentMenuImage(const QString& path);

}  // namespace qv
