#pragma once

// Section codes: the titled groups of charts of a graph box.

#include <cstdint>
#include <string>

namespace qv {

using TSectionCode = std::uint8_t;

inline constexpr TSectionCode kSectionCodeLast = 81;
inline constexpr TSectionCode kSectionOriginalData = 2;

// The title of a section; empty for 14 and outside 0…81.
std::string SectionCodeName(int code);

// Box-Jenkins sections: AR(p) is 45+p, MA(q) 50+q, ARMA(p,q) 50+5p+q (p, q in 1…5).
int ArSectionCode(int p);
int MaSectionCode(int q);
int ArmaSectionCode(int p, int q);

}  // namespace qv
