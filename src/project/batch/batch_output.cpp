/*
 * Writes a batch result either as one compact JSON line or as CSV rows. ordered_json keeps the
 * keys in the order they are set. CSV numbers pass through the same JSON dump, so a value is
 * written as the same text in both formats.
 */
#include "project/batch/batch_output.h"

#include <nlohmann/json.hpp>

namespace qv {
namespace {

using json = nlohmann::ordered_json;

// An absent value becomes JSON null.
json Optional(const std::optional<double>& value) {
    return value ? json(*value) : json(nullptr);
}

// With nullWhenEmpty an empty list is written as null instead of []; the forecast limits use it,
// the forecast values do not.
json Numbers(const std::vector<std::optional<double>>& values, bool nullWhenEmpty) {
    if (values.empty() && nullWhenEmpty) return nullptr;
    json out = json::array();
    for (const auto& v : values) out.push_back(Optional(v));
    return out;
}

// Compact output with no indent. Non-ASCII text is not escaped, and invalid UTF-8 is replaced
// rather than making dump throw.
std::string Dump(const json& value) {
    return value.dump(-1, ' ', false, json::error_handler_t::replace);
}

// Cells with a comma, quote or line end are quoted, and their quotes are doubled: a"b,c becomes
// "a""b,c".
std::string CsvCell(const std::string& text) {
    if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
    std::string out = "\"";
    for (char c : text) {
        if (c == '"') out += '"';
        out += c;
    }
    return out + "\"";
}

// An absent value gives an empty cell.
std::string CsvNumber(const std::optional<double>& value) {
    return value ? Dump(json(*value)) : "";
}

// An index past the end of a list gives an empty cell, so a forecast without limits has empty
// lower and upper columns.
std::string At(const std::vector<std::optional<double>>& values, size_t i) {
    return i < values.size() ? CsvNumber(values[i]) : "";
}

}  // namespace

std::string BatchJsonLine(const TBatchResult& r) {
    json out = {{"id", r.Id}, {"valueCount", r.ValueCount}};
    // A failed serie carries only the id, the value count and the error.
    if (r.Failed()) {
        out["error"] = r.Error;
        return Dump(out) + "\n";
    }
    const TBatchCriteria& c = r.Criteria;
    out["model"] = {{"key", r.ModelKey},
                    {"chart", r.ChartKey},
                    {"name", r.ModelName},
                    {"family", r.ModelFamily},
                    {"confirmed", r.Confirmed}};
    out["criteria"] = {{"R2", Optional(c.R2)},       {"MAPE", Optional(c.MAPE)},
                       {"Theil", Optional(c.Theil)}, {"AIC", Optional(c.AIC)},
                       {"AICc", Optional(c.AICc)},   {"BIC", Optional(c.BIC)}};
    // Set to null first so the key keeps its place in the ordered object whether or not there is a
    // hold-out.
    out["accuracy"] = nullptr;
    if (const auto& a = r.Accuracy)
        out["accuracy"] = {{"holdOut", a->HoldOut},     {"origins", a->Origins},
                           {"points", a->Points},       {"MAE", Optional(a->MAE)},
                           {"RMSE", Optional(a->RMSE)}, {"MAPE", Optional(a->MAPE)},
                           {"MASE", Optional(a->MASE)}, {"rollingMASE", Optional(a->RollingMASE)}};
    const TBatchForecast& f = r.Forecast;
    out["forecast"] = {{"x", f.X},
                       {"values", Numbers(f.Values, false)},
                       {"lower", Numbers(f.Lower, true)},
                       {"upper", Numbers(f.Upper, true)},
                       {"level", Optional(f.Level)}};
    return Dump(out) + "\n";
}

std::string BatchCsvHeader() {
    return "id,x,forecast,lower,upper,level,model,AICc,holdOutMAE,holdOutRMSE,holdOutMAPE,"
           "holdOutMASE,"
           "error\n";
}

std::string BatchCsvLines(const TBatchResult& r) {
    const std::string id = CsvCell(r.Id);
    // Twelve commas make the thirteen header columns: the id, eleven empty cells and the error.
    if (r.Failed()) return id + ",,,,,,,,,,,," + CsvCell(r.Error) + "\n";
    // The columns after the forecast's own are the serie's: the same on each of its rows.
    const auto holdOut = [&r](std::optional<double> TBatchAccuracy::*member) {
        return r.Accuracy ? CsvNumber((*r.Accuracy).*member) : std::string();
    };
    // The trailing comma leaves the error column empty on every forecast row.
    const std::string serie = CsvNumber(r.Forecast.Level) + "," + CsvCell(r.ModelName) + "," +
                              CsvNumber(r.Criteria.AICc) + "," + holdOut(&TBatchAccuracy::MAE) +
                              "," + holdOut(&TBatchAccuracy::RMSE) + "," +
                              holdOut(&TBatchAccuracy::MAPE) + "," +
                              holdOut(&TBatchAccuracy::MASE) + ",";
    std::string out;
    const TBatchForecast& f = r.Forecast;
    // A serie with no forecast points writes no rows at all.
    for (size_t i = 0; i < f.X.size(); ++i)
        out += id + "," + CsvNumber(f.X[i]) + "," + At(f.Values, i) + "," + At(f.Lower, i) + "," +
               At(f.Upper, i) + "," + serie + "\n";
    return out;
}

}  // namespace qv
