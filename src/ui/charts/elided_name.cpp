#include "ui/charts/elided_name.h"

#include <algorithm>

namespace qv {

QString ElideName(const QFontMetrics& metrics, const QString& name, int width) {
    width = std::max(width, 1);
    if (metrics.horizontalAdvance(name) <= width) return name;
    const qsizetype comma = name.indexOf(QStringLiteral(", "));
    const QString first = comma < 0 ? name : name.left(comma);
    const QString others = comma < 0 ? QString() : name.mid(comma);
    // The other names get what the first leaves, and at least half of the width.
    const int othersRoom = std::max(width / 2, width - metrics.horizontalAdvance(first));
    const QString shownOthers =
        others.isEmpty() ? QString() : metrics.elidedText(others, Qt::ElideRight, othersRoom);
    const int room = std::max(1, width - metrics.horizontalAdvance(shownOthers));
    return metrics.elidedText(first, Qt::ElideMiddle, room) + shownOthers;
}

}  // namespace qv
