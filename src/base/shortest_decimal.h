#pragma once

// The shortest decimal that reads back to a double, the digits std::to_chars
// gives in its shortest form, found in integers alone in about a third of its
// time: a long document of numbers spends most of its time there.

#include <array>
#include <cstdint>

namespace qv {

// 10^0 … 10^19.
inline constexpr std::array<std::uint64_t, 20> kDecimalPowers = [] {
    std::array<std::uint64_t, 20> powers{};
    powers[0] = 1;
    for (std::size_t i = 1; i < powers.size(); ++i) powers[i] = powers[i - 1] * 10;
    return powers;
}();

// The most digits a shortest decimal has.
inline constexpr int kMaxShortestLength = 17;

struct TShortestDecimal {
    std::uint64_t Digits = 0;  // without trailing zeros
    int Length = 0;            // of Digits, 1 … kMaxShortestLength
    int Exponent = 0;          // x = Digits · 10^Exponent
};

// For a finite x > 0. Of the shortest decimals that read back to x, the one
// nearest x (of two as near, the one with an even last digit).
TShortestDecimal ShortestDecimal(double x);

// The count of decimal digits of n (1 for 0).
int DecimalLength(std::uint64_t n);

__extension__ typedef unsigned __int128 TDigitWord;

// The 17 decimal digits of n < 10^17, leading zeros first, as characters in
// registers: the first 16 in a word whose lowest byte is the first (as a
// store on this little-endian machine writes them), and the last. A
// decimal's digits come first when it is scaled to 17 digits.
struct TSeventeenDigits {
    TDigitWord First16;
    char Last;
};
TSeventeenDigits SeventeenDigits(std::uint64_t n);

}  // namespace qv
