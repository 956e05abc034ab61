#pragma once

// The method settings of a section without their windows: which dialog a
// section code opens, the fields of the smoothing dialogs with their checks,
// the partial sum check, and the coefficient editor of the AR, MA and ARMA
// models (its rows and how edited rows are stored back).

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace qv {

class TSetup;
class TVariable;

enum class TSectionDialog { None, Smoothing, PartialSum, Regression, Arma };
TSectionDialog SectionDialogOf(int code);

// A field the check refused: its position among the checked fields and the message.
struct TFieldFailure {
    int field;
    std::string message;
};

// --- Exponential smoothing families (their five sections)
enum class TSmoothingFieldKind { First, Step };
struct TSmoothingField {
    std::string_view caption;
    std::string_view key;
    TSmoothingFieldKind kind;
};
struct TSmoothingDialogInfo {
    int code;
    std::string_view caption;
    std::span<const TSmoothingField> fields;  // in screen order
    std::string_view firstValueKey;           // empty: no "First value initial type:"
    std::span<const std::string_view> firstValueItems;
    std::string_view onlyOneKey{};  // empty: no "only one model" check box
    std::string_view onlyOneCaption{};
};
const TSmoothingDialogInfo* SmoothingDialogInfo(int code);
// Checks the values in screen order; the first failure.
std::optional<TFieldFailure> CheckSmoothingValues(const TSmoothingDialogInfo& info,
                                                  std::span<const double> values);

// --- Partial sums: field 0 "from", 1 "to".
std::optional<TFieldFailure> CheckPartialSum(int from, int to);

// --- AR, MA and ARMA coefficients
struct TArmaLists {
    TVariable* ar = nullptr;  // none for an MA model
    TVariable* ma = nullptr;  // none for an AR model
};
// The lists a section code edits; both empty pointers for other codes.
TArmaLists ArmaListsOf(TSetup& setup, int code);

struct TArmaRow {
    std::string coefficient;  // "Constant", "AR coef 1"…
    std::string value;        // 4 decimals, "<null>" for a null
};
// Why the dialog is not shown: "No data (AR)" or "No data (MA)" when a list is empty.
std::optional<std::string> ArmaMissingData(const TArmaLists& lists);
std::vector<TArmaRow> ArmaRows(const TArmaLists& lists);
// Reads the edited values from the top and replaces the stored lists; on a
// failure nothing is stored and the row and message are returned.
std::optional<TFieldFailure> StoreArmaRows(const TArmaLists& lists,
                                           const std::vector<std::string>& values);

// --- Prediction settings over a forecast range
struct TPredictionForm {
    double originalLast = 0;  // the root's last X value
    double start = 0;
    double end = 0;
    double step = 1;
    // The last X of the range: start + n × step with n = ceiling((end − start) / step);
    // nothing while step is 0 or n < 0.
    std::optional<double> Last() const;
    int StepCount() const;
    // The checks made when a field is left: 0 start, 1 end, 2 step.
    std::optional<std::string> CheckField(int field) const;
};

}  // namespace qv
