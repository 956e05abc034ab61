#pragma once

// The four titles carried from an import to the root time serie.

#include <string>

namespace qv {

struct TRecTxtImportRemark {
    std::string Title;
    std::string Title1;
    std::string XTitle;
    std::string YTitle;

    bool operator==(const TRecTxtImportRemark&) const = default;
};

}  // namespace qv
