#pragma once

// The small binary form in which the child process that reads a spreadsheet
// answers its parent (sheet_child_reader.h), and the parent's checked reading
// of it. The parent trusts no length the child sends beyond the caps of
// sheet_limits.h: a length over a cap, a short or unknown answer is garbage.
//
//   answer  := "QVS1" kind body
//   kind 'L': count, count × text                the sheet names
//   kind 'S': rows, columns, rows × columns × text  one sheet, row by row
//   kind 'E': text                               the reader's message
//   text    := count of bytes, the bytes
//   count   := unsigned LEB128 (7 bits a byte, low first), at most 10 bytes
//
// A request from the parent is one count: the index of the sheet to read.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "project/import/sheet_cells.h"

namespace qv {

// Collects what is written and hands it on to `sink` in blocks; after the
// sink has refused once, nothing more is sent.
class TWireWriter {
  public:
    explicit TWireWriter(std::function<bool(std::string_view)> sink) : fSink(std::move(sink)) {}

    void Byte(std::uint8_t byte);
    void Count(std::uint64_t value);
    void Text(std::string_view text);
    // Sends what is collected. False when the sink refused (now or before).
    bool Flush();

  private:
    void Put(std::string_view bytes);

    std::function<bool(std::string_view)> fSink;
    std::string fBuffer;
    bool fFailed = false;
};

// Reads from `source` (which fills up to the given size and returns how many
// bytes it gave, 0 at the end), taking at most `budget` bytes in all.
class TWireReader {
  public:
    TWireReader(std::function<std::size_t(char*, std::size_t)> source, std::uint64_t budget)
        : fSource(std::move(source)), fBudget(budget) {}

    bool Byte(std::uint8_t& byte);
    bool Count(std::uint64_t& value);
    // A text of at most `maxSize` bytes.
    bool Text(std::string& text, std::uint64_t maxSize);
    // Starts a new budget for the next answer.
    void Renew(std::uint64_t budget) { fBudget = budget; }

  private:
    bool Fill();

    std::function<std::size_t(char*, std::size_t)> fSource;
    std::uint64_t fBudget;
    std::string fBuffer;
    std::size_t fPos = 0;
};

struct TSheetAnswer {
    enum class TKind { List, Sheet, Message };
    TKind kind = TKind::Message;
    std::vector<std::string> names;  // List
    TSheetRows rows;                 // Sheet
    std::string message;             // Message
};

void WriteSheetList(TWireWriter& out, const std::vector<std::string>& names);
void WriteSheetRows(TWireWriter& out, const TSheetRows& rows);
void WriteSheetMessage(TWireWriter& out, std::string_view message);

// One answer; false for garbage: a wrong start, an unknown kind, a length
// over its cap, or an end in the middle.
bool ReadSheetAnswer(TWireReader& in, TSheetAnswer& answer);

}  // namespace qv
