// JPEG decoding (to RGB888) and encoding (colour only) with libjpeg-turbo.
#include "engine/render/Image.h"

#include "engine/base/Log.h"

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <jpeglib.h>

namespace engine {

namespace {
constexpr int kQuality = 90;

// The error manager first, so libjpeg's pointer to it is a pointer to the whole.
struct JpegError {
    jpeg_error_mgr manager;
    jmp_buf jump;
    // Filled by onError just before it jumps, or directly by readJpeg when it rejects a picture
    // itself. The caller logs it after the libjpeg object is destroyed.
    std::string message;
};

// libjpeg requires error_exit not to return. The text is therefore copied out and control jumps
// back to the setjmp in readJpeg or writeJpeg, which then returns false.
void onError(j_common_ptr info) {
    auto* error = reinterpret_cast<JpegError*>(info->err);
    char text[JMSG_LENGTH_MAX];
    (*info->err->format_message)(info, text);
    error->message = text;
    longjmp(error->jump, 1);
}

void onMessage(j_common_ptr info) {
    char text[JMSG_LENGTH_MAX];
    (*info->err->format_message)(info, text);
    log("Image: JPEG warning: %s", text);
}

// Decodes into tightly packed RGB rows. The caller has set info.err beforehand and destroys info
// afterwards, whichever way this ends, so no path here cleans up.
bool readJpeg(jpeg_decompress_struct& info, JpegError& error, const unsigned char* data, size_t dataLen,
              std::vector<unsigned char>& pixels, int& width, int& height) {
    // Armed before the first libjpeg call, because even jpeg_create_decompress can report an error
    // and jump.
    if (setjmp(error.jump))
        return false;
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, data, static_cast<unsigned long>(dataLen));
    jpeg_read_header(&info, TRUE);
    // Set after the header, since jpeg_read_header chooses a default output space, and before
    // decompression starts. Grey pictures come out as three equal channels; CMYK ones raise an
    // error, as libjpeg has no conversion from them to RGB.
    info.out_color_space = JCS_RGB;
    // Tested on the header alone, before the decoder's working memory and the pixel buffer are
    // allocated.
    if (info.image_width > JDIMENSION(Image::MAX_SIDE) || info.image_height > JDIMENSION(Image::MAX_SIDE) ||
        size_t(info.image_width) * info.image_height > Image::MAX_PIXELS) {
        error.message = "the picture is too large";
        return false;
    }
    jpeg_start_decompress(&info);
    width = static_cast<int>(info.output_width);
    height = static_cast<int>(info.output_height);
    const size_t rowBytes = static_cast<size_t>(width) * 3;
    pixels.resize(rowBytes * static_cast<size_t>(height));
    while (info.output_scanline < info.output_height) {
        // jpeg_read_scanlines advances output_scanline, so the row address is worked out afresh
        // each time. At width 5 a row takes 15 bytes and row 2 starts at byte 30.
        JSAMPROW row = pixels.data() + rowBytes * info.output_scanline;
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    // libjpeg only warns of data that ends early or is damaged, and fills in what is missing.
    if (info.err->num_warnings > 0) {
        error.message = "the data ends early or is damaged";
        return false;
    }
    return true;
}

bool writeJpeg(jpeg_compress_struct& info, JpegError& error, const unsigned char* rgb, int width, int height,
               unsigned char** buffer, unsigned long* size) {
    if (setjmp(error.jump))
        return false;
    jpeg_create_compress(&info);
    jpeg_mem_dest(&info, buffer, size);
    info.image_width = static_cast<JDIMENSION>(width);
    info.image_height = static_cast<JDIMENSION>(height);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    // The defaults depend on in_color_space, so that is set first. They also reset the quality, so
    // jpeg_set_quality has to follow.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, kQuality, TRUE);
    jpeg_start_compress(&info, TRUE);
    const size_t rowBytes = static_cast<size_t>(width) * 3;
    while (info.next_scanline < info.image_height) {
        JSAMPROW row = const_cast<JSAMPROW>(rgb + rowBytes * info.next_scanline);
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    return true;
}
} // namespace

bool Image::decodeJpeg(const unsigned char* data, size_t dataLen) {
    jpeg_decompress_struct info;
    JpegError error;
    info.err = jpeg_std_error(&error.manager);
    error.manager.error_exit = onError;
    error.manager.output_message = onMessage;
    int width = 0, height = 0;
    bool ok = readJpeg(info, error, data, dataLen, _data, width, height);
    jpeg_destroy_decompress(&info);
    if (!ok) {
        log("Image: damaged JPEG: %s", error.message.c_str());
        return false;
    }
    // Size and flags change only after a successful decode.
    _width = width;
    _height = height;
    _hasAlpha = false;
    // True for an opaque picture too: multiplying a colour by full alpha leaves it as it was.
    _premultiplied = true;
    return true;
}

bool Image::encodeJpeg(std::vector<unsigned char>& out) const {
    const size_t pixels = static_cast<size_t>(_width) * static_cast<size_t>(_height);
    std::vector<unsigned char> rgb;
    const unsigned char* source = _data.data();
    // Copies the three colour bytes of each pixel and drops the alpha. Premultiplied colours are
    // not divided back, so half-transparent white stored as 128, 128, 128, 128 is written as mid
    // grey.
    if (_hasAlpha) {
        rgb.resize(pixels * 3);
        for (size_t i = 0; i < pixels; ++i)
            std::memcpy(&rgb[i * 3], &_data[i * 4], 3);
        source = rgb.data();
    }
    jpeg_compress_struct info;
    JpegError error;
    info.err = jpeg_std_error(&error.manager);
    error.manager.error_exit = onError;
    error.manager.output_message = onMessage;
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    bool ok = writeJpeg(info, error, source, _width, _height, &buffer, &size);
    jpeg_destroy_compress(&info);
    if (ok && buffer)
        out.assign(buffer, buffer + size);
    // jpeg_mem_dest allocates the buffer with malloc when given a null pointer, so it is released
    // with free rather than delete.
    std::free(buffer);
    if (!ok)
        log("Image: JPEG encoding failed: %s", error.message.c_str());
    return ok && !out.empty();
}

} // namespace engine
