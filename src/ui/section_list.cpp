/*
 * Paints one rounded, gradient-filled header bar per section code, named by SectionCodeName, from
 * top to bottom. The first bar has its own colours, a "−" marker and an extra gap below it; every
 * other bar shows "+". The decomposition codes are only looked up through IsDecomposition.
 */
#include "ui/section_list.h"

#include <algorithm>

#include <QPainter>

#include "series/section_code.h"

namespace qv {
namespace {
constexpr int kRowHeight = 26;
constexpr int kGap = 4;
}  // namespace

TSectionList::TSectionList(std::vector<int> sections, std::vector<int> decompositionSections,
                           QWidget* parent)
    : QWidget(parent),
      fSections(std::move(sections)),
      fDecomposition(std::move(decompositionSections)) {
    setObjectName("GraphBox");
    setFocusPolicy(Qt::StrongFocus);
}

bool TSectionList::IsDecomposition(int code) const {
    return std::find(fDecomposition.begin(), fDecomposition.end(), code) != fDecomposition.end();
}

QSize TSectionList::sizeHint() const {
    // Each row takes its height plus one gap, with a gap at the top and bottom, so three sections
    // give 3 × 30 + 8 = 98 pixels.
    return {400, static_cast<int>(fSections.size()) * (kRowHeight + kGap) + 2 * kGap};
}

void TSectionList::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), palette().window());
    QFont bold = font();
    bold.setBold(true);
    int y = kGap;
    for (size_t i = 0; i < fSections.size(); ++i) {
        const QRect row(kGap, y, width() - 2 * kGap, kRowHeight);
        QLinearGradient shade(row.topLeft(), row.bottomLeft());
        const bool upper = i == 0;
        shade.setColorAt(0, upper ? QColor(214, 228, 245) : QColor(246, 246, 246));
        shade.setColorAt(1, upper ? QColor(188, 208, 234) : QColor(226, 226, 226));
        p.setPen(QColor(170, 170, 170));
        p.setBrush(shade);
        p.drawRoundedRect(row, 3, 3);
        p.setPen(QColor(60, 60, 60));
        p.drawText(row.adjusted(8, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft, upper ? "−" : "+");
        p.setFont(bold);
        p.drawText(row.adjusted(26, 0, -8, 0), Qt::AlignVCenter | Qt::AlignLeft,
                   QString::fromStdString(SectionCodeName(fSections[i])));
        p.setFont(font());
        // The first row adds one more gap, so rows start at y = 4, 38, 68 and so on.
        y += kRowHeight + kGap + (upper ? kGap : 0);
    }
}

}  // namespace qv
