#pragma once

// The parts of a zip archive (".xlsx", ".ods") as its central directory lists
// them, read by our own small reader with every offset and length checked
// against the file, so that a damaged or hostile archive is refused before
// a library trusts its declared sizes (see sheet_limits.h for the caps).

#include <cstdint>
#include <string>
#include <vector>

namespace qv {

struct TZipMember {
    std::string name;
    std::uint16_t method = 0;  // 0 stored, 8 deflated
    std::uint32_t crc = 0;
    std::uint64_t compressedSize = 0;
    std::uint64_t uncompressedSize = 0;
    std::uint64_t dataOffset = 0;  // where the packed bytes start in the file
};

enum class TZipCheck {
    Fine,
    Damaged,         // no directory, or a part lies outside the file or cannot unpack to its size
    TooManyMembers,  // more than kMaxZipMembers parts
    MemberTooLarge,  // one part unpacks to more than kMaxZipMemberBytes
    TooLargeInAll,   // the parts unpack to more than kMaxZipTotalBytes
};

// The directory of the archive at `path`, read the way the spreadsheet
// library reads it: the last end record within the file's last 64 KiB, then
// the directory records from its offset for as long as they follow. Stops at
// the first part that breaks a cap or the file's bounds, and says which;
// `members` then holds the parts before it.
TZipCheck ReadZipDirectory(const std::string& path, std::vector<TZipMember>& members);

// ReadZipDirectory without the list.
TZipCheck CheckZipArchive(const std::string& path);

}  // namespace qv
