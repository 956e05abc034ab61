/*
 * Implements conversion, equality, ordering and null-aware arithmetic for Value. AsNumber converts
 * only numbers and raises an error that names the kind it got. Equality and Compare both refuse
 * unset operands, then compare kinds before contents. The four arithmetic functions share one
 * helper that settles null handling once and then applies a plain double operation.
 */
#include "stat/value.h"

#include "base/errors.h"

namespace qv {

Value Value::Text(std::string text) {
    Value v(Kind::Text);
    v.fText = std::move(text);
    return v;
}

// A text falls out of the switch to the final throw, whose message quotes it: "abc" gives Could
// not convert "abc" to a number.
double Value::AsNumber() const {
    switch (fKind) {
        case Kind::Number:
            return fNumber;
        case Kind::Unset:
            throw EUnsetValueError();
        case Kind::Null:
            throw EConvertError("Could not convert a null value to a number.");
        case Kind::Text:
            break;
    }
    throw EConvertError("Could not convert \"" + fText + "\" to a number.");
}

bool operator==(const Value& a, const Value& b) {
    if (a.IsUnset() || b.IsUnset()) throw EUnsetValueError();
    // Kinds must match first, so the number 0 never equals a null; two nulls reach the default
    // branch and are equal.
    if (a.fKind != b.fKind) return false;
    switch (a.fKind) {
        case Value::Kind::Number:
            return a.fNumber == b.fNumber;
        case Value::Kind::Text:
            return a.fText == b.fText;
        default:
            return true;
    }
}

int Value::Compare(const Value& a, const Value& b) {
    if (a.IsUnset() || b.IsUnset()) throw EUnsetValueError();
    // Null (1) sorts before numbers (0), which sort before texts (2).
    static constexpr int kRank[] = {1, 0, 2, 3};
    // Ranks are looked up by the kind's position in the enum; unset has already been rejected
    // above.
    const int ra = kRank[static_cast<int>(a.fKind)], rb = kRank[static_cast<int>(b.fKind)];
    if (ra != rb) return ra < rb ? -1 : 1;
    // Both directions are tested with <, so a NaN compares as 0 (equal) against any number.
    if (a.IsNumber()) return a.fNumber < b.fNumber ? -1 : (b.fNumber < a.fNumber ? 1 : 0);
    // Texts are ordered by std::string::compare, that is, byte by byte.
    if (a.IsText()) return a.fText.compare(b.fText) < 0 ? -1 : (a.fText == b.fText ? 0 : 1);
    return 0;
}

namespace {

// Without propagation a null counts as 0, so AddValues(null, 5, false) gives 5; a text or unset
// operand still throws through AsNumber.
template <class Op>
Value Combine(const Value& a, const Value& b, bool nullPropagates, Op op) {
    if ((a.IsNull() || b.IsNull()) && nullPropagates) return kNull;
    const double x = a.IsNull() ? 0.0 : a.AsNumber();
    const double y = b.IsNull() ? 0.0 : b.AsNumber();
    return op(x, y);
}

}  // namespace

Value AddValues(const Value& a, const Value& b, bool nullPropagates) {
    return Combine(a, b, nullPropagates, [](double x, double y) { return x + y; });
}

Value SubtractValues(const Value& a, const Value& b, bool nullPropagates) {
    return Combine(a, b, nullPropagates, [](double x, double y) { return x - y; });
}

Value MultiplyValues(const Value& a, const Value& b, bool nullPropagates) {
    return Combine(a, b, nullPropagates, [](double x, double y) { return x * y; });
}

Value DivideValues(const Value& a, const Value& b, bool nullPropagates) {
    // A zero divisor gives 0 instead of inf or NaN: DivideValues(3, 0, false) is 0, and so is a
    // null divisor counted as 0.
    return Combine(a, b, nullPropagates, [](double x, double y) { return y == 0 ? 0.0 : x / y; });
}

}  // namespace qv
