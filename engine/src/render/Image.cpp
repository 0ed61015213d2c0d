/*
 * Holds one pixel buffer with its size and alpha flags, filled from PNG or JPEG bytes or from raw
 * RGBA8888, and encodes it back to a file. Input formats are told apart by their leading bytes,
 * output formats by the file extension. The file loader hands its bytes to the memory loader, and
 * the copying raw loader hands its copy to the one that takes over a vector. A failed load leaves
 * the image empty, not with its earlier pixels.
 */
#include "engine/render/Image.h"

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

#include <algorithm>
#include <cctype>
#include <cstring>

namespace engine {

namespace {
const unsigned char kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
const unsigned char kJpegSignature[3] = {0xFF, 0xD8, 0xFF};

// Returns the extension with its dot, in lower case: "a/B.PNG" gives ".png". A dot before the last
// slash belongs to a directory, so "a.b/c" gives an empty string.
std::string lowerExtension(const std::string& path) {
    size_t slash = path.find_last_of('/');
    size_t dot = path.find_last_of('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return {};
    std::string extension = path.substr(dot);
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension;
}
} // namespace

void Image::reset() {
    _data.clear();
    _width = _height = 0;
    _hasAlpha = false;
    _premultiplied = false;
}

bool Image::initWithImageFile(const std::string& path) {
    std::vector<unsigned char> bytes = FileUtils::getInstance()->getDataFromFile(path);
    if (bytes.empty()) {
        log("Image: cannot read \"%s\"", path.c_str());
        // initWithImageData, which would clear the old pixels, is not reached on this path.
        reset();
        return false;
    }
    if (!initWithImageData(bytes.data(), bytes.size())) {
        log("Image: cannot decode \"%s\"", path.c_str());
        return false;
    }
    return true;
}

bool Image::initWithImageData(const unsigned char* data, size_t dataLen) {
    reset();
    if (!data || dataLen == 0) {
        log("Image: no data to decode");
        return false;
    }
    bool ok = false;
    // The length is tested first, so that the comparison does not read past the end of short data.
    if (dataLen >= sizeof kPngSignature && std::memcmp(data, kPngSignature, sizeof kPngSignature) == 0) {
        ok = decodePng(data, dataLen);
    } else if (dataLen >= sizeof kJpegSignature &&
               std::memcmp(data, kJpegSignature, sizeof kJpegSignature) == 0) {
        ok = decodeJpeg(data, dataLen);
    } else {
        log("Image: the data is neither PNG nor JPEG");
    }
    if (!ok) {
        // Clears whatever a decoder may have stored before it failed.
        reset();
        return false;
    }
    return true;
}

namespace {
// The bytes w x h RGBA8888 rows take; 0, logged, when `dataLen` falls short of them or the layout is not
// that.
size_t rawBytes(bool present, size_t dataLen, int width, int height, int bitsPerComponent) {
    if (!present || width <= 0 || height <= 0 || bitsPerComponent != 8) {
        log("Image: raw data of %d x %d at %d bits per component is not RGBA8888", width, height,
            bitsPerComponent);
        return 0;
    }
    // Widened before multiplying: 40000 x 40000 pixels take 6.4 billion bytes, more than a 32-bit
    // int holds.
    const size_t needed = static_cast<size_t>(width) * static_cast<size_t>(height) * 4;
    if (dataLen < needed) {
        log("Image: raw data of %zu bytes is short of %d x %d RGBA8888 (%zu bytes)", dataLen, width, height,
            needed);
        return 0;
    }
    return needed;
}
} // namespace

bool Image::initWithRawData(const unsigned char* data, size_t dataLen, int width, int height,
                            int bitsPerComponent, bool preMulti) {
    reset();
    const size_t needed = rawBytes(data != nullptr, dataLen, width, height, bitsPerComponent);
    // The copy is made only when the check passed, so a null or short buffer is not read.
    return needed &&
           initWithRawData(std::vector<unsigned char>(data, data + needed), width, height, preMulti);
}

// Takes over the caller's vector without copying the pixels. On success the vector is left empty;
// when the check fails it keeps its contents.
bool Image::initWithRawData(std::vector<unsigned char>&& rgba, int width, int height, bool preMulti) {
    reset();
    const size_t needed = rawBytes(!rgba.empty(), rgba.size(), width, height, 8);
    if (!needed)
        return false;
    // Extra bytes are allowed and cut off here: a 2 x 2 image given 20 bytes keeps 16.
    rgba.resize(needed);
    _data.swap(rgba);
    // After the swap, rgba holds the image's former buffer, cleared but perhaps still allocated;
    // swapping it with a temporary frees that memory.
    std::vector<unsigned char>().swap(rgba);
    _width = width;
    _height = height;
    _hasAlpha = true;
    _premultiplied = preMulti;
    return true;
}

bool Image::saveToFile(const std::string& path, bool isToRGB) const {
    if (_data.empty()) {
        log("Image: nothing to save to \"%s\"", path.c_str());
        return false;
    }
    const std::string extension = lowerExtension(path);
    std::vector<unsigned char> encoded;
    bool ok = false;
    if (extension == ".png") {
        // Alpha is written only if the image has it and the caller did not ask for RGB. The JPEG
        // branch needs no such choice, as JPEG stores no alpha.
        ok = encodePng(encoded, _hasAlpha && !isToRGB);
    } else if (extension == ".jpg" || extension == ".jpeg") {
        ok = encodeJpeg(encoded);
    } else {
        log("Image: \"%s\" is neither .png nor .jpg / .jpeg; not saved", path.c_str());
        return false;
    }
    if (!ok) {
        log("Image: cannot encode \"%s\"", path.c_str());
        return false;
    }
    if (!FileUtils::getInstance()->writeDataToFile(encoded, path)) {
        log("Image: cannot write \"%s\"", path.c_str());
        return false;
    }
    return true;
}

} // namespace engine
