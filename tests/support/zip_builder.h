#pragma once

// Builds small zip archives for tests: parts stored as given (or copied packed
// from another archive), with declared sizes that may lie.

#include <cstdint>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "project/import/zip_directory.h"

namespace qv::test {

struct TZipPart {
    std::string name;
    std::string data;          // the bytes as they lie in the archive
    std::uint16_t method = 0;  // 0 stored (crc and size computed), 8 deflated (copied)
    std::uint32_t crc = 0;
    std::uint64_t uncompressedSize = 0;
    // Sizes written into both headers instead of the true ones.
    std::optional<std::uint32_t> declaredCompressed, declaredUncompressed;
};

inline std::uint32_t Crc32(const std::string& data) {
    std::uint32_t crc = 0xFFFFFFFF;
    for (unsigned char byte : data) {
        crc ^= byte;
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320 & (0 - (crc & 1)));
    }
    return ~crc;
}

inline std::string BuildZip(const std::vector<TZipPart>& parts) {
    const auto u16 = [](std::string& s, unsigned v) {
        s += static_cast<char>(v & 0xFF);
        s += static_cast<char>((v >> 8) & 0xFF);
    };
    const auto u32 = [&](std::string& s, std::uint32_t v) {
        u16(s, v & 0xFFFF);
        u16(s, v >> 16);
    };
    std::string archive, directory;
    for (const TZipPart& part : parts) {
        const bool stored = part.method == 0;
        const std::uint32_t crc = stored ? Crc32(part.data) : part.crc;
        const auto compressed =
            part.declaredCompressed.value_or(static_cast<std::uint32_t>(part.data.size()));
        const auto uncompressed = part.declaredUncompressed.value_or(
            static_cast<std::uint32_t>(stored ? part.data.size() : part.uncompressedSize));
        const auto offset = static_cast<std::uint32_t>(archive.size());
        const auto common = [&](std::string& s) {
            u16(s, 20);  // version needed
            u16(s, 0);   // flags
            u16(s, part.method);
            u16(s, 0);  // time
            u16(s, 0);  // date
            u32(s, crc);
            u32(s, compressed);
            u32(s, uncompressed);
            u16(s, static_cast<unsigned>(part.name.size()));
            u16(s, 0);  // extra field
        };
        u32(archive, 0x04034B50);
        common(archive);
        archive += part.name + part.data;

        u32(directory, 0x02014B50);
        u16(directory, 20);  // made by
        common(directory);
        u16(directory, 0);  // comment
        u16(directory, 0);  // disk
        u16(directory, 0);  // internal attributes
        u32(directory, 0);  // external attributes
        u32(directory, offset);
        directory += part.name;
    }
    const auto directoryOffset = static_cast<std::uint32_t>(archive.size());
    archive += directory;
    u32(archive, 0x06054B50);
    u16(archive, 0);
    u16(archive, 0);
    u16(archive, static_cast<unsigned>(parts.size()));
    u16(archive, static_cast<unsigned>(parts.size()));
    u32(archive, static_cast<std::uint32_t>(directory.size()));
    u32(archive, directoryOffset);
    u16(archive, 0);
    return archive;
}

// The parts of the archive at `path`, packed as they are there.
inline std::vector<TZipPart> ZipParts(const std::string& path) {
    std::vector<TZipMember> members;
    std::vector<TZipPart> parts;
    if (ReadZipDirectory(path, members) != TZipCheck::Fine) return parts;
    std::ifstream in(path, std::ios::binary);
    const std::string file{std::istreambuf_iterator<char>(in), {}};
    for (const TZipMember& m : members)
        parts.push_back({m.name, file.substr(m.dataOffset, m.compressedSize), m.method, m.crc,
                         m.uncompressedSize, std::nullopt, std::nullopt});
    return parts;
}

// The archive at `path` with the part `name` replaced by `text`, stored.
inline std::string RezipWith(const std::string& path, const std::string& name,
                             const std::string& text) {
    std::vector<TZipPart> parts = ZipParts(path);
    for (TZipPart& part : parts) {
        if (part.name != name) continue;
        part = TZipPart();
        part.name = name;
        part.data = text;
    }
    return BuildZip(parts);
}

}  // namespace qv::test
