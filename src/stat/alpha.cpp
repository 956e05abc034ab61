/*
 * Maps each significance level to its number and its two-decimal label; a value outside the three
 * named enumerators falls through the switch to 0 or an empty string.
 */
#include "stat/alpha.h"

namespace qv {

double AlphaValue(TAlpha alpha) {
    switch (alpha) {
        case TAlpha::a001:
            return 0.01;
        case TAlpha::a005:
            return 0.05;
        case TAlpha::a010:
            return 0.1;
    }
    return 0;
}

std::string AlphaText(TAlpha alpha) {
    switch (alpha) {
        case TAlpha::a001:
            return "0.01";
        case TAlpha::a005:
            return "0.05";
        case TAlpha::a010:
            return "0.10";
    }
    return "";
}

}  // namespace qv
