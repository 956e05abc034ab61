#pragma once

// An XML part of a spreadsheet package (".xlsx", ".ods") parsed in place.
// NUL characters, which XML cannot hold but damaged files do carry (as raw
// bytes or as "&#0;" references), are removed before the parse: the parser
// would refuse the whole part for a raw one and cut the text at a
// referenced one.

#include <pugixml.hpp>

#include <vector>

namespace qv {

struct TXmlPart {
    std::vector<unsigned char> bytes;  // the document points into these
    pugi::xml_document document;
};

// Removes the NUL characters of `bytes` (UTF-8 or another 8-bit encoding;
// a part in UTF-16 or UTF-32 is left as it is).
void RemoveXmlNulCharacters(std::vector<unsigned char>& bytes);

// Parses `part.bytes` with the pugixml `options`; false when it is not
// well-formed.
bool ParseXmlPart(TXmlPart& part, unsigned options);

}  // namespace qv
