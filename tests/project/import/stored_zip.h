#pragma once

// Builds zip archives whose members are stored without compression, for
// tests that need a package with parts of their own.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace qv::test {

inline std::uint32_t Crc32(const std::string& data) {
    std::uint32_t crc = 0xFFFFFFFF;
    for (const char c : data) {
        crc ^= static_cast<unsigned char>(c);
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320 & (0 - (crc & 1)));
    }
    return ~crc;
}

// The archive of `members` (name, bytes) in the given order.
inline std::string BuildStoredZip(const std::vector<std::pair<std::string, std::string>>& members) {
    const auto u16 = [](std::uint32_t v) {
        return std::string{static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF)};
    };
    const auto u32 = [&](std::uint32_t v) { return u16(v & 0xFFFF) + u16(v >> 16); };
    std::string archive, directory;
    for (const auto& [name, data] : members) {
        const auto size = static_cast<std::uint32_t>(data.size());
        // version 2.0, no flags, stored, 1980-01-01 00:00, CRC, sizes, name length
        const std::string common = u16(20) + u16(0) + u16(0) + u16(0) + u16(0x21) +
                                   u32(Crc32(data)) + u32(size) + u32(size) +
                                   u16(static_cast<std::uint32_t>(name.size()));
        const auto offset = static_cast<std::uint32_t>(archive.size());
        archive += u32(0x04034B50) + common + u16(0) + name + data;
        directory += u32(0x02014B50) + u16(20) + common + u16(0) + u16(0) + u16(0) + u16(0) +
                     u32(0) + u32(offset) + name;
    }
    const auto count = static_cast<std::uint32_t>(members.size());
    return archive + directory + u32(0x06054B50) + u16(0) + u16(0) + u16(count) + u16(count) +
           u32(static_cast<std::uint32_t>(directory.size())) +
           u32(static_cast<std::uint32_t>(archive.size())) + u16(0);
}

}  // namespace qv::test
