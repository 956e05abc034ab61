#pragma once

// Little-endian whole numbers read from bytes, as binary file formats (zip,
// compound files, BIFF records) store them. The caller checks the bounds.

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace qv {

inline std::uint16_t U16(const unsigned char* p) {
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

inline std::uint32_t U32(const unsigned char* p) {
    return static_cast<std::uint32_t>(U16(p)) | (static_cast<std::uint32_t>(U16(p + 2)) << 16);
}

inline std::uint16_t U16(std::string_view data, std::size_t at) {
    return U16(reinterpret_cast<const unsigned char*>(data.data()) + at);
}

inline std::uint32_t U32(std::string_view data, std::size_t at) {
    return U32(reinterpret_cast<const unsigned char*>(data.data()) + at);
}

}  // namespace qv
