#include "project/report/background_output.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ios>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace qv {
namespace {

// Short and long pieces (a long one spans several blocks) come out whole
// and in their order.
TEST(BackgroundOutput, PassesTheTextOnInItsOrder) {
    std::string expected;
    std::ostringstream out;
    {
        TBackgroundOutput background(out);
        std::ostream stream(&background);
        for (int i = 0; i < 3000; ++i) {
            const std::string piece =
                i % 1000 == 999 ? std::string(3'000'000, char('a' + i % 26)) : std::to_string(i);
            stream << piece;
            stream.put(';');
            expected += piece + ";";
        }
        background.Finish();
        EXPECT_EQ(out.str(), expected);
    }
    EXPECT_EQ(out.str(), expected);
}

TEST(BackgroundOutput, PassesTheRestOnWhenDestroyed) {
    std::ostringstream out;
    {
        TBackgroundOutput background(out);
        std::ostream stream(&background);
        stream << "short";
    }
    EXPECT_EQ(out.str(), "short");
}

TEST(BackgroundOutput, LeavesAFailedWriteInTheStreamsState) {
    std::ostringstream out;
    out.setstate(std::ios::badbit);
    TBackgroundOutput background(out);
    std::ostream stream(&background);
    stream << std::string(5'000'000, 'x');
    background.Finish();
    EXPECT_TRUE(out.bad());
    EXPECT_TRUE(out.str().empty());
}

// A stream buffer that keeps what is written to it, and where each write's
// text was.
class TRecordingBuffer : public std::streambuf {
  public:
    std::string text;
    std::vector<const char*> writes;

  protected:
    std::streamsize xsputn(const char* s, std::streamsize count) override {
        writes.push_back(s);
        text.append(s, static_cast<std::size_t>(count));
        return count;
    }
    int_type overflow(int_type c) override {
        if (!traits_type::eq_int_type(c, traits_type::eof())) text.push_back(static_cast<char>(c));
        return traits_type::not_eof(c);
    }
};

// Blocks passed whole, short and long, among text written to the buffer:
// all comes out in its order, and a long block is written from where it
// was made, without a copy.
TEST(BackgroundOutput, PassesBlocksOnWholeInTheirOrder) {
    TRecordingBuffer buffer;
    std::ostream out(&buffer);
    std::string expected;
    std::vector<const char*> longBlocks;
    {
        TBackgroundOutput background(out);
        std::ostream stream(&background);
        std::string block;
        for (int i = 0; i < 30; ++i) {
            const std::size_t size = i % 3 == 0 ? 10 : i % 3 == 1 ? 100'000 + i : 3'000'000;
            block.assign(size, char('a' + i % 26));
            expected += block;
            if (size >= 100'000) longBlocks.push_back(block.data());
            block = background.Pass(std::move(block));
            EXPECT_TRUE(block.empty());
            stream << i;
            expected += std::to_string(i);
        }
        background.Finish();
    }
    EXPECT_EQ(buffer.text, expected);
    for (const char* data : longBlocks)
        EXPECT_NE(std::find(buffer.writes.begin(), buffer.writes.end(), data), buffer.writes.end());
}

// A stream buffer that takes nothing.
class TFullBuffer : public std::streambuf {
  protected:
    std::streamsize xsputn(const char*, std::streamsize) override { return 0; }
    int_type overflow(int_type) override { return traits_type::eof(); }
};

// A write of passed blocks that fails shows in the stream's state, or comes
// out of Finish as the exception the stream raised.
TEST(BackgroundOutput, ReportsAFailedWriteOfPassedBlocks) {
    for (const bool raises : {false, true}) {
        SCOPED_TRACE(raises);
        TFullBuffer full;
        std::ostream out(&full);
        if (raises) out.exceptions(std::ios::badbit);
        TBackgroundOutput background(out);
        for (int i = 0; i < 10; ++i) background.Pass(std::string(1'000'000, 'x'));
        if (raises)
            EXPECT_THROW(background.Finish(), std::ios_base::failure);
        else
            EXPECT_NO_THROW(background.Finish());
        EXPECT_TRUE(out.bad());
    }
}

}  // namespace
}  // namespace qv
