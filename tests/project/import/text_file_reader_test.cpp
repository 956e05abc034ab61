#include "project/import/text_file_reader.h"

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "base/task_pool.h"
#include "support/test_folder.h"

namespace qv {
namespace {

const std::string kData = std::string(QUORVANE_TEST_DATA) + "/import/";

const std::vector<std::string> kTableLines = {
    "X;Y;Label", "1;1.5;alpha", "2;-0.25;Zürich", "3;;gamma", "4;20240131;delta", "5;0.005;epsilon",
};

TEST(TextFileReader, EncodingsAndLineEndsOfTheFixtures) {
    struct TCase {
        const char* file;
        std::vector<std::string> lines;
        const char* encoding;
    };
    std::vector<std::string> withEmptyLine = kTableLines;
    withEmptyLine.insert(withEmptyLine.begin() + 3, "");
    const TCase cases[] = {
        {"table.txt", kTableLines, "UTF-8"},
        // Byte-order mark dropped, CRLF, last line without a line end.
        {"table_bom_crlf.txt", kTableLines, "UTF-8"},
        // CR alone; an empty line inside is kept.
        {"table_cr.txt", withEmptyLine, "UTF-8"},
        {"table_utf16.txt", kTableLines, "UTF-16LE"},
        // Windows-1252 with the euro sign and an en dash, which Latin-1 lacks.
        {"cp1252.txt",
         {"Ort;Wert;Notiz", "Zürich;1,5;Preis 3 €", "Genève;2,5;1990–2000", "Köln;3,5;Straße"},
         "WINDOWS-1252"},
    };
    for (const TCase& c : cases) {
        TTextFileLines result;
        std::string error;
        ASSERT_TRUE(ReadTextFileLines(kData + c.file, result, error)) << c.file << ": " << error;
        EXPECT_TRUE(error.empty());
        EXPECT_EQ(result.lines, c.lines) << c.file;
        EXPECT_EQ(result.encoding, c.encoding) << c.file;
    }
}

class TextFileTest : public TTestFolder {
  protected:
    std::string Write(const std::string& bytes) const {
        const std::string path = (dir / "file.txt").string();
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }
    std::vector<std::string> Lines(const std::string& bytes) const {
        TTextFileLines result;
        std::string error;
        EXPECT_TRUE(ReadTextFileLines(Write(bytes), result, error)) << error;
        return result.lines;
    }
};

TEST_F(TextFileTest, LineEnds) {
    using TLines = std::vector<std::string>;
    const std::pair<std::string, TLines> cases[] = {
        {"", {}},
        {"a", {"a"}},
        {"a\n", {"a"}},
        {"\n", {""}},
        {"a\r\nb\r\n", {"a", "b"}},
        {"a\rb", {"a", "b"}},
        {"a\r\r\nb", {"a", "", "b"}},
        {"a\n\rb", {"a", "", "b"}},
        {"a\n\nb\n", {"a", "", "b"}},
        {"\xEF\xBB\xBF", {}},
        {"\xEF\xBB\xBF\xEF\xBB\xBFx", {"\xEF\xBB\xBFx"}},  // only the first mark is one
    };
    for (const auto& [bytes, lines] : cases) EXPECT_EQ(Lines(bytes), lines) << bytes;
}

// A converted file goes through iconv in pieces: a CRLF or a CR split
// between two pieces must still end exactly one line.
TEST_F(TextFileTest, LineEndsAcrossConversionPieces) {
    const std::string longLine(65535, 'a');  // its line end is the piece's last byte
    EXPECT_EQ(Lines(longLine + "\r\n\xFC\r\n"), (std::vector<std::string>{longLine, "ü"}));
    EXPECT_EQ(Lines(longLine + "\r\xFC\r"), (std::vector<std::string>{longLine, "ü"}));
    EXPECT_EQ(Lines(longLine + "\r\r\xFC"), (std::vector<std::string>{longLine, "", "ü"}));

    std::string many;
    for (int i = 0; i < 20000; ++i) many += "Z\xFCrich;1,5\r\n";
    const std::vector<std::string> lines = Lines(many);
    ASSERT_EQ(lines.size(), 20000u);
    for (const std::string& line : lines) ASSERT_EQ(line, "Zürich;1,5");
}

// The file is read in pieces of 1 MiB: characters, line ends and UTF-16
// surrogate pairs cut by a piece's end are joined again.
TEST_F(TextFileTest, CharactersAcrossReadPieces) {
    constexpr std::size_t kPiece = std::size_t{1} << 20;
    const std::string a(kPiece - 1, 'a');
    EXPECT_EQ(Lines(a + "\xC3\xBC\n"), std::vector<std::string>{a + "ü"});
    EXPECT_EQ(Lines(a + "\r\nb"), (std::vector<std::string>{a, "b"}));
    EXPECT_EQ(Lines(a + "\xFC\n"), std::vector<std::string>{a + "ü"});  // Windows-1252 at the end

    std::string utf16 = "\xFF\xFE";
    for (std::size_t i = 0; i < (kPiece - 4) / 2; ++i) utf16 += std::string("a\0", 2);
    utf16 +=
        std::string("\x3D\xD8\x00\xDE", 4);  // U+1F600 as a surrogate pair over the piece's end
    EXPECT_EQ(Lines(utf16), std::vector<std::string>{std::string((kPiece - 4) / 2, 'a') + "😀"});

    TTextFileLines result;
    std::string error;
    EXPECT_FALSE(ReadTextFileLines(Write(std::string(2 * kPiece, 'a') + '\0'), result, error));
    EXPECT_NE(error.find("is not a text file"), std::string::npos) << error;
}

// Large pieces are checked and split in two halves on the task threads: the
// lines, line ends and the encoding are the same as on one thread.
TEST_F(TextFileTest, PiecesSplitBetweenThreads) {
    std::string text;
    const char* ends[] = {"\r\n", "\n", "\r"};
    for (int i = 0; i < 300'000; ++i) text += "Z\xC3\xBCrich;" + std::to_string(i) + ends[i % 3];
    std::string latin = text;
    latin.replace(latin.find("Z\xC3\xBC", 700'000), 3,
                  "Z\xFC");  // in the first piece's second half
    for (const bool utf8 : {true, false}) {
        const std::string path = Write(utf8 ? text : latin);
        std::vector<TTextFileLines> read(2);
        for (int threads : {1, 2}) {
            SetTaskThreadCount(threads);
            std::string error;
            EXPECT_TRUE(ReadTextFileLines(path, read[threads - 1u], error)) << error;
        }
        SetTaskThreadCount(0);
        ASSERT_EQ(read[0].lines.size(), 300'000u);
        EXPECT_EQ(read[1].lines, read[0].lines);
        EXPECT_EQ(read[1].encoding, read[0].encoding);
        EXPECT_EQ(read[0].encoding == "UTF-8", utf8);
        EXPECT_EQ(read[0].lines[123'457] == "Zürich;123457", utf8);
    }
}

TEST_F(TextFileTest, UndetectableBytesStillGiveText) {
    // Short Latin text that detection may take for another Latin code page,
    // and bytes that Windows-1252 leaves undefined: the text is read.
    TTextFileLines result;
    std::string error;
    ASSERT_TRUE(ReadTextFileLines(Write("Z\xFCrich;1,5\n"), result, error)) << error;
    EXPECT_EQ(result.lines, std::vector<std::string>{"Zürich;1,5"});
    EXPECT_NE(result.encoding, "UTF-8");

    ASSERT_TRUE(ReadTextFileLines(Write("a\x81\x8D;b\n"), result, error)) << error;
    ASSERT_EQ(result.lines.size(), 1u);
    EXPECT_EQ(result.lines[0].substr(0, 1), "a");
    EXPECT_EQ(result.lines[0].substr(result.lines[0].size() - 2), ";b");
}

TEST_F(TextFileTest, FailuresGiveAMessageAndLeaveTheResult) {
    const std::string missing = (dir / "missing.txt").string();
    const std::string binary = kData + "binary.txt";
    const std::string folder = dir.string();
    const std::string badUtf16 =
        Write(std::string("\xFF\xFE"
                          "a\0b",
                          5));  // odd length
    const std::pair<std::string, std::string> cases[] = {
        {missing, "The file \"" + missing + "\" does not exist."},
        {binary, "The file \"" + binary + "\" is not a text file (it holds binary data)."},
        {folder, "The file \"" + folder + "\" cannot be read."},
        {badUtf16, "The file \"" + badUtf16 + "\" is not a valid UTF-16LE text file."},
    };
    for (const auto& [path, message] : cases) {
        TTextFileLines result;
        result.lines = {"kept"};
        std::string error;
        EXPECT_FALSE(ReadTextFileLines(path, result, error)) << path;
        EXPECT_EQ(error, message);
        EXPECT_EQ(result.lines, std::vector<std::string>{"kept"});
    }
}

}  // namespace
}  // namespace qv
