#pragma once

// The 8-bit texts of old workbooks (".xls" of the BIFF5 and BIFF7 kinds) are
// written in the workbook's code page. Windows-1252, Latin-1 and ASCII are
// mapped here; the other Windows, DOS and Mac code pages through iconv.

#include <string>
#include <string_view>

namespace qv {

// The code page of workbooks that do not name one.
constexpr unsigned kDefaultCodePage = 1252;

// `bytes` in the code page `codePage` (the Windows numbers: 1252, 1250, 437,
// 932, 10000...) as UTF-8. A byte or sequence the code page does not map
// gives U+FFFD; an unknown code page is read as Windows-1252.
std::string CodePageToUtf8(std::string_view bytes, unsigned codePage);

}  // namespace qv
