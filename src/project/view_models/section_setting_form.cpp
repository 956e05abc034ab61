/*
 * Maps section codes to the setting dialogs they open and supplies those dialogs' checks and
 * storage, with no window code. Constant tables describe the smoothing dialogs;
 * SmoothingDialogInfo finds an entry by code, and CheckSmoothingValues validates the entered
 * numbers by each field's kind. For AR, MA and ARMA codes, ArmaListsOf finds the coefficient lists
 * inside a TSetup, ArmaRows turns them into editable rows, and StoreArmaRows writes the edited
 * rows back. StoreArmaRows expects values in exactly the row order ArmaRows produces.
 * TPredictionForm derives the last X and the step count of a forecast range and checks its fields.
 */
#include "project/view_models/section_setting_form.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "base/number_text.h"
#include "series/section_code.h"
#include "settings/setup.h"
#include "stat/value_format.h"
#include "stat/variable.h"

namespace qv {
namespace {

using FK = TSmoothingFieldKind;
using std::string_view;

// Each field has a caption, a setup key and a kind. First fields accept 0 up to, but not
// including, 1. Step fields must be above 0 and below 1 (see CheckSmoothingValues).
constexpr TSmoothingField kSimpleFields[] = {
    {"First alpha:", "ExponentialSmoothing_FirstAlpha", FK::First},
    {"Alpha step:", "ExponentialSmoothing_AlphaStep", FK::Step},
};
constexpr TSmoothingField kBrownFields[] = {
    {"First alpha:", "ExponentialSmoothingBrown_FirstAlpha", FK::First},
    {"Alpha step:", "ExponentialSmoothingBrown_AlphaStep", FK::Step},
};
constexpr TSmoothingField kDoubleFields[] = {
    {"First alpha:", "ExponentialSmoothingDouble_FirstAlpha", FK::First},
    {"Alpha step:", "ExponentialSmoothingDouble_AlphaStep", FK::Step},
};
constexpr TSmoothingField kHoltFields[] = {
    {"First alpha:", "ExponentialSmoothingDoubleHolt_FirstAlpha", FK::First},
    {"Alpha step:", "ExponentialSmoothingDoubleHolt_AlphaStep", FK::Step},
    {"First beta:", "ExponentialSmoothingDoubleHolt_FirstBeta", FK::First},
    {"Beta step:", "ExponentialSmoothingDoubleHolt_BetaStep", FK::Step},
};
constexpr TSmoothingField kWintersFields[] = {
    {"First alpha:", "ExponentialSmoothingTripleHoltWinters_FirstAlpha", FK::First},
    {"Alpha step:", "ExponentialSmoothingTripleHoltWinters_AlphaStep", FK::Step},
    {"First beta:", "ExponentialSmoothingTripleHoltWinters_FirstBeta", FK::First},
    {"Beta step:", "ExponentialSmoothingTripleHoltWinters_BetaStep", FK::Step},
    {"First gamma:", "ExponentialSmoothingTripleHoltWinters_FirstGama", FK::First},
    {"Gamma step:", "ExponentialSmoothingTripleHoltWinters_GamaStep", FK::Step},
};
// Item captions for the first-value combo box; the Brown dialog offers one item fewer than the
// simple one.
constexpr string_view kSimpleInitial[] = {"Null value", "By first value", "By average"};
constexpr string_view kBrownInitial[] = {"By first value", "By average"};

// There is one entry per smoothing section. The two single-parameter families set a first-value
// key and items but leave onlyOneKey empty, so they get the combo box and no check box. The other
// three leave the combo empty and set the check box instead.
constexpr TSmoothingDialogInfo kSmoothingDialogs[] = {
    {Section::ExpSmoothing, "Settings - Exponential smoothing", kSimpleFields,
     "ExponentialSmoothing_FirstValueInitial", kSimpleInitial},
    {Section::Brown, "Settings - Exponential smoothing (Brown's)", kBrownFields,
     "ExponentialSmoothingBrown_FirstValueInitial", kBrownInitial},
    {Section::DoubleExpSmoothing,
     "Settings - Double exponential smoothing",
     kDoubleFields,
     {},
     {},
     "ExponentialSmoothingDouble_OnlyOneModel",
     "Make only one model (by first alpha)"},
    {Section::Holt,
     "Settings - Double exponential smoothing (Holt's)",
     kHoltFields,
     {},
     {},
     "ExponentialSmoothingDoubleHolt_OnlyOneModel",
     "Make only one model (by first alpha, beta)"},
    {Section::HoltWinters,
     "Settings - Triple exponential smoothing (Holt-Winters)",
     kWintersFields,
     {},
     {},
     "ExponentialSmoothingTripleHoltWinters_OnlyOneModel",
     "Make only one model (by first alpha, beta, gamma)"},
};

// Ar1..Ar5 and Ma1..Ma5 are treated as contiguous code ranges. ArmaListsOf relies on this to get
// the model order from the distance to Ar1 or Ma1.
bool IsArCode(int code) {
    return code >= Section::Ar1 && code <= Section::Ar5;
}
bool IsMaCode(int code) {
    return code >= Section::Ma1 && code <= Section::Ma5;
}
// (p, q) of an ARMA code, or nothing.
std::optional<std::pair<int, int>> ArmaOrder(int code) {
    // Tries all nine pairs with p and q from 1 to 3 and compares their codes, so no other orders
    // are recognised.
    for (int p = 1; p <= 3; ++p)
        for (int q = 1; q <= 3; ++q)
            if (code == ArmaSectionCode(p, q)) return std::pair{p, q};
    return std::nullopt;
}

// Finds the coefficient list registered under key and returns a pointer into setup through that
// entry's member pointer. An unknown key gives nullptr, which ArmaListsOf passes on unchanged.
TVariable* ListByKey(TSetup& setup, const std::string& key) {
    for (const TCoefficientListInfo& info : CoefficientLists())
        if (info.key == key) return &(setup.*info.member);
    return nullptr;
}

// Appends one row per list element. Element 0 is the constant and is skipped when withConstant is
// false. The others are named by prefix plus index: element 2 with prefix "AR coef " becomes "AR
// coef 2", with its value at 4 decimals.
void AddRows(std::vector<TArmaRow>& rows, const TVariable& list, const std::string& prefix,
             bool withConstant) {
    for (int i = 0; i < list.Count(); ++i) {
        if (i == 0 && !withConstant) continue;
        const std::string name = i == 0 ? "Constant" : prefix + FormatInt(i);
        rows.push_back(
            {name, list.IsNull(i) ? "<null>" : FormatFixed(list.GetValue(i).AsNumber(), 4)});
    }
}

}  // namespace

// The smoothing table is checked first, then the single codes, then the AR, MA and ARMA codes; any
// other code opens no dialog.
TSectionDialog SectionDialogOf(int code) {
    if (SmoothingDialogInfo(code)) return TSectionDialog::Smoothing;
    if (code == Section::PartialSums) return TSectionDialog::PartialSum;
    if (code == Section::Regression) return TSectionDialog::Regression;
    if (IsArCode(code) || IsMaCode(code) || ArmaOrder(code)) return TSectionDialog::Arma;
    return TSectionDialog::None;
}

const TSmoothingDialogInfo* SmoothingDialogInfo(int code) {
    for (const TSmoothingDialogInfo& info : kSmoothingDialogs)
        if (info.code == code) return &info;
    return nullptr;
}

// Checks stop at the shorter of fields and values, so extra values are ignored and missing ones
// are not reported. Example: Holt values {0.2, 0.1, 0.5, 0} fail at field 3, a Step field, with
// the "less or equal" message. A First value of 0 passes, but 1 fails in either kind.
std::optional<TFieldFailure> CheckSmoothingValues(const TSmoothingDialogInfo& info,
                                                  std::span<const double> values) {
    for (int i = 0; i < static_cast<int>(info.fields.size()) && i < int(values.size()); ++i) {
        const double v = values[i];
        if (info.fields[i].kind == FK::First) {
            if (v < 0) return TFieldFailure{i, "Value cannot be less than zero."};
        } else if (v <= 0) {
            return TFieldFailure{i, "Value cannot be less or equal than zero."};
        }
        if (v >= 1) return TFieldFailure{i, "Value cannot be greater or equal than 1."};
    }
    return std::nullopt;
}

// from is checked before to, and a reversed range is reported against field 0; from equal to to
// passes.
std::optional<TFieldFailure> CheckPartialSum(int from, int to) {
    if (from < 0) return TFieldFailure{0, "Value cannot be less than zero."};
    if (to < 0) return TFieldFailure{1, "Value cannot be less than zero."};
    if (to < from) return TFieldFailure{0, "\"From\" value is greater than \"to\" value."};
    return std::nullopt;
}

// Keys are built from the code: Ar3 gives "AR3_Coefficients", and ARMA order (2, 1) gives
// "ARMA2_1_AR_Coefficients" and "ARMA2_1_MA_Coefficients". A list whose key is not registered
// stays nullptr.
TArmaLists ArmaListsOf(TSetup& setup, int code) {
    if (IsArCode(code))
        return {ListByKey(setup, "AR" + FormatInt(code - Section::Ar1 + 1) + "_Coefficients"),
                nullptr};
    if (IsMaCode(code))
        return {nullptr,
                ListByKey(setup, "MA" + FormatInt(code - Section::Ma1 + 1) + "_Coefficients")};
    if (const auto order = ArmaOrder(code)) {
        const std::string base =
            "ARMA" + FormatInt(order->first) + "_" + FormatInt(order->second) + "_";
        return {ListByKey(setup, base + "AR_Coefficients"),
                ListByKey(setup, base + "MA_Coefficients")};
    }
    return {};
}

// AR is checked first, so when both lists are empty only the AR message comes back. A null list is
// not reported here.
std::optional<std::string> ArmaMissingData(const TArmaLists& lists) {
    if (lists.ar && lists.ar->Count() == 0) return "No data (AR)";
    if (lists.ma && lists.ma->Count() == 0) return "No data (MA)";
    return std::nullopt;
}

// An ARMA editor shows one constant, the AR one, because the MA constant row is left out whenever
// an AR list exists. StoreArmaRows depends on this layout.
std::vector<TArmaRow> ArmaRows(const TArmaLists& lists) {
    std::vector<TArmaRow> rows;
    if (lists.ar) AddRows(rows, *lists.ar, "AR coef ", true);
    if (lists.ma) AddRows(rows, *lists.ma, "MA coef ", lists.ar == nullptr);
    return rows;
}

// Values are collected into local lists and copied into the stored ones only after every value has
// passed. A failure on any row therefore leaves both stored lists untouched.
std::optional<TFieldFailure> StoreArmaRows(const TArmaLists& lists,
                                           const std::vector<std::string>& values) {
    TVariable ar, ma;
    const int arCount = lists.ar ? lists.ar->Count() : 0;
    for (int i = 0; i < static_cast<int>(values.size()); ++i) {
        const int r = i + 1;
        std::string text = values[i];
        std::optional<double> value;
        if (NormalizeNumberText(text)) value = ParseFloat(text);
        if (!value) return TFieldFailure{i, "Value is not number: " + values[i]};
        // The first row, the constant, is exempt. Every other row must lie in (0, 1], so 0 fails
        // and 1 passes.
        if (r > 1 && (*value <= 0 || *value > 1))
            return TFieldFailure{i, "Value must be in interval 0..1 ."};
        // With both lists, the first arCount rows (constant plus AR coefficients) go to AR and the
        // rest to MA. Without an MA list every row goes to AR; without an AR list every row, the
        // constant included, goes to MA.
        if (lists.ar && (!lists.ma || r <= arCount)) {
            ar.Add(Value(*value));
        } else {
            // In an ARMA edit the MA constant was not shown, so the stored one is carried over
            // ahead of the first MA value. Example: AR count 3 and MA count 2 give four rows; rows
            // 1 to 3 fill AR, and row 4 becomes MA coefficient 1 after the old MA constant.
            if (lists.ar && ma.Count() == 0 && lists.ma->Count() > 0) ma.Add(lists.ma->GetValue(0));
            ma.Add(Value(*value));
        }
    }
    if (lists.ar) {
        lists.ar->Clear();
        for (int i = 0; i < ar.Count(); ++i) lists.ar->Add(ar.GetValue(i));
    }
    if (lists.ma) {
        lists.ma->Clear();
        for (int i = 0; i < ma.Count(); ++i) lists.ma->Add(ma.GetValue(i));
    }
    return std::nullopt;
}

// Example: start 10, end 15, step 2 gives q 2.5, n 3 and Last 16; with end 14, q is 2 and Last is
// 14. A non-finite quotient also gives nothing. An end less than one step before start makes n
// round to zero, so Last is start.
std::optional<double> TPredictionForm::Last() const {
    if (step == 0) return std::nullopt;
    const double q = (end - start) / step;
    if (!std::isfinite(q)) return std::nullopt;
    // A quotient a rounding error above a whole number counts as that number.
    const double n = std::ceil(q - 1e-9 * std::max(1.0, std::fabs(q)));
    if (n < 0) return std::nullopt;
    return start + n * step;
}

// Uses the same n as Last, clamped to 0..INT_MAX so a negative or huge quotient cannot overflow
// the cast. A zero step or a non-finite quotient gives 0 steps.
int TPredictionForm::StepCount() const {
    if (step == 0) return 0;
    const double q = (end - start) / step;
    if (!std::isfinite(q)) return 0;
    const double n = std::ceil(q - 1e-9 * std::max(1.0, std::fabs(q)));
    return static_cast<int>(std::clamp(n, 0.0, double(std::numeric_limits<int>::max())));
}

// The comparisons are negated so a NaN in any value fails its check. Equality fails too: a start
// equal to originalLast, an end equal to start, or a step of 0 is refused. Field numbers outside
// 0..2 always pass.
std::optional<std::string> TPredictionForm::CheckField(int field) const {
    if (field == 0 && !(start > originalLast))
        return "Value cannot be less than ending value of original interval.";
    if (field == 1 && !(end > start))
        return "Value cannot be less than starting prediction X value.";
    if (field == 2 && !(step > 0)) return "Value cannot be less than zero.";
    return std::nullopt;
}

}  // namespace qv
