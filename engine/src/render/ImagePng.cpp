// PNG decoding (expanded to 8-bit RGB / RGBA, premultiplied) and encoding (straight alpha) with libpng.
#include "engine/render/Image.h"

#include "engine/base/Log.h"

#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <cstring>
#include <string>
#include <vector>

namespace engine {

namespace {

// Lives in the caller's frame, so it keeps its value across the longjmp of a libpng error.
struct PngState {
    const unsigned char* input = nullptr;
    size_t inputSize = 0;
    // Never passes inputSize: readBytes advances it only after checking that the bytes are there.
    size_t offset = 0;
    std::vector<unsigned char>* output = nullptr;
    // Kept here rather than in readPng or writePng, since a longjmp out of those would skip the
    // destructor of a local vector.
    std::vector<png_bytep> rows;
    std::string error;
};

// libpng does not allow its error handler to return. The message is saved first, then control goes
// to the setjmp in readPng or writePng.
void onError(png_structp png, png_const_charp message) {
    auto* state = static_cast<PngState*>(png_get_error_ptr(png));
    state->error = message ? message : "unknown error";
    png_longjmp(png, 1);
}

void onWarning(png_structp png, png_const_charp message) {
    (void)png;
    log("Image: PNG warning: %s", message ? message : "");
}

// Hands over exactly the requested number of bytes or raises an error; libpng has no notion of a
// short read here.
void readBytes(png_structp png, png_bytep out, png_size_t length) {
    auto* state = static_cast<PngState*>(png_get_io_ptr(png));
    // Written as a subtraction because offset + length could wrap round, while offset never
    // exceeds inputSize.
    if (state->inputSize - state->offset < length)
        png_error(png, "the data ends early");
    std::memcpy(out, state->input + state->offset, length);
    state->offset += length;
}

// Appends, so whatever the vector held before the encoding stays in front of the PNG bytes.
void writeBytes(png_structp png, png_bytep data, png_size_t length) {
    auto* state = static_cast<PngState*>(png_get_io_ptr(png));
    state->output->insert(state->output->end(), data, data + length);
}

// Memory needs no flushing, but a null callback would make libpng fall back on its default flush,
// which treats the io pointer as a FILE.
void flushNothing(png_structp) {}

// Every chunk's declared length against the bytes that follow it: libpng would take a length as written and
// allocate for it before finding the data missing. Empty when all fit, else what is wrong.
std::string chunkBeyondTheData(const unsigned char* data, size_t dataLen) {
    const size_t kSignature = 8, kHeader = 8, kCrc = 4;
    size_t at = kSignature;
    // Stops when no whole chunk header is left. Data under 16 bytes is thus never inspected and
    // gives an empty result; the missing bytes then surface as an error from readBytes.
    while (at + kHeader <= dataLen) {
        // Lengths are big-endian: the bytes 0, 0, 1, 2 mean 258.
        const size_t length = (size_t(data[at]) << 24) | (size_t(data[at + 1]) << 16) |
                              (size_t(data[at + 2]) << 8) | size_t(data[at + 3]);
        const std::string type(reinterpret_cast<const char*>(data + at + 4), 4);
        // The loop condition keeps this subtraction from wrapping. With 40 bytes in all and a
        // chunk at 8, 24 remain after its header, so a declared length of 30 is refused. The CRC
        // is not counted here.
        if (length > dataLen - at - kHeader)
            return "chunk \"" + type + "\" declares " + std::to_string(length) + " bytes, more than the " +
                   std::to_string(dataLen - at - kHeader) + " left";
        if (type == "IEND")
            break;
        // The 13-byte IHDR at offset 8 moves the walk to 8 + 8 + 13 + 4 = 33.
        at += kHeader + length + kCrc;
    }
    return {};
}

// Fills pixels; returns false on a libpng error (state.error tells which).
bool readPng(png_structp png, png_infop info, PngState& state, std::vector<unsigned char>& pixels, int& width,
             int& height, int& channels) {
    // Errors raised below land here, including the png_error calls made in this function and in
    // readBytes.
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_set_read_fn(png, &state, readBytes);
    // Makes png_read_info itself fail on a side that is too long. The product of both sides needs
    // its own check, made below before pixel memory is reserved.
    png_set_user_limits(png, Image::MAX_SIDE, Image::MAX_SIDE);
    png_read_info(png, info);
    if (size_t(png_get_image_width(png, info)) * png_get_image_height(png, info) > Image::MAX_PIXELS)
        png_error(png, "the picture is too large");
    const png_byte colorType = png_get_color_type(png, info);
    const png_byte bitDepth = png_get_bit_depth(png, info);
    // These requests bring each colour type to 8-bit RGB or RGBA and take effect at
    // png_read_update_info. A 2-bit grey picture with a tRNS chunk, for instance, is widened to 8
    // bits, gains alpha, then has its grey tripled: four channels.
    if (colorType == PNG_COLOR_TYPE_PALETTE)
        png_set_palette_to_rgb(png);
    if (colorType == PNG_COLOR_TYPE_GRAY && bitDepth < 8)
        png_set_expand_gray_1_2_4_to_8(png);
    if (png_get_valid(png, info, PNG_INFO_tRNS))
        png_set_tRNS_to_alpha(png);
    if (bitDepth == 16)
        png_set_strip_16(png);
    if (colorType == PNG_COLOR_TYPE_GRAY || colorType == PNG_COLOR_TYPE_GRAY_ALPHA)
        png_set_gray_to_rgb(png);
    // Has to be requested before png_read_update_info so that png_read_image can merge the passes
    // of an interlaced picture.
    png_set_interlace_handling(png);
    png_read_update_info(png, info);

    // Read after the update, so channels and row bytes describe the converted rows rather than
    // those in the file.
    width = static_cast<int>(png_get_image_width(png, info));
    height = static_cast<int>(png_get_image_height(png, info));
    channels = png_get_channels(png, info);
    const size_t rowBytes = png_get_rowbytes(png, info);
    // The row pointers and the users of _data count on rows without padding, so a different layout
    // is refused before memory is sized from it.
    if ((channels != 3 && channels != 4) ||
        rowBytes != static_cast<size_t>(width) * static_cast<size_t>(channels))
        png_error(png, "unexpected pixel layout after expansion");
    pixels.resize(rowBytes * static_cast<size_t>(height));
    state.rows.resize(static_cast<size_t>(height));
    // The pointers lead into pixels, which must not be resized from here until the image is read.
    for (int y = 0; y < height; ++y)
        state.rows[static_cast<size_t>(y)] = pixels.data() + rowBytes * static_cast<size_t>(y);
    png_read_image(png, state.rows.data());
    return true;
}

bool writePng(png_structp png, png_infop info, PngState& state, const unsigned char* pixels, int width,
              int height, int channels) {
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_set_write_fn(png, &state, writeBytes, flushNothing);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 channels == 4 ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    const size_t rowBytes = static_cast<size_t>(width) * static_cast<size_t>(channels);
    state.rows.resize(static_cast<size_t>(height));
    for (int y = 0; y < height; ++y)
        state.rows[static_cast<size_t>(y)] =
            const_cast<png_bytep>(pixels + rowBytes * static_cast<size_t>(y));
    // Stores only pointers, so both state.rows and the pixels have to live until png_write_png is
    // done. That call writes header, rows and end in one go.
    png_set_rows(png, info, state.rows.data());
    png_write_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
    return true;
}
} // namespace

bool Image::decodePng(const unsigned char* data, size_t dataLen) {
    // Runs before any libpng object exists, so a refusal has nothing to release.
    const std::string beyond = chunkBeyondTheData(data, dataLen);
    if (!beyond.empty()) {
        log("Image: damaged PNG: %s", beyond.c_str());
        return false;
    }
    PngState state;
    state.input = data;
    state.inputSize = dataLen;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &state, onError, onWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // One test covers both failures, as info stays null when png is. The destroy call accepts a
    // null png.
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        log("Image: out of memory for the PNG decoder");
        return false;
    }
    int width = 0, height = 0, channels = 0;
    bool ok = readPng(png, info, state, _data, width, height, channels);
    png_destroy_read_struct(&png, &info, nullptr);
    if (!ok) {
        log("Image: damaged PNG: %s", state.error.c_str());
        return false;
    }
    _width = width;
    _height = height;
    _hasAlpha = channels == 4;
    if (_hasAlpha) {
        unsigned char* p = _data.data();
        const size_t pixels = static_cast<size_t>(width) * static_cast<size_t>(height);
        for (size_t i = 0; i < pixels; ++i, p += 4) {
            const unsigned a = p[3];
            // Adding 127 rounds to the nearest value: colour 200 at alpha 128 gives (25600 + 127)
            // / 255 = 100. Alpha 255 leaves the colour unchanged and alpha 0 makes it 0.
            p[0] = static_cast<unsigned char>((p[0] * a + 127) / 255);
            p[1] = static_cast<unsigned char>((p[1] * a + 127) / 255);
            p[2] = static_cast<unsigned char>((p[2] * a + 127) / 255);
        }
    }
    _premultiplied = true;
    return true;
}

// With withAlpha the pixels must be four bytes each, because both the loop and the row stride step
// by four. When no conversion applies, _data is written directly.
bool Image::encodePng(std::vector<unsigned char>& out, bool withAlpha) const {
    const size_t pixels = static_cast<size_t>(_width) * static_cast<size_t>(_height);
    const int channels = withAlpha ? 4 : 3;
    std::vector<unsigned char> converted;
    const unsigned char* source = _data.data();
    if (withAlpha && _premultiplied) {
        // A PNG holds straight alpha: divide the colour back out.
        converted.resize(pixels * 4);
        for (size_t i = 0; i < pixels; ++i) {
            const unsigned char* s = &_data[i * 4];
            unsigned char* d = &converted[i * 4];
            const unsigned a = s[3];
            // Reverses the premultiplication with rounding, though not without loss: 100 at alpha
            // 128 gives (25500 + 64) / 128 = 199, where decoding may have started from 200. Alpha
            // 0 would divide by zero and yields black; a colour larger than its alpha is capped at
            // 255.
            for (int k = 0; k < 3; ++k)
                d[k] = a == 0 ? 0 : static_cast<unsigned char>(std::min(255u, (s[k] * 255u + a / 2) / a));
            d[3] = s[3];
        }
        source = converted.data();
    } else if (!withAlpha && _hasAlpha) {
        // Only the alpha byte is dropped; premultiplied colours go out still multiplied.
        converted.resize(pixels * 3);
        for (size_t i = 0; i < pixels; ++i)
            std::memcpy(&converted[i * 3], &_data[i * 4], 3);
        source = converted.data();
    }
    PngState state;
    state.output = &out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &state, onError, onWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        log("Image: out of memory for the PNG encoder");
        return false;
    }
    bool ok = writePng(png, info, state, source, _width, _height, channels);
    png_destroy_write_struct(&png, &info);
    if (!ok)
        log("Image: PNG encoding failed: %s", state.error.c_str());
    return ok;
}

} // namespace engine
