/*
 * Decides which inner pages a project page gets, as plain data. A time serie project always gets
 * four graph pages, Base analyze, Smoothing, Regression and Autocorrelation, in that order. A
 * Box-Jenkins page, two seasonal pages and a Curves page follow when the setting or the seasonal
 * flag allows them. A Summary page always comes last. A data project gets a single Data page.
 */
#include "ui/main_window/page_layout.h"

#include "series/section_code.h"
#include "settings/setup.h"

namespace qv {

std::vector<TInnerPageLayout> TimeSeriePageLayout(const TSetup& setup, bool seasonal) {
    std::vector<TInnerPageLayout> pages;
    // Puts Section::Original in front of the given codes and appends a graph page with no picture
    // (-1).
    const auto graphPage = [&](const char* caption, std::vector<int> sections) {
        sections.insert(sections.begin(),
                        Section::Original);  // the original data comes first on every page
        pages.push_back({caption, kTagGraphPage, -1, std::move(sections), {}});
    };
    graphPage("Base analyze",
              {Section::Base, Section::Statistics, Section::Differences, Section::Transformations,
               Section::PartialSums, Section::Periodogram});
    graphPage("Smoothing", {Section::SimpleMa, Section::CenteredMa, Section::MedianSmoothing,
                            Section::ExpSmoothing, Section::Brown, Section::DoubleExpSmoothing,
                            Section::Holt, Section::StateSpaceSmoothing});
    graphPage("Regression", {Section::Regression, Section::RegressionResiduals});
    graphPage("Autocorrelation", {Section::Autocorrelation});
    if (setup.Section_BoxJenkins) {
        std::vector<int> sections = {Section::BoxJenkins};
        // Codes in order: BoxJenkins, AR for p 1 to 5, MA for q 1 to 5, then ARMA p-major over 1
        // to 3, that is (1,1), (1,2), (1,3), (2,1) and so on, then Arima. That makes 21 codes, 22
        // once Original is put in front.
        for (int p = 1; p <= 5; ++p) sections.push_back(ArSectionCode(p));
        for (int q = 1; q <= 5; ++q) sections.push_back(MaSectionCode(q));
        for (int p = 1; p <= 3; ++p)
            for (int q = 1; q <= 3; ++q) sections.push_back(ArmaSectionCode(p, q));
        sections.push_back(Section::Arima);
        graphPage("Box-Jenkins", sections);
    }
    if (seasonal) {
        using namespace Section;
        const int pairs[][2] = {{SeasonalLinearAdd, DecompositionLinearAdd},
                                {SeasonalLinearMul, DecompositionLinearMul},
                                {SeasonalQuadraticAdd, DecompositionQuadraticAdd},
                                {SeasonalQuadraticMul, DecompositionQuadraticMul},
                                {SeasonalMa3Add, DecompositionMa3Add},
                                {SeasonalMa3Mul, DecompositionMa3Mul},
                                {SeasonalCma4Add, DecompositionCma4Add},
                                {SeasonalCma4Mul, DecompositionCma4Mul},
                                {SeasonalCma12Add, DecompositionCma12Add},
                                {SeasonalCma12Mul, DecompositionCma12Mul}};
        std::vector<int> sections, decomposition;
        // Each seasonal code is directly followed by its decomposition code, and the decomposition
        // codes are also gathered alone in the same order.
        for (const auto& pair : pairs) {
            sections.push_back(pair[0]);
            sections.push_back(pair[1]);
            decomposition.push_back(pair[1]);
        }
        sections.push_back(Section::SeasonalConstant);
        graphPage("Seasonal adjustment", sections);
        // Has to run right after graphPage, because back() is the page just added. The
        // decomposition list leaves out Original and SeasonalConstant.
        pages.back().decompositionSections = decomposition;
        graphPage("Seasonal smoothing", {Section::HoltWinters});
    }
    if (setup.Section_Curves) graphPage("Curves", {Section::Interpolation, Section::Approximation});
    // The Summary page has its own picture and no sections.
    pages.push_back({"Summary", kTagSummaryPage, kImageSummaryPage, {}, {}});
    return pages;
}

std::vector<TInnerPageLayout> DataPageLayout() {
    return {{"Data", kTagDataPage, -1, {}, {}}};
}

}  // namespace qv
