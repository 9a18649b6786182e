#pragma once
// Numbers stored least significant byte first, as in a BMP file's headers.
#include <cstdint>

namespace platform::detail {

inline std::uint32_t u32(const unsigned char* p) {
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 |
           std::uint32_t(p[3]) << 24;
}
inline std::int32_t i32(const unsigned char* p) { return static_cast<std::int32_t>(u32(p)); }
inline unsigned u16(const unsigned char* p) { return unsigned(p[0]) | unsigned(p[1]) << 8; }

}  // namespace platform::detail
