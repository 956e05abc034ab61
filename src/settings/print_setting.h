#pragma once

// How every print job looks: header and footer, fonts, the chart grid, the
// preview's first zoom and which chart elements are kept on paper. The global
// settings own one; each print job works on its own copy.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "settings/color.h"
#include "settings/setting_field.h"

namespace qv {

class TXmlElement;

enum class THeaderType : std::uint8_t { NoHeader, FirstPageOnly, AllPages };
enum class TFooterType : std::uint8_t { NoFooter, FooterWithPages, FooterWithoutPages, PagesOnly };
enum class TFooterDateMask : std::uint8_t {
    NoDate,
    DayMonthYearTime,  // dd.mm.yyyy hh:mm
    DayMonthYear,      // dd.mm.yyyy
    YearMonthDayTime,  // yyyy.mm.dd hh:mm
    YearMonthDay,      // yyyy.mm.dd
};
enum class TPrintPreviewInit : std::uint8_t { NoPreview, Zoom100, FitWidth, FitPage };

class TPrintSetting {
  public:
    TPrintSetting() { SetDefaults(); }

    std::uint8_t HeaderType{};  // THeaderType
    std::uint8_t FooterType{};  // TFooterType
    std::string FontName;
    double FontHeight{};  // millimetres
    std::string FontNameHeader;
    double FontHeightHeader{};
    std::string FontNameFooter;
    double FontHeightFooter{};
    std::string CustomHeaderText;    // replaces the job title in the header when not empty
    std::uint8_t RightFooterMask{};  // TFooterDateMask
    int TextRowGap{};                // millimetres before each text row
    double GraphGapFactorWidth{};    // of the usable width
    double GraphGapFactorHeight{};   // of the usable height
    int GraphHowManyCol{};
    int GraphHowManyRow{};
    int TreeLevelIndentSpaceCount{};
    bool ShowPrinterDialogBeforePrint{};
    std::uint8_t PrintPreviewInit{};  // TPrintPreviewInit
    bool PrintPreviewMaximalize{};
    TColor GraphColor{};
    // Chart elements kept on paper.
    bool Legend{};
    bool Title{};
    bool TitleX{};
    bool TitleY{};
    bool VerticalGrid{};
    bool HorizontalGrid{};

    void SetDefaults();
    // Copies every field into `destination`.
    void Assign(TPrintSetting& destination) const;

    // Adds a child `name` below `parent` holding every field under its key.
    TXmlElement SaveToXml(TXmlElement& parent, std::string_view name) const;
    // Finds `name` below `parent` and reads every key from its direct
    // children; a missing key keeps its value, a number outside its range is
    // kept inside it. Without the element nothing changes.
    void LoadFromXml(const TXmlElement& parent, std::string_view name);

    // The fields in stored order, with defaults and ranges.
    static std::span<const TSettingField<TPrintSetting>> Fields();

    bool operator==(const TPrintSetting&) const = default;
};

}  // namespace qv
