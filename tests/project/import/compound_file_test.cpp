/*
 * Checks ReadCompoundStream on documents from BuildCompound. Streams on both sides of the
 * 4096-byte cutoff read back exactly, with the name matched regardless of letter case. Foreign,
 * cut or looping documents are refused, and the output string is left as it was.
 */
#include "project/import/compound_file.h"

#include "project/import/compound_builder.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

using test::BuildCompound;

std::string Pattern(std::size_t size) {
    std::string data(size, '\0');
    // Adding i/251 keeps the bytes from repeating every 256 positions, so data from a wrong sector
    // or offset would differ.
    for (std::size_t i = 0; i < size; ++i) data[i] = static_cast<char>((i * 7 + i / 251) & 0xFF);
    return data;
}

TEST(CompoundFile, ReadsStreamsFromRegularAndMiniSectors) {
    // 0 is an empty stream. 4095 is the largest stream in the mini stream, and 4096 the smallest
    // in regular sectors.
    for (std::size_t size : {std::size_t{0}, std::size_t{100}, std::size_t{4095}, std::size_t{4096},
                             std::size_t{10000}}) {
        const std::string data = Pattern(size);
        const std::string file = BuildCompound("Workbook", data);
        std::string stream = "old";
        ASSERT_TRUE(ReadCompoundStream(file, "Workbook", stream)) << size;
        EXPECT_EQ(stream, data) << size;
        EXPECT_TRUE(ReadCompoundStream(file, "WORKBOOK", stream)) << "letter case is ignored";
    }
}

TEST(CompoundFile, RefusesWhatItCannotReadSafely) {
    const std::string small = BuildCompound("Workbook", Pattern(300));
    const std::string large = BuildCompound("Workbook", Pattern(5000));
    struct TCase {
        const char* what;
        std::string file;
        const char* name;
    };
    // 2048 bytes keep the header and sectors 0 to 2, while the 5000-byte stream's ten sectors
    // start at sector 2.
    const TCase cases[] = {
        {"another stream name", small, "Book"},
        {"not a compound document", std::string(1024, 'x'), "Workbook"},
        {"cut in the header", small.substr(0, 300), "Workbook"},
        {"cut before the stream's sectors", large.substr(0, 2048), "Workbook"},
        {"looping regular chain", BuildCompound("Workbook", Pattern(5000), true), "Workbook"},
        {"looping mini chain", BuildCompound("Workbook", Pattern(300), true), "Workbook"},
    };
    for (const TCase& c : cases) {
        std::string stream = "kept";
        EXPECT_FALSE(ReadCompoundStream(c.file, c.name, stream)) << c.what;
        EXPECT_EQ(stream, "kept") << c.what;
    }
}

}  // namespace
}  // namespace qv
