#pragma once

// Names of charts and series shortened to a width. A chart's name lists its
// series ("Holt-Winters triple exponential smoothing(0.1,0.3,0.5), Original
// copy"); what tells charts of one section apart is often at the end of the
// first series' name, so the "…" goes into the middle of that name and the
// names after it are shortened at their end, keeping at least half of the
// room.

#include <QFontMetrics>
#include <QString>

namespace qv {

QString ElideName(const QFontMetrics& metrics, const QString& name, int width);

}  // namespace qv
