#pragma once

// Every cap on what a spreadsheet file may make the program do, in one place.
// A file beyond a cap is refused with a message before the memory or the time
// is spent; nothing is read partly.

#include <cstddef>
#include <cstdint>

namespace qv {

constexpr std::uint64_t kMebibyte = std::uint64_t{1} << 20;

// The zip container of ".xlsx" and ".ods" files, checked from its central
// directory before any library reads the file. The libraries unpack each
// part whole into memory, sized by the part's declared size.
constexpr std::size_t kMaxZipMembers = 10'000;
constexpr std::uint64_t kMaxZipMemberBytes = 256 * kMebibyte;  // one part, unpacked
constexpr std::uint64_t kMaxZipTotalBytes = 1024 * kMebibyte;  // all parts, unpacked
// Deflate cannot pack more than 1032 bytes into one; a part that claims
// more is damaged.
constexpr std::uint64_t kMaxDeflateRatio = 1032;

// One sheet: its used range may span at most so many rows and columns (the
// largest any spreadsheet program writes) and hold at most kMaxSheetCells
// cells, empty ones inside the range included. One stray cell far down a
// sheet would otherwise pad millions of empty texts.
constexpr long long kMaxSheetRows = 1LL << 24;
constexpr long long kMaxSheetColumns = 1LL << 14;
constexpr std::size_t kMaxSheetCells = 10'000'000;

// The child process that reads a spreadsheet (sheet_child_reader.h). Its
// address space may grow by kSheetChildMemoryBase plus
// kSheetChildMemoryPerFileByte for every byte of the file, at most by
// kSheetChildMemoryMax. Its processor time is kSheetChildSecondsBase plus
// kSheetChildSecondsPerMebibyte for every started MiB of the file, at most
// kSheetChildSecondsMax; each answer it gives (the sheet list, one sheet)
// must come within kSheetChildWallFactor times that on the wall clock, which
// leaves room for a busy machine and ends a child that waits for nothing.
constexpr std::uint64_t kSheetChildMemoryBase = 1024 * kMebibyte;
constexpr std::uint64_t kSheetChildMemoryPerFileByte = 32;
constexpr std::uint64_t kSheetChildMemoryMax = 8192 * kMebibyte;
constexpr unsigned kSheetChildSecondsBase = 10;
constexpr unsigned kSheetChildSecondsPerMebibyte = 2;
constexpr unsigned kSheetChildSecondsMax = 600;
constexpr unsigned kSheetChildWallFactor = 3;

// What the parent accepts from the child: the sheet list and one sheet's
// texts (kMaxSheetReplyBytes in all), a sheet name or a message of at most
// kMaxSheetNameBytes, at most kMaxSheetCount sheets. More is taken for
// garbage and the file for damaged.
constexpr std::uint64_t kMaxSheetReplyBytes = 512 * kMebibyte;
constexpr std::size_t kMaxSheetNameBytes = 64 * 1024;
constexpr std::size_t kMaxSheetCount = 65'536;

}  // namespace qv
