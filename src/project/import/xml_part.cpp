#include "project/import/xml_part.h"

#include <algorithm>

namespace qv {
namespace {

// The length of a character reference to NUL ("&#0;", "&#x00;") at `at`; 0
// for anything else.
std::size_t NulReferenceLength(const std::vector<unsigned char>& bytes, std::size_t at) {
    std::size_t i = at + 2;
    if (i > bytes.size() || bytes[at] != '&' || bytes[at + 1] != '#') return 0;
    const bool hex = i < bytes.size() && bytes[i] == 'x';
    if (hex) ++i;
    const std::size_t digits = i;
    while (i < bytes.size() && bytes[i] == '0') ++i;
    if (i == digits || i >= bytes.size() || bytes[i] != ';') return 0;
    return i + 1 - at;
}

}  // namespace

void RemoveXmlNulCharacters(std::vector<unsigned char>& bytes) {
    // UTF-16 and UTF-32 hold NUL bytes in their characters, and start with a
    // mark or with a NUL byte before or after the first "<".
    const std::size_t head = std::min<std::size_t>(bytes.size(), 4);
    if (std::find(bytes.begin(), bytes.begin() + static_cast<long>(head), 0) !=
            bytes.begin() + static_cast<long>(head) ||
        (head >= 2 &&
         ((bytes[0] == 0xFE && bytes[1] == 0xFF) || (bytes[0] == 0xFF && bytes[1] == 0xFE))))
        return;
    std::size_t out = 0;
    for (std::size_t i = 0; i < bytes.size();) {
        if (bytes[i] == 0) {
            ++i;
        } else if (const std::size_t length = bytes[i] == '&' ? NulReferenceLength(bytes, i) : 0) {
            i += length;
        } else {
            bytes[out++] = bytes[i++];
        }
    }
    bytes.resize(out);
}

bool ParseXmlPart(TXmlPart& part, unsigned options) {
    RemoveXmlNulCharacters(part.bytes);
    return static_cast<bool>(
        part.document.load_buffer_inplace(part.bytes.data(), part.bytes.size(), options));
}

}  // namespace qv
