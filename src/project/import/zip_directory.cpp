/*
 * Lists the parts of a zip archive by walking its central directory, checking every offset and
 * length against the file before using it. TFileBytes refuses any byte range that is not wholly
 * inside the file. FindDirectory takes the directory's start from the last end record in the
 * file's tail. ReadMember reads one directory record and the local header it points at, then moves
 * the offset to the next record. ReadZipDirectory chains these until the records stop or one
 * breaks a bound or a cap, and CheckZipArchive keeps only its verdict.
 */
#include "project/import/zip_directory.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <string_view>

#include "base/little_endian.h"
#include "project/import/sheet_limits.h"

namespace qv {
namespace {

constexpr std::uint32_t kEndSignature = 0x06054B50;
constexpr std::uint32_t kDirectorySignature = 0x02014B50;
constexpr std::size_t kEndSize = 22;
constexpr std::size_t kDirectoryRecordSize = 46;
constexpr std::size_t kLocalHeaderSize = 30;
constexpr std::size_t kMaxCommentSize = 0xFFFF;

// Reads byte ranges of one file; a range that does not lie wholly inside the
// file is refused, not shortened.
class TFileBytes {
  public:
    // A file that cannot be opened keeps size 0, so every nonempty Read on it is refused.
    explicit TFileBytes(const std::string& path) : fIn(path, std::ios::binary) {
        if (!fIn) return;
        fIn.seekg(0, std::ios::end);
        const std::streamoff end = fIn.tellg();
        fSize = end > 0 ? static_cast<std::uint64_t>(end) : 0;
    }

    std::uint64_t Size() const { return fSize; }
    bool Contains(std::uint64_t offset, std::uint64_t size) const {
        // Written as a subtraction so that a large offset plus size cannot wrap around and pass
        // the check.
        return offset <= fSize && size <= fSize - offset;
    }
    bool Read(std::uint64_t offset, std::size_t size, unsigned char* out) {
        if (!Contains(offset, size)) return false;
        // An earlier read that hit the end leaves the stream's fail flags set, and seekg would
        // fail until they are cleared.
        fIn.clear();
        fIn.seekg(static_cast<std::streamoff>(offset));
        return static_cast<bool>(
            fIn.read(reinterpret_cast<char*>(out), static_cast<std::streamsize>(size)));
    }

  private:
    std::ifstream fIn;
    std::uint64_t fSize = 0;
};

// The offset of the directory, from the last end record in the file's tail.
bool FindDirectory(TFileBytes& file, std::uint64_t& offset) {
    // The end record is 22 bytes and may be followed by a comment of up to 0xFFFF bytes, so it
    // must start within this tail. A file shorter than that is read whole.
    const std::uint64_t tailSize = std::min<std::uint64_t>(file.Size(), kEndSize + kMaxCommentSize);
    std::vector<unsigned char> tail(static_cast<std::size_t>(tailSize));
    if (tailSize < kEndSize || !file.Read(file.Size() - tailSize, tail.size(), tail.data()))
        return false;
    const unsigned char* bytes = tail.data();
    // Scans backwards from the last position that can hold a 4-byte signature, so the last end
    // record in the file is the one used; for a 100-byte tail the first position tried is 96.
    for (std::size_t at = tail.size() - 4 + 1; at-- > 0;) {
        if (U32(bytes + at) != kEndSignature) continue;
        // A signature too near the end to hold a whole end record means the tail is cut short, so
        // the search stops rather than looking further back.
        if (at + kEndSize > tail.size()) return false;
        offset = U32(bytes + at + 16);
        return true;
    }
    return false;
}

// One directory record at `offset`: the part it lists and where the next
// record starts.
TZipCheck ReadMember(TFileBytes& file, std::uint64_t& offset, TZipMember& member) {
    std::array<unsigned char, kDirectoryRecordSize> record{};
    if (!file.Read(offset, record.size(), record.data())) return TZipCheck::Damaged;
    const std::uint16_t nameLength = U16(&record[28]);
    const std::uint16_t extraLength = U16(&record[30]);
    const std::uint16_t commentLength = U16(&record[32]);
    member.method = U16(&record[10]);
    member.crc = U32(&record[16]);
    member.compressedSize = U32(&record[20]);
    member.uncompressedSize = U32(&record[24]);
    const std::uint64_t localHeader = U32(&record[42]);

    member.name.assign(nameLength, '\0');
    if (!file.Read(offset + record.size(), nameLength,
                   reinterpret_cast<unsigned char*>(member.name.data())))
        return TZipCheck::Damaged;
    // Skips the record's variable-length name, extra field and comment so that the offset lands on
    // the next directory record.
    offset += record.size() + nameLength + extraLength + commentLength;

    std::array<unsigned char, kLocalHeaderSize> local{};
    if (!file.Read(localHeader, local.size(), local.data())) return TZipCheck::Damaged;
    // The data follows the local header's own name and extra field, whose lengths are read from
    // the local header itself and not taken from the directory record.
    member.dataOffset = localHeader + local.size() + U16(&local[26]) + U16(&local[28]);
    if (!file.Contains(member.dataOffset, member.compressedSize)) return TZipCheck::Damaged;
    // A deflated part that claims to unpack to more than kMaxDeflateRatio times its packed size is
    // treated as damaged, before the per-part size cap is checked.
    if (member.method == 8 && member.uncompressedSize > member.compressedSize * kMaxDeflateRatio)
        return TZipCheck::Damaged;
    if (std::max(member.compressedSize, member.uncompressedSize) > kMaxZipMemberBytes)
        return TZipCheck::MemberTooLarge;
    return TZipCheck::Fine;
}

}  // namespace

TZipCheck ReadZipDirectory(const std::string& path, std::vector<TZipMember>& members) {
    members.clear();
    TFileBytes file(path);
    std::uint64_t offset = 0;
    if (!FindDirectory(file, offset)) return TZipCheck::Damaged;
    std::uint64_t total = 0;
    std::array<unsigned char, 4> signature{};
    while (file.Read(offset, signature.size(), signature.data()) &&
           U32(signature.data()) == kDirectorySignature) {
        // The count cap is checked before each new record is read, so a directory listing exactly
        // kMaxZipMembers parts still passes.
        if (members.size() == kMaxZipMembers) return TZipCheck::TooManyMembers;
        TZipMember member;
        const TZipCheck check = ReadMember(file, offset, member);
        if (check != TZipCheck::Fine) return check;
        // Each part counts at the larger of its two sizes, matching the per-part check in
        // ReadMember.
        total += std::max(member.compressedSize, member.uncompressedSize);
        if (total > kMaxZipTotalBytes) return TZipCheck::TooLargeInAll;
        members.push_back(std::move(member));
    }
    // The loop ends quietly at the first unreadable bytes or foreign signature; an archive with no
    // directory records at all is refused.
    return members.empty() ? TZipCheck::Damaged : TZipCheck::Fine;
}

TZipCheck CheckZipArchive(const std::string& path) {
    std::vector<TZipMember> members;
    return ReadZipDirectory(path, members);
}

}  // namespace qv
