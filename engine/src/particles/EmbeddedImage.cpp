/*
 * Turns the base64 text of an embedded image into the bytes of an image file. The text is decoded
 * first; if the result starts like gzip or zlib data it is inflated, otherwise it is passed on as
 * it is. Failures return false with a reason in error.
 */
#include "EmbeddedImage.h"

#include <zlib.h>

#include <algorithm>
#include <cstdint>

namespace engine {

namespace {

// A particle texture is small; anything inflating past this is a broken or hostile file.
constexpr size_t kMaxInflatedBytes = 64u << 20;

int base64Value(char c) {
    if (c >= 'A' && c <= 'Z')
        return c - 'A';
    if (c >= 'a' && c <= 'z')
        return c - 'a' + 26;
    if (c >= '0' && c <= '9')
        return c - '0' + 52;
    if (c == '+')
        return 62;
    if (c == '/')
        return 63;
    return -1;
}

// Collects 6 bits per character and emits a byte whenever 8 are there. "TWFu" has the values 19,
// 22, 5 and 46 and gives 77, 97 and 110. Fewer than 8 bits left at the end are dropped, and
// missing padding is accepted.
bool decodeBase64(const std::string& text, std::vector<unsigned char>& out, std::string& error) {
    out.clear();
    out.reserve(text.size() / 4 * 3);
    uint32_t bits = 0;
    int bitCount = 0;
    bool padding = false;
    for (char c : text) {
        if (c == ' ' || c == '\t' || c == '\n' || c == '\r')
            continue;
        if (c == '=') {
            padding = true;
            continue;
        }
        const int value = base64Value(c);
        if (value < 0 || padding) {
            error = padding ? "base64 data goes on after its padding" : "a character that is not base64";
            return false;
        }
        bits = (bits << 6) | static_cast<uint32_t>(value);
        bitCount += 6;
        if (bitCount >= 8) {
            bitCount -= 8;
            out.push_back(static_cast<unsigned char>((bits >> bitCount) & 0xFF));
        }
    }
    if (out.empty()) {
        error = "no data";
        return false;
    }
    return true;
}

// A zlib header has 8 in its low four bits and, read as a 16-bit number, divides by 31: 0x78 0x9C
// is 30876, or 31 * 996. A PNG starts with 0x89 and fails both tests.
bool isCompressed(const std::vector<unsigned char>& data) {
    if (data.size() < 2)
        return false;
    const bool gzip = data[0] == 0x1F && data[1] == 0x8B;
    const bool zlib = (data[0] & 0x0F) == 8 && ((data[0] << 8) | data[1]) % 31 == 0;
    return gzip || zlib;
}

bool inflateData(const std::vector<unsigned char>& in, std::vector<unsigned char>& out, std::string& error) {
    z_stream stream{};
    // 15 + 32: either a gzip or a zlib header, told apart by zlib.
    if (inflateInit2(&stream, 15 + 32) != Z_OK) {
        error = "zlib cannot start";
        return false;
    }
    stream.next_in = const_cast<Bytef*>(in.data());
    stream.avail_in = static_cast<uInt>(in.size());
    // A guess at the size: 100 bytes in give 1424 out, doubled as needed up to the limit.
    out.assign(in.size() * 4 + 1024, 0);
    int status = Z_OK;
    size_t produced = 0;
    while (status == Z_OK) {
        if (produced == out.size()) {
            if (out.size() >= kMaxInflatedBytes) {
                error = "the data inflates past 64 MiB";
                inflateEnd(&stream);
                return false;
            }
            out.resize(std::min(out.size() * 2, kMaxInflatedBytes));
        }
        stream.next_out = out.data() + produced;
        stream.avail_out = static_cast<uInt>(out.size() - produced);
        status = inflate(&stream, Z_NO_FLUSH);
        produced = out.size() - stream.avail_out;
    }
    // Copied before inflateEnd, while the stream is still open. Input that ends early sets no
    // message, hence "truncated".
    const std::string reason = stream.msg ? stream.msg : "truncated";
    inflateEnd(&stream);
    if (status != Z_STREAM_END) {
        error = "the compressed data is damaged (" + reason + ")";
        return false;
    }
    out.resize(produced);
    return true;
}

} // namespace

bool decodeEmbeddedImage(const std::string& base64, std::vector<unsigned char>& bytes, std::string& error) {
    std::vector<unsigned char> raw;
    if (!decodeBase64(base64, raw, error))
        return false;
    if (!isCompressed(raw)) {
        bytes.swap(raw);
        return true;
    }
    return inflateData(raw, bytes, error);
}

} // namespace engine
