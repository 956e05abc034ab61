#pragma once

#include <stdexcept>
#include <string>

namespace qv {

// A read with an index outside the list; the text is the one users of the
// program have always seen for it.
class EListIndexError : public std::out_of_range {
  public:
    explicit EListIndexError(long long index)
        : std::out_of_range("List index out of bounds (" + std::to_string(index) + ")") {}
};

// A value read as a number that does not hold one (a null, a text, an unset key).
// Calculation stages catch it and mark their chart with "Calc problem.".
class EConvertError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Comparing a value that was never assigned (an item key, a stored statistic).
class EUnsetValueError : public std::logic_error {
  public:
    EUnsetValueError() : std::logic_error("Comparing an unset value.") {}
};

}  // namespace qv
