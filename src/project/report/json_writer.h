#pragma once

// JSON text written value by value, pretty-printed with two spaces per level
// exactly as the library's dump(2) lays out the same values, so that a long
// document never exists as a tree: numbers go straight from doubles to text
// in their shortest form that reads back to the same double, strings that
// need escaping or checking (anything outside printable ASCII) and whole
// small values go through the library's serializer.

#include <cstddef>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "project/report/held_blocks.h"
#include "project/report/text_block_sink.h"

namespace qv {

// Room FormatJsonNumber needs: a sign, 17 digits, "0.000" or "e-308" (it
// writes all 17 digits even when fewer are kept).
inline constexpr std::size_t kJsonNumberSize = 32;
// The longest text it leaves: "-2.2250738585072014e-308".
inline constexpr std::size_t kLongestJsonNumber = 24;

// Writes x as the library writes a double, with the shortest digits that
// read back to x: "1.0", "0.1", "-0.0", "123.456", fixed point while the
// decimal point falls within 3 places before the first digit and 15 after it
// ("0.0001", "100000000000000.0"), otherwise "1e-05", "1.5e+300" (at least
// two exponent digits); NaN and infinities as "null". Returns the end.
char* FormatJsonNumber(char* first, double x);

class TJsonWriter {
  public:
    // `level`: the depth the first value starts at (its members are indented
    // by 2 * (level + 1) spaces), so that a part of a document can be
    // written on its own and put in its place with Formatted or Items. The
    // text is kept (Text, Take).
    explicit TJsonWriter(int level = 0);
    // The text goes on to `sink` in blocks of about 64 KB, and at Flush;
    // the items of a long array made apart go as they are (Items).
    explicit TJsonWriter(TTextBlockSink& sink, int level = 0);
    ~TJsonWriter();
    TJsonWriter(const TJsonWriter&) = delete;
    TJsonWriter& operator=(const TJsonWriter&) = delete;

    void BeginObject();
    void EndObject();
    void BeginArray();
    void EndArray();
    // Opens an array whose "[" another writer writes: what follows are items
    // made apart, for that writer's Items.
    void BeginItems();
    // An object's next member name; its value follows.
    void Key(std::string_view key);

    void Number(double x);
    // Items of the open array, each as Number writes it, made in one go;
    // with `deeper`, a writer whose open array is deeper down, the same
    // items go there too, each number made into text once.
    void Numbers(std::span<const double> numbers, TJsonWriter* deeper = nullptr);
    void Integer(long long x);
    void String(std::string_view text);
    void Null();
    void Bool(bool value);
    // A value made by the library, laid out at this depth.
    void Value(const nlohmann::json& value);
    // A value written on its own by a writer of level `level` (its text),
    // moved to this depth: every line after the first is indented by the
    // difference (none when the value was written at this depth).
    void Formatted(std::string_view text, int level = 0);
    // A value written on its own by a writer of this depth whose sink was
    // `held` (and flushed): its blocks are passed on as they are.
    void Formatted(THeldBlocks& held);
    // Items of the open array written apart by `block`, a writer of the
    // array's level that began with BeginItems, so that the items of a long
    // array can be made in blocks side by side. The block's text is taken
    // (passed on to the sink as it is, when long) and the block starts again
    // with nothing written, keeping room to write in.
    void Items(TJsonWriter& block);

    // The depth the next value starts at.
    int Depth() const { return fLevel + static_cast<int>(fFrames.size()); }

    // The text written since the last Take or Flush (the part not yet
    // passed on, with a sink).
    const std::string& Text() const { return fText; }
    std::string Take();
    // Starts again at the same level with nothing written, keeping the memory.
    void Clear();
    // Passes the text on to the sink.
    void Flush();

  private:
    class TItemRun;
    struct TFrame {
        bool object;
        bool empty;
    };
    void BeforeValue();
    void BeforeMember();
    void NewLine(int depth);
    void End(char close);
    void Quoted(std::string_view text);
    void Dump(const nlohmann::json& value);  // the library's text at this depth
    void FlushSome();                        // a block, when there is one
    void Append(std::string_view text);      // block by block, with a sink
    // The text with `indent` spaces after every line break.
    void Indented(std::string_view text, std::size_t indent);

    TTextBlockSink* fSink = nullptr;
    int fLevel;
    std::vector<TFrame> fFrames;
    std::string fText;
    std::unique_ptr<nlohmann::detail::serializer<nlohmann::json>> fSerializer;
};

}  // namespace qv
