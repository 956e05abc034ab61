#pragma once

// Reading a whole text file as UTF-8 lines, whatever encoding it was saved in.
//
// A UTF-8 file is taken as it is (a leading byte-order mark dropped); a file
// with a UTF-16 byte-order mark is converted from UTF-16; any other file that
// is not valid UTF-8 has its encoding detected (uchardet) and is converted
// to UTF-8 (iconv), with Windows-1252 as the fallback when detection or
// conversion fails. CRLF, LF and CR all end a line; a last line without a
// line end is kept, a line end at the end of the file adds no empty line.

#include <string>
#include <vector>

namespace qv {

struct TTextFileLines {
    std::vector<std::string> lines;
    std::string encoding;  // "UTF-8", or the encoding the text was converted from
};

// Reads `path` (opened as given). A missing, unreadable, binary (NUL bytes)
// or too large file gives false and one English message in `error`; `result`
// is then left as it was.
bool ReadTextFileLines(const std::string& path, TTextFileLines& result, std::string& error);

}  // namespace qv
