#pragma once

// One instance of each critical-value table, made once by a program and read
// by every normality test.

#include "stat/critical_values.h"

namespace qv {

class IMessageSink;

struct TCriticalValueTables {
    explicit TCriticalValueTables(IMessageSink& messages)
        : KolmogorovSmirnov(messages),
          Lilliefors(messages),
          WS(messages),
          DAgostino(messages),
          ShapiroWilk(messages),
          ShapiroWilkCoefficients(messages),
          LM(messages),
          ALM(messages) {}

    TCriticalValues_KolmogorovSmirnov KolmogorovSmirnov;
    TCriticalValues_KolmogorovSmirnov_Lilliefors Lilliefors;
    TCriticalValues_WS WS;
    TCriticalValues_DAgostino DAgostino;
    TCriticalValues_ShapiroWilk ShapiroWilk;
    TShapiroWilk_Coefficients ShapiroWilkCoefficients;
    TCriticalValues_LM LM;
    TCriticalValues_ALM ALM;
};

}  // namespace qv
