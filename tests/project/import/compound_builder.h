/*
 * Builds a small version 3 compound document in memory. Sector 0 holds the single allocation table
 * and the next sector the directory. After them come either the stream's own sectors or a mini FAT
 * sector plus the mini stream. The chain lambda appends sectors and links them in `fat`. The
 * directory is filled after its sector is reserved and stored before the FAT and header, and the
 * header points at the FAT, the directory and the mini FAT.
 */
#pragma once

// Builds small compound documents for tests.

#include <cstdint>
#include <string>
#include <vector>

namespace qv::test {

// The compound document markers for end of chain, free sector, and a sector that holds the
// allocation table.
inline constexpr std::uint32_t kEnd = 0xFFFFFFFE, kFree = 0xFFFFFFFF, kFatSector = 0xFFFFFFFD;

inline void Put16(std::string& s, std::size_t at, std::uint16_t v) {
    // Writes in place, so `s` must already reach at + 1.
    s[at] = static_cast<char>(v & 0xFF);
    s[at + 1] = static_cast<char>(v >> 8);
}
inline void Put32(std::string& s, std::size_t at, std::uint32_t v) {
    Put16(s, at, static_cast<std::uint16_t>(v & 0xFFFF));
    Put16(s, at + 2, static_cast<std::uint16_t>(v >> 16));
}

// A version 3 compound document (512-byte sectors) holding one stream in its
// root storage: in regular sectors from 4096 bytes up, else in the mini
// stream. `loop` points the stream's third sector back to its first, so its
// chain never ends.
inline std::string BuildCompound(const std::string& name, const std::string& data,
                                 bool loop = false) {
    std::vector<std::string> sectors;
    std::vector<std::uint32_t> fat;
    // Cuts `bytes` into `size`-byte pieces, pads each to 512 and links it to the next, so sector
    // n's entry holds n + 1 until the last is set to kEnd. Empty bytes allocate nothing and give
    // kEnd.
    const auto chain = [&](const std::string& bytes, std::size_t size) {
        if (bytes.empty()) return kEnd;
        const auto first = static_cast<std::uint32_t>(sectors.size());
        for (std::size_t at = 0; at < bytes.size(); at += size) {
            std::string sector = bytes.substr(at, size);
            sector.resize(512, '\0');
            sectors.push_back(sector);
            // After the push, sectors.size() is this sector's index plus one, the index of the
            // next piece.
            fat.push_back(static_cast<std::uint32_t>(sectors.size()));
        }
        fat.back() = kEnd;
        return first;
    };
    sectors.emplace_back(512, '\0');  // sector 0: the allocation table
    fat.push_back(kFatSector);

    std::string directory(512, '\0');
    const auto entry = [&](std::size_t id, const std::string& entryName, std::uint8_t type,
                           std::uint32_t child, std::uint32_t start, std::uint32_t size) {
        // Four 128-byte entries fit in the one directory sector.
        const std::size_t at = id * 128;
        // Each byte of the name becomes one UTF-16 unit, so only one-byte names come through as
        // written.
        for (std::size_t i = 0; i < entryName.size(); ++i)
            Put16(directory, at + 2 * i, static_cast<unsigned char>(entryName[i]));
        // The length counts bytes including the terminator: "Workbook" gives 18.
        Put16(directory, at + 0x40, static_cast<std::uint16_t>(2 * entryName.size() + 2));
        directory[at + 0x42] = static_cast<char>(type);
        // Both siblings are free, so entry 1 hangs alone below the root as its child.
        Put32(directory, at + 0x44, kFree);
        Put32(directory, at + 0x48, kFree);
        Put32(directory, at + 0x4C, child);
        Put32(directory, at + 0x74, start);
        Put32(directory, at + 0x78, size);
    };
    for (std::size_t id = 2; id < 4; ++id) {  // unused entries
        Put32(directory, id * 128 + 0x44, kFree);
        Put32(directory, id * 128 + 0x48, kFree);
        Put32(directory, id * 128 + 0x4C, kFree);
    }
    // chain copies the still-empty directory, so this only reserves sector 1. The filled directory
    // is stored further down.
    const std::uint32_t directoryStart = chain(directory, 512);  // filled in below

    std::uint32_t miniFatStart = kEnd;
    const auto size = static_cast<std::uint32_t>(data.size());
    // 4096 is also the mini stream cutoff written into the header, so the reader looks where the
    // data was put.
    if (data.size() >= 4096) {
        const std::uint32_t start = chain(data, 512);
        // The loop needs at least three sectors, and 5000 bytes give ten.
        if (loop) fat[start + 2] = start;
        entry(0, "Root Entry", 5, 1, kEnd, 0);
        entry(1, name, 2, kFree, start, size);
    } else {
        std::string miniStream = data;
        // Padded to whole 64-byte mini sectors, so 300 bytes become 320, or five mini sectors.
        miniStream.resize((data.size() + 63) / 64 * 64, '\0');
        // The 0xFF bytes make every unused mini FAT entry kFree.
        std::string miniFat(512, '\xFF');
        const std::size_t count = miniStream.size() / 64;
        for (std::size_t i = 0; i < count; ++i)
            Put32(miniFat, 4 * i, i + 1 == count ? kEnd : static_cast<std::uint32_t>(i + 1));
        // Entry 2 points back to mini sector 0, so the third mini sector leads to the first.
        if (loop) Put32(miniFat, 8, 0);
        miniFatStart = chain(miniFat, 512);
        // The mini stream sits in regular sectors owned by the root entry, which records its start
        // and padded size.
        const std::uint32_t rootStart = chain(miniStream, 512);
        entry(0, "Root Entry", 5, 1, rootStart, static_cast<std::uint32_t>(miniStream.size()));
        entry(1, name, 2, kFree, 0, size);
    }
    sectors[directoryStart] = directory;
    // One FAT sector holds 128 entries, so the whole file must stay within 128 sectors.
    for (std::size_t i = 0; i < 128; ++i) Put32(sectors[0], 4 * i, i < fat.size() ? fat[i] : kFree);

    std::string header(512, '\0');
    header.replace(0, 8, "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1");
    Put16(header, 0x18, 0x3E);
    Put16(header, 0x1A, 3);
    Put16(header, 0x1C, 0xFFFE);
    // Sector shift 9 gives 512-byte sectors, and mini sector shift 6 gives 64-byte mini sectors.
    Put16(header, 0x1E, 9);
    Put16(header, 0x20, 6);
    // A single FAT sector, which the first DIFAT slot at 0x4C names as sector 0.
    Put32(header, 0x2C, 1);
    Put32(header, 0x30, directoryStart);
    Put32(header, 0x38, 4096);
    Put32(header, 0x3C, miniFatStart);
    // The mini FAT sector count is 1 only when a mini FAT was built.
    Put32(header, 0x40, miniFatStart == kEnd ? 0 : 1);
    Put32(header, 0x44, kEnd);
    for (std::size_t i = 0; i < 109; ++i) Put32(header, 0x4C + 4 * i, i == 0 ? 0 : kFree);
    std::string file = header;
    // Sector n starts at file offset 512 * (n + 1), right after the header.
    for (const std::string& sector : sectors) file += sector;
    return file;
}

}  // namespace qv::test
