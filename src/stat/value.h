#pragma once

// One value of a variable: null (missing), a number or a text; "unset" exists
// only for item keys and stored statistics. Equality: null equals null and
// nothing else; order: null first, then numbers, then texts.

#include <cstdint>
#include <string>

namespace qv {

class Value {
  public:
    enum class Kind : std::uint8_t { Number, Null, Text, Unset };

    Value() : fKind(Kind::Unset) {}
    Value(double number) : fKind(Kind::Number), fNumber(number) {}
    static Value Null() { return Value(Kind::Null); }
    static Value Text(std::string text);

    Kind GetKind() const { return fKind; }
    bool IsNull() const { return fKind == Kind::Null; }
    bool IsNumber() const { return fKind == Kind::Number; }
    bool IsText() const { return fKind == Kind::Text; }
    bool IsUnset() const { return fKind == Kind::Unset; }

    // The number; anything else raises EConvertError (unset: EUnsetValueError).
    double AsNumber() const;
    const std::string& AsText() const { return fText; }

    // Raise EUnsetValueError when either side is unset.
    friend bool operator==(const Value& a, const Value& b);
    static int Compare(const Value& a, const Value& b);

  private:
    explicit Value(Kind kind) : fKind(kind) {}
    Kind fKind;
    double fNumber = 0;
    std::string fText;
};

inline const Value kNull = Value::Null();

// Null-aware arithmetic: with `nullPropagates` a null operand gives null,
// otherwise it counts as 0. Division by 0 gives 0.
Value AddValues(const Value& a, const Value& b, bool nullPropagates);
Value SubtractValues(const Value& a, const Value& b, bool nullPropagates);
Value MultiplyValues(const Value& a, const Value& b, bool nullPropagates);
Value DivideValues(const Value& a, const Value& b, bool nullPropagates);

}  // namespace qv
