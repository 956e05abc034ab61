#include "project/batch/batch_output.h"

#include <nlohmann/json.hpp>

namespace qv {
namespace {

using json = nlohmann::ordered_json;

json Optional(const std::optional<double>& value) {
    return value ? json(*value) : json(nullptr);
}

json Numbers(const std::vector<std::optional<double>>& values, bool nullWhenEmpty) {
    if (values.empty() && nullWhenEmpty) return nullptr;
    json out = json::array();
    for (const auto& v : values) out.push_back(Optional(v));
    return out;
}

std::string Dump(const json& value) {
    return value.dump(-1, ' ', false, json::error_handler_t::replace);
}

std::string CsvCell(const std::string& text) {
    if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
    std::string out = "\"";
    for (char c : text) {
        if (c == '"') out += '"';
        out += c;
    }
    return out + "\"";
}

std::string CsvNumber(const std::optional<double>& value) {
    return value ? Dump(json(*value)) : "";
}

std::string At(const std::vector<std::optional<double>>& values, size_t i) {
    return i < values.size() ? CsvNumber(values[i]) : "";
}

}  // namespace

std::string BatchJsonLine(const TBatchResult& r) {
    json out = {{"id", r.Id}, {"valueCount", r.ValueCount}};
    if (r.Failed()) {
        out["error"] = r.Error;
        return Dump(out) + "\n";
    }
    const TBatchCriteria& c = r.Criteria;
    out["model"] = {{"key", r.ModelKey}, {"name", r.ModelName}, {"family", r.ModelFamily}};
    out["criteria"] = {{"R2", Optional(c.R2)},       {"MAPE", Optional(c.MAPE)},
                       {"Theil", Optional(c.Theil)}, {"AIC", Optional(c.AIC)},
                       {"AICc", Optional(c.AICc)},   {"BIC", Optional(c.BIC)}};
    out["accuracy"] = nullptr;
    if (r.Accuracy)
        out["accuracy"] = {{"length", r.Accuracy->Length},
                           {"MAE", Optional(r.Accuracy->MAE)},
                           {"RMSE", Optional(r.Accuracy->RMSE)},
                           {"MAPE", Optional(r.Accuracy->MAPE)}};
    const TBatchForecast& f = r.Forecast;
    out["forecast"] = {{"x", f.X},
                       {"values", Numbers(f.Values, false)},
                       {"lower", Numbers(f.Lower, true)},
                       {"upper", Numbers(f.Upper, true)},
                       {"level", Optional(f.Level)}};
    return Dump(out) + "\n";
}

std::string BatchCsvHeader() {
    return "id,x,forecast,lower,upper,model,error\n";
}

std::string BatchCsvLines(const TBatchResult& r) {
    const std::string id = CsvCell(r.Id);
    if (r.Failed()) return id + ",,,,,," + CsvCell(r.Error) + "\n";
    const std::string model = CsvCell(r.ModelName);
    std::string out;
    const TBatchForecast& f = r.Forecast;
    for (size_t i = 0; i < f.X.size(); ++i)
        out += id + "," + CsvNumber(f.X[i]) + "," + At(f.Values, i) + "," + At(f.Lower, i) + "," +
               At(f.Upper, i) + "," + model + ",\n";
    return out;
}

}  // namespace qv
