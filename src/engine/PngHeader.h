#pragma once
// Reads a downloaded picture's PNG header into a texture record (name, width, height): the
// renderer stand-in keeps no pixels, so the header is all a picture needs to be drawn.
#include <string>

#include "engine/Render.h"

namespace eng {

// Null when the bytes do not start with the PNG signature and a whole IHDR chunk header.
TexturePtr DecodePngHeader(const std::string& name, const std::string& bytes);

}  // namespace eng
