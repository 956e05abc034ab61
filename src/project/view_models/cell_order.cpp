#include "project/view_models/cell_order.h"

#include <optional>

#include "base/number_text.h"

namespace qv {
namespace {

// Empty cells, then texts, then numbers: the order from the end.
enum class TCellClass { Number = 0, Text = 1, Empty = 2 };

TCellClass ClassOf(const std::string& cell, std::optional<double>& number) {
    if (cell.empty()) return TCellClass::Empty;
    number = ParseFloat(cell);
    return number ? TCellClass::Number : TCellClass::Text;
}

}  // namespace

bool CellLess(const std::string& a, const std::string& b) {
    std::optional<double> x, y;
    const TCellClass ca = ClassOf(a, x), cb = ClassOf(b, y);
    if (ca != cb) return ca < cb;
    if (ca == TCellClass::Number) return *x < *y;
    return a < b;
}

}  // namespace qv
