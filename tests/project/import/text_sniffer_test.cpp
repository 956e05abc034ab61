/*
 * Runs SniffTextFormat on sets of lines and checks the separator, quote and decimal mark it
 * guesses. An empty expected separator or quote means none is found. A tab separator is written as
 * the name <tab>.
 */
#include "project/import/text_sniffer.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

struct TSniffCase {
    const char* name;
    std::vector<std::string> lines;
    std::string separator, quote, decimalMark;
};

TEST(TextSniffer, SeparatorQuoteAndDecimalMark) {
    // A separator inside quotes or a quoted cell over two lines must not mislead the count. Where
    // a value shows both marks, as in 1.234,5, the last mark is taken as the decimal one. With no
    // lines at all, the decimal mark falls back to a point.
    const std::vector<TSniffCase> cases = {
        {"semicolons, decimal comma", {"a;b", "1;2,5", "2;3,75", "3;4"}, ";", "", ","},
        {"commas, decimal point", {"a,b", "1,2.5", "2,3.75", "3,4"}, ",", "", "."},
        {"tabs, decimal comma", {"a\tb", "1\t2,5", "2\t3,5"}, "<tab>", "", ","},
        {"bars", {"a|b|c", "1|2|3", "4|5|6"}, "|", "", "."},
        {"quoted titles", {"\"year\",\"flow (m3)\"", "1990,12.5", "1991,13"}, ",", "\"", "."},
        {"a separator inside quotes",
         {"name;value", "\"Smith; John\";1,5", "\"Doe; Jane\";2,5"},
         ";",
         "\"",
         ","},
        {"doubled quotes", {"a,b", "\"say \"\"hi\"\"\",1", "\"x\",2"}, ",", "\"", "."},
        {"a cell over two lines", {"a,b", "\"one", "two\",1", "x,2", "y,3"}, ",", "\"", "."},
        {"single quotes", {"'a';'b'", "1;2", "3;4"}, ";", "'", "."},
        {"one column", {"flow", "1.5", "2.5", "3.5"}, "", "", "."},
        {"one column, decimal commas under a title", {"flow", "1,5", "2,5"}, "", "", ","},
        {"grouped thousands: the last mark is the decimal one",
         {"a;b", "1;1.234,5", "2;2.345,75"},
         ";",
         "",
         ","},
        {"a title line and a note line do not hide the separator",
         {"Flows of 2020", "a;b", "1;2", "3;4", "5;6", "7;8", "9;10", "11;12", "13;14"},
         ";",
         "",
         "."},
        {"commas, the last value of some lines missing",
         {"t,v", "1,", "2,", "3,4", "4,5", "5,7"},
         ",",
         "",
         "."},
        {"no lines", {}, "", "", "."},
    };
    for (const TSniffCase& c : cases) {
        // Names the failing case, since every case runs in this one test.
        SCOPED_TRACE(c.name);
        const TTextFormat format = SniffTextFormat(c.lines);
        EXPECT_EQ(format.Separator, c.separator);
        EXPECT_EQ(format.Quote, c.quote);
        EXPECT_EQ(format.DecimalMark, c.decimalMark);
    }
}

}  // namespace
}  // namespace qv
