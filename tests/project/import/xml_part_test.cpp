/*
 * Tests RemoveXmlNulCharacters, which strips raw NUL bytes and references to code point zero from
 * XML bytes, and ParseXmlPart, which removes them before handing the bytes to pugixml.
 */
#include "project/import/xml_part.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace qv {
namespace {

TEST(XmlPart, NulCharactersAreRemovedBeforeTheParse) {
    const std::pair<std::string, std::string> cases[] = {
        {"<t>al&#0;pha</t>", "<t>alpha</t>"},
        {"<t>al&#x0000;pha&#00;</t>", "<t>alpha</t>"},
        {std::string("<t>al\0pha\0</t>", 14), "<t>alpha</t>"},
        {"<t>&#10;&#x0A;&#0&#;&#x;&amp;#0;</t>", "<t>&#10;&#x0A;&#0&#;&#x;&amp;#0;</t>"},
        {"<t>&#", "<t>&#"},
        // UTF-16 (with and without its mark): left to the parser's conversion
        {std::string("<\0t\0>\0", 6), std::string("<\0t\0>\0", 6)},
        {std::string("\xFF\xFE<\0t\0", 6), std::string("\xFF\xFE<\0t\0", 6)},
    };
    for (const auto& [input, output] : cases) {
        std::vector<unsigned char> bytes(input.begin(), input.end());
        RemoveXmlNulCharacters(bytes);
        EXPECT_EQ(std::string(bytes.begin(), bytes.end()), output) << output;
    }
    TXmlPart part;
    // The length 24 keeps the NUL inside the attribute value.
    const std::string text = std::string("<t a=\"x\0y\">al&#0;pha</t>", 24);
    part.bytes.assign(text.begin(), text.end());
    ASSERT_TRUE(ParseXmlPart(part, pugi::parse_default));
    EXPECT_STREQ(part.document.child("t").child_value(), "alpha");
    EXPECT_STREQ(part.document.child("t").attribute("a").value(), "xy");
}

}  // namespace
}  // namespace qv
