#pragma once

// The specific look of one time serie's chart that the user chose: background
// colour, legend, titles, axes and grid. Every value may be unset, which means
// "leave the chart as built". Stored in project files and in ".grs" files.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "settings/color.h"

namespace qv {

class TXmlElement;
struct TChartDescription;

// Legend codes.
enum class TGraphLegend : std::uint8_t { NotSet = 0, NoLegend, Left, Top, Right, Bottom };

class TKVGraph_Setting {
  public:
    bool HasSettings = false;  // edited or loaded
    std::optional<TColor> Color;
    std::uint8_t Legend = 0;  // TGraphLegend
    std::optional<std::string> Title;
    std::optional<bool> Left_Visible;
    std::optional<std::string> Left_Title;
    std::optional<bool> Left_Logarithmic;
    std::optional<bool> Bottom_Visible;
    std::optional<std::string> Bottom_Title;
    std::optional<bool> Bottom_Logarithmic;
    std::optional<bool> Grid_Horizontal;  // grid lines of the bottom axis
    std::optional<bool> Grid_Vertical;    // grid lines of the left axis

    // Not edited, legend "Not set", every other value unset.
    void Clear();
    void Assign(const TKVGraph_Setting& source);

    // Adds a "Graph_Setting" element below `parent` when the setting has been
    // edited (nothing otherwise), holding "Legend" and every value that is set.
    void SaveToXml(TXmlElement& parent) const;
    // Finds "Graph_Setting" below `parent`; when present the setting becomes
    // edited and holds exactly the values found there. A legend code outside
    // 0 … 5 and a colour number that is no colour read as unset.
    void LoadFromXml(const TXmlElement& parent);

    // The ".grs" file: a document element "root" holding what SaveToXml writes,
    // without indentation. False (with `error`) when the file cannot be written.
    bool SaveToFile(const std::filesystem::path& path, std::string* error = nullptr) const;
    // False (with `error`) when the file cannot be read or is not XML; the
    // setting is then unchanged.
    bool LoadFromFile(const std::filesystem::path& path, std::string* error = nullptr);

    bool operator==(const TKVGraph_Setting&) const = default;
};

}  // namespace qv
