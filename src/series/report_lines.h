#pragma once

// The lines of a plain-text model report: each ends with a carriage return,
// an empty line is a line feed and a carriage return, titles are underlined.

#include <string>

#include "stat/value.h"
#include "stat/value_format.h"

namespace qv {

// The text of a report, written line by line.
class TReport {
  public:
    explicit TReport(const TValueFormat& format) : fFormat(format) {}

    void Line(const std::string& text) { fText += text + '\r'; }
    void Title(const std::string& text) { Underlined(text, '='); }
    void Subtitle(const std::string& text) { Underlined(text, '-'); }
    void Blank() { fText += "\n\r"; }
    void Append(const std::string& lines) { fText += lines; }
    std::string Value(const qv::Value& value) const { return FormatValue(value, fFormat); }
    const std::string& Text() const { return fText; }

  private:
    void Underlined(const std::string& text, char c) {
        if (text.empty()) return;
        Line(text);
        Line(std::string(text.size(), c));
    }

    const TValueFormat& fFormat;
    std::string fText;
};

// The text cut to, or filled with spaces to, `width` characters.
inline std::string Pad(const std::string& text, size_t width) {
    std::string out = text.substr(0, width);
    out.resize(width, ' ');
    return out;
}
inline std::string Pad15(const std::string& text) {
    return Pad(text, 15);
}
inline std::string Pad35(const std::string& text) {
    return Pad(text, 35);
}

}  // namespace qv
