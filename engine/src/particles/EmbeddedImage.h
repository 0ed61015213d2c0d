// The embedded image of a particle list (textureImageData): base64 text of the image file's bytes, usually
// gzip- or zlib-compressed, sometimes not compressed at all.
#pragma once

#include <string>
#include <vector>

namespace engine {

// The image file's bytes. Whitespace in the text is ignored. False, with `error` saying why, on text that is
// not base64 or data that does not inflate.
bool decodeEmbeddedImage(const std::string& base64, std::vector<unsigned char>& bytes, std::string& error);

} // namespace engine
