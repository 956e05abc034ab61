/*
 * Reads one stream out of an in-memory compound document. Load checks the header and gathers the
 * allocation table from the header's sector list and its chained continuation sectors, then reads
 * the directory and the mini allocation table; ReadStream relies on what it loaded. ReadStream
 * walks the root's children through their sibling links and reads the first stream whose name
 * matches, from regular sectors or, below the cutoff size, from 64-byte pieces of the mini stream,
 * loaded once on first need. Each sector index is checked against the file and its table, and a
 * sector met twice in a chain refuses the file.
 */
#include "project/import/compound_file.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "base/little_endian.h"

namespace qv {
namespace {

constexpr std::uint32_t kEndOfChain = 0xFFFFFFFE;
// Marks an unused sector; as the mini table's start it means there is no mini table.
constexpr std::uint32_t kFreeSector = 0xFFFFFFFF;
constexpr std::uint32_t kNoStream = 0xFFFFFFFF;
constexpr std::size_t kEntrySize = 128;

class TCompoundFile {
  public:
    explicit TCompoundFile(std::string_view file) : fFile(file) {}

    bool Load() {
        static constexpr std::string_view kSignature("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
        // The header fills the first 512 bytes, so a shorter file holds none.
        if (fFile.size() < 512 || fFile.substr(0, 8) != kSignature) return false;
        if (U16(fFile, 0x1C) != 0xFFFE) return false;
        const unsigned shift = U16(fFile, 0x1E);
        // The size is a power of two: 9 gives 512-byte sectors, 12 gives 4096.
        if (shift != 9 && shift != 12) return false;
        fSectorSize = std::size_t{1} << shift;
        // Mini sectors must be 2^6 = 64 bytes, the size Read steps by.
        if (U16(fFile, 0x20) != 6) return false;
        fCutoff = U32(fFile, 0x38);

        // The allocation table, from the sector list in the header and its
        // continuation sectors.
        const std::uint32_t fatCount = U32(fFile, 0x2C);
        std::vector<std::uint32_t> fatSectors;
        // The header lists at most 109 allocation-table sectors, from offset 0x4C.
        for (std::size_t i = 0; i < 109 && fatSectors.size() < fatCount; ++i)
            fatSectors.push_back(U32(fFile, 0x4C + 4 * i));
        std::uint32_t difat = U32(fFile, 0x44);
        // A continuation sector ends with the next one's number, so 512-byte sectors list 127
        // table sectors each.
        const std::size_t perDifat = fSectorSize / 4 - 1;
        for (std::size_t guard = 0; fatSectors.size() < fatCount; ++guard) {
            std::string_view sector;
            // More rounds than the file has sectors can only come from a loop.
            if (guard > SectorCount() || !Sector(difat, sector)) return false;
            for (std::size_t i = 0; i < perDifat && fatSectors.size() < fatCount; ++i)
                fatSectors.push_back(U32(sector, 4 * i));
            difat = U32(sector, 4 * perDifat);
        }
        for (const std::uint32_t s : fatSectors) {
            std::string_view sector;
            if (!Sector(s, sector)) return false;
            // Each table entry names the sector after it in its chain.
            for (std::size_t i = 0; i < fSectorSize / 4; ++i) fFat.push_back(U32(sector, 4 * i));
        }

        if (!ReadChain(U32(fFile, 0x30), fFat, fDirectory)) return false;
        // Entry 0, the root, must exist: ReadStream and Read read it.
        if (fDirectory.size() < kEntrySize) return false;
        std::string miniFat;
        const std::uint32_t miniFatStart = U32(fFile, 0x3C);
        if (miniFatStart != kEndOfChain && miniFatStart != kFreeSector) {
            if (!ReadChain(miniFatStart, fFat, miniFat)) return false;
            for (std::size_t i = 0; i + 4 <= miniFat.size(); i += 4)
                fMiniFat.push_back(U32(miniFat, i));
        }
        return true;
    }

    bool ReadStream(std::string_view name, std::string& stream) {
        const std::size_t entryCount = fDirectory.size() / kEntrySize;
        // The root storage's children form a binary tree through their left
        // and right sibling links.
        std::vector<std::uint32_t> pending{Entry(0).child};
        // seen stops a loop of sibling links from repeating.
        std::vector<bool> seen(entryCount, false);
        while (!pending.empty()) {
            const std::uint32_t id = pending.back();
            pending.pop_back();
            if (id == kNoStream || id >= entryCount || seen[id]) continue;
            seen[id] = true;
            const TEntry entry = Entry(id);
            pending.push_back(entry.left);
            pending.push_back(entry.right);
            // Type 2 is a stream; child links of the entries met are not followed, so only the
            // root's own children are searched.
            if (entry.type == 2 && SameName(entry.name, name)) return Read(entry, stream);
        }
        return false;
    }

  private:
    struct TEntry {
        std::string name;  // ASCII letters of the UTF-16 name; others as '?'
        std::uint8_t type = 0;
        std::uint32_t left = kNoStream, right = kNoStream, child = kNoStream;
        std::uint32_t start = kEndOfChain;
        std::uint64_t size = 0;
    };

    TEntry Entry(std::size_t id) const {
        const std::string_view raw =
            std::string_view(fDirectory).substr(id * kEntrySize, kEntrySize);
        TEntry entry;
        // The stored byte length, capped at the 64-byte field, bounds the name; a zero character
        // ends it sooner.
        const std::size_t nameBytes = std::min<std::size_t>(U16(raw, 0x40), 64);
        for (std::size_t i = 0; i + 1 < nameBytes; i += 2) {
            const std::uint16_t c = U16(raw, i);
            if (c == 0) break;
            entry.name += c < 0x80 ? static_cast<char>(c) : '?';
        }
        entry.type = static_cast<std::uint8_t>(raw[0x42]);
        entry.left = U32(raw, 0x44);
        entry.right = U32(raw, 0x48);
        entry.child = U32(raw, 0x4C);
        entry.start = U32(raw, 0x74);
        entry.size = U32(raw, 0x78);
        // The high half of the size is only meaningful with 4096-byte sectors.
        if (fSectorSize == 4096) entry.size |= static_cast<std::uint64_t>(U32(raw, 0x7C)) << 32;
        return entry;
    }

    static bool SameName(std::string_view a, std::string_view b) {
        if (a.size() != b.size()) return false;
        for (std::size_t i = 0; i < a.size(); ++i)
            if ((a[i] | 0x20) != (b[i] | 0x20)) return false;
        return true;
    }

    std::size_t SectorCount() const { return fFile.size() / fSectorSize; }

    bool Sector(std::uint32_t id, std::string_view& sector) const {
        // Sector 0 starts right after one sector's worth of header: with 512-byte sectors, sector
        // 3 starts at byte 2048.
        const std::uint64_t offset = (static_cast<std::uint64_t>(id) + 1) * fSectorSize;
        if (id >= 0xFFFFFFFA || offset + fSectorSize > fFile.size()) return false;
        sector = fFile.substr(static_cast<std::size_t>(offset), fSectorSize);
        return true;
    }

    // The sectors of a chain in order; a sector met twice means a loop.
    bool ReadChain(std::uint32_t start, const std::vector<std::uint32_t>& table,
                   std::string& out) const {
        out.clear();
        std::vector<bool> seen(table.size(), false);
        // table[id] is read only after the body has checked id against the table.
        for (std::uint32_t id = start; id != kEndOfChain; id = table[id]) {
            std::string_view sector;
            if (id >= table.size() || seen[id] || !Sector(id, sector)) return false;
            seen[id] = true;
            out.append(sector);
        }
        return true;
    }

    bool Read(const TEntry& entry, std::string& stream) {
        if (entry.size >= fCutoff) {
            // The chain covers whole sectors: a 5000-byte stream in 512-byte sectors takes ten,
            // 5120 bytes, cut to 5000.
            if (!ReadChain(entry.start, fFat, stream) || stream.size() < entry.size) return false;
            stream.resize(static_cast<std::size_t>(entry.size));
            return true;
        }
        // A small stream lives in the mini stream, the root entry's data.
        if (fMiniStream.empty()) {
            const TEntry root = Entry(0);
            if (!ReadChain(root.start, fFat, fMiniStream) || fMiniStream.size() < root.size)
                return false;
            fMiniStream.resize(static_cast<std::size_t>(root.size));
        }
        stream.clear();
        std::vector<bool> seen(fMiniFat.size(), false);
        // The size ends the loop, not a chain end: a 100-byte stream takes two mini sectors, 128
        // bytes, cut to 100; an empty one reads none.
        for (std::uint32_t id = entry.start; stream.size() < entry.size; id = fMiniFat[id]) {
            const std::uint64_t offset = static_cast<std::uint64_t>(id) * 64;
            if (id >= fMiniFat.size() || seen[id] || offset + 64 > fMiniStream.size()) return false;
            seen[id] = true;
            stream.append(fMiniStream, static_cast<std::size_t>(offset), 64);
        }
        stream.resize(static_cast<std::size_t>(entry.size));
        return true;
    }

    std::string_view fFile;
    std::size_t fSectorSize = 512;
    std::uint32_t fCutoff = 4096;
    std::vector<std::uint32_t> fFat, fMiniFat;
    std::string fDirectory, fMiniStream;
};

}  // namespace

bool ReadCompoundStream(std::string_view file, std::string_view name, std::string& stream) {
    TCompoundFile compound(file);
    std::string result;
    if (!compound.Load() || !compound.ReadStream(name, result)) return false;
    // stream changes only on success.
    stream = std::move(result);
    return true;
}

}  // namespace qv
