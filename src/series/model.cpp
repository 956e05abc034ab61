#include "series/model.h"

#include "series/data_serie.h"

namespace qv {

Value TModel::CalcParamCount() const {
    if (!Fitted) return kNull;
    switch (Fitted->Kind) {
        case 22:
        case 27: return 2.0;
        case 31:
        case 32:
        case 64: return 3.0;
        case 38:
            return Fitted->Regression ? Value(double(Fitted->Regression->Coefficients().Count()))
                                      : kNull;
        case 74: return double(ArCoefficients.Count());
        case 76: return double(MaCoefficients.Count());
        case 78: return double(ArCoefficients.Count() + MaCoefficients.Count());
        default: return kNull;
    }
}

}  // namespace qv
