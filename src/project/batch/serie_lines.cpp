/*
 * Writes and reads the JSON-lines form of a panel's series. SerieLinesHeader writes the layout and
 * seasonal choices as one line, and SerieLine writes one line per serie. TSerieLinesReader::Open
 * reads the first line back into the settings and keeps the cell count every row must have. Next
 * then returns the series one by one until the end or the first damaged line. ReadSeason reads the
 * same keys SeasonJson writes.
 */
#include "project/batch/serie_lines.h"

#include <stdexcept>

#include <nlohmann/json.hpp>

namespace qv {
namespace {

using json = nlohmann::ordered_json;

std::string Dump(const json& value) {
    // A compact dump with indent -1 keeps the value on one line, since line feeds inside strings
    // are escaped; non-ASCII text stays UTF-8 and invalid UTF-8 is replaced instead of throwing.
    return value.dump(-1, ' ', false, json::error_handler_t::replace) + "\n";
}

json SeasonJson(const TTimeSerieChoices& c) {
    return {{"support", c.SeasonalSupport},
            {"mask", c.SeasonalMask},
            {"periodLength", c.SeasonalPeriodLength ? json(*c.SeasonalPeriodLength) : json()},
            {"frequency", c.SeasonalFrequency},
            {"firstSeason", c.SeasonalFirstSeason},
            {"idOffset", c.XFromDateString_IDOffset}};
}

void ReadSeason(const json& j, TTimeSerieChoices& c) {
    c.SeasonalSupport = j.at("support").get<bool>();
    c.SeasonalMask = j.at("mask").get<std::string>();
    const json& period = j.at("periodLength");
    // A null period leaves the setting as it was rather than clearing it; a missing key throws,
    // which Open reports as a bad layout line.
    if (!period.is_null()) c.SeasonalPeriodLength = period.get<std::uint8_t>();
    c.SeasonalFrequency = j.at("frequency").get<int>();
    c.SeasonalFirstSeason = j.at("firstSeason").get<int>();
    c.XFromDateString_IDOffset = j.at("idOffset").get<std::string>();
}

}  // namespace

std::string SerieLinesHeader(const TBatchSettings& settings) {
    const TBatchLayout& l = settings.Layout;
    return Dump({{"layout",
                  {{"x", l.XTitle},
                   {"key", l.KeyTitle},
                   {"hasKey", l.HasKey},
                   {"decimalMark", l.DecimalMark},
                   {"season", SeasonJson(settings.Season)}}}});
}

std::string SerieLine(const TBatchSerie& serie) {
    return Dump({{"id", serie.Id}, {"y", serie.YTitle}, {"rows", serie.Rows}});
}

bool TSerieLinesReader::Open(const std::string& fileName, TBatchSettings& settings,
                             std::string& error) {
    // In binary mode a carriage return left at a line's end still parses, as JSON counts it as
    // white space.
    fIn.open(fileName, std::ios::binary);
    std::string line;
    if (!fIn || !std::getline(fIn, line)) {
        error = "File \"" + fileName + "\" cannot be read.";
        return false;
    }
    try {
        const json layout = json::parse(line).at("layout");
        TBatchLayout& l = settings.Layout;
        l.XTitle = layout.at("x").get<std::string>();
        l.KeyTitle = layout.at("key").get<std::string>();
        l.HasKey = layout.at("hasKey").get<bool>();
        l.DecimalMark = layout.at("decimalMark").get<std::string>();
        ReadSeason(layout.at("season"), settings.Season);
        // Kept for Next, which refuses any serie with a row of another length.
        fCellCount = static_cast<size_t>(l.CellCount());
    } catch (const json::exception&) {
        error =
            "File \"" + fileName + "\" does not start with the layout line of a panel's series.";
        return false;
    }
    return true;
}

std::optional<TBatchSerie> TSerieLinesReader::Next() {
    std::string line;
    while (fError.empty() && std::getline(fIn, line)) {
        ++fLine;
        if (line.empty()) continue;
        try {
            const json j = json::parse(line);
            TBatchSerie serie;
            serie.Id = j.at("id").get<std::string>();
            serie.YTitle = j.at("y").get<std::string>();
            serie.Rows = j.at("rows").get<std::vector<std::vector<std::string>>>();
            for (const auto& row : serie.Rows)
                if (row.size() != fCellCount) throw std::invalid_argument("cell count");
            return serie;
        } catch (const std::exception&) {
            // Any parse, key, type or cell-count failure ends the reading: the loop condition then
            // stops this call and every later one at once.
            fError = "Line " + std::to_string(fLine) + " is not a serie line.";
        }
    }
    return std::nullopt;
}

}  // namespace qv
