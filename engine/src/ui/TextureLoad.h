// Pictures for widgets through the texture cache: an empty name is no picture, a file that does not load is
// logged by the cache and gives none.
#pragma once

#include <string>

namespace engine {

class Texture2D;

namespace ui {

// Puts the texture of `path` into `slot` (retained; the old one released); true when a picture is there now.
bool loadPicture(Texture2D*& slot, const std::string& path);

} // namespace ui
} // namespace engine
