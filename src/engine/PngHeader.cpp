/*
 * Validates the first 24 bytes of a PNG and copies its two sizes into a new texture record.
 */
#include "engine/PngHeader.h"

#include <cstdint>
#include <memory>

namespace eng {

TexturePtr DecodePngHeader(const std::string& name, const std::string& bytes) {
    static constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // The 8-byte signature, 4-byte length, 4-byte type and two 4-byte sizes make 24, which keeps
    // the fixed offsets below in range.
    if (bytes.size() < 24) return nullptr;
    for (int i = 0; i < 8; ++i)
        if (static_cast<unsigned char>(bytes[size_t(i)]) != kSignature[i]) return nullptr;
    if (bytes.compare(12, 4, "IHDR") != 0) return nullptr;
    // Going through uint8_t stops bytes from 0x80 up sign-extending.
    auto be32 = [&bytes](size_t at) {
        return (uint32_t(uint8_t(bytes[at])) << 24) | (uint32_t(uint8_t(bytes[at + 1])) << 16) |
               (uint32_t(uint8_t(bytes[at + 2])) << 8) | uint32_t(uint8_t(bytes[at + 3]));
    };
    auto texture = std::make_shared<Texture>();
    texture->name = name;
    texture->width = int(be32(16));
    texture->height = int(be32(20));
    return texture;
}

}  // namespace eng
