// Images: PNG and JPEG decoding (expanded, premultiplied), saving, round trips, and damaged input.
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Image.h"
#include "kit/TempFolder.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

using namespace engine;

namespace {

using Bytes = std::vector<unsigned char>;

// The most significant byte goes first, the order PNG uses for its integers: 16384, which is
// 0x4000, is written as 00 00 40 00.
void put32(Bytes& out, uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<unsigned char>(v >> shift));
}

// Appends one PNG chunk: length, four-letter type, data, checksum. The length counts the data
// alone, while the checksum covers the type and the data, so the two span different bytes.
void chunk(Bytes& out, const char* type, const Bytes& data) {
    put32(out, static_cast<uint32_t>(data.size()));
    // Taken after the length is written, so that the checksum below starts at the type.
    const size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    // The checksum is worked out in full before put32 grows the vector, so the pointer into out is
    // still valid while crc32 reads through it.
    put32(out, static_cast<uint32_t>(crc32(0, &out[start], static_cast<uInt>(out.size() - start))));
}

// A PNG file from unfiltered rows (each row gets filter byte 0), with optional PLTE and tRNS chunks.
Bytes makePng(uint32_t width, uint32_t height, unsigned char colourType, unsigned char bitDepth,
              const Bytes& rows, const Bytes& palette = {}, const Bytes& transparency = {}) {
    Bytes out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    Bytes header;
    put32(header, width);
    put32(header, height);
    // The three zeros are compression, filter and interlace method, which brings the header to the
    // 13 bytes PNG asks for.
    header.insert(header.end(), {bitDepth, colourType, 0, 0, 0});
    chunk(out, "IHDR", header);
    // The order matters to a PNG reader: the palette must come before the transparency that refers
    // to its entries, and both before the pixel data.
    if (!palette.empty())
        chunk(out, "PLTE", palette);
    if (!transparency.empty())
        chunk(out, "tRNS", transparency);
    // The row length follows from the data, so the caller must pass whole rows and a height above
    // zero. For 4 x 4 RGBA, 64 / 4 gives 16 bytes; a row of two 1-bit pixels is a single byte.
    const size_t rowBytes = rows.size() / height;
    Bytes raw;
    for (uint32_t y = 0; y < height; ++y) {
        // PNG puts a filter byte in front of each row; 0 means that the row is stored as it is.
        raw.push_back(0);
        raw.insert(raw.end(), rows.begin() + static_cast<long>(y * rowBytes),
                   rows.begin() + static_cast<long>((y + 1) * rowBytes));
    }
    // packedSize goes in as the room available and comes back from compress2 as the bytes used.
    // The resize afterwards cuts the unused tail, which would otherwise become part of the IDAT
    // chunk.
    uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
    Bytes packed(packedSize);
    compress2(packed.data(), &packedSize, raw.data(), static_cast<uLong>(raw.size()), 9);
    packed.resize(packedSize);
    chunk(out, "IDAT", packed);
    chunk(out, "IEND", {});
    return out;
}

// Gives each test a folder of its own and makes it the resource root, so that relative names given
// to Image resolve inside it. Tests use path() for a full name and writeFile() to place a prepared
// file.
class RenderImage : public ::testing::Test {
protected:
    void SetUp() override { FileUtils::getInstance()->setResourceRoot(dir); }
    // FileUtils is shared by the whole process, so the root and search paths set here must not
    // reach the next test.
    void TearDown() override { FileUtils::getInstance()->reset(); }
    std::string path(const std::string& name) const { return dir + "/" + name; }
    // Creates the folders in the name first, since ofstream does not. The stream is a temporary
    // that closes at the end of its statement, so the bytes are on disk before a test loads the
    // file.
    void writeFile(const std::string& name, const Bytes& bytes) const {
        std::filesystem::create_directories(std::filesystem::path(path(name)).parent_path());
        std::ofstream(path(name), std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    // Copies the pixels into a vector, so that one comparison checks both their number and their
    // values.
    static Bytes dataOf(const Image& image) {
        return Bytes(image.getData(), image.getData() + image.getDataLen());
    }

    // Must stay above dir: members are initialised in the order they are declared, and dir asks
    // this one for its path.
    kit::TempFolder folder;
    std::string dir = folder.path();
};

// Loading multiplies colour by alpha, so premultiplied pixels only come back unchanged if saving
// undoes that first. Colour 100 at alpha 128 is about 199 when straight, and 199 * 128 / 255
// rounds to 100 again. Small alphas such as 1 and 7 leave few colour levels, so poor rounding
// would show there.
TEST_F(RenderImage, PngWithAlphaRoundTripsPremultipliedPixelsExactly) {
    // Valid premultiplied pixels (colour never above alpha), from clear to opaque.
    const Bytes pixels = {0,   0, 0, 0,   1, 1, 0, 1, 100, 50, 0,  128, 0,   64, 128, 128,
                          255, 0, 0, 255, 3, 2, 1, 7, 40,  40, 40, 40,  200, 10, 90,  230};
    Image image;
    ASSERT_TRUE(image.initWithRawData(pixels.data(), pixels.size(), 4, 2, 8, true));
    // The false keeps the alpha channel; left out, the argument would ask for plain RGB.
    ASSERT_TRUE(image.saveToFile(path("alpha.png"), false));

    Image loaded;
    ASSERT_TRUE(loaded.initWithImageFile(path("alpha.png")));
    EXPECT_EQ(loaded.getWidth(), 4);
    EXPECT_EQ(loaded.getHeight(), 2);
    EXPECT_TRUE(loaded.hasAlpha());
    EXPECT_TRUE(loaded.isPremultipliedAlpha());
    EXPECT_EQ(loaded.getBitPerPixel(), 32);
    EXPECT_EQ(dataOf(loaded), pixels);
}

TEST_F(RenderImage, StraightAlphaIsSavedAsItIsAndPremultipliedOnLoad) {
    // The first pixel should load as 200 * 128 / 255 = 100 and 100 * 128 / 255 = 50. The second is
    // white with zero alpha, so its colour must vanish altogether.
    const Bytes straight = {200, 100, 0, 128, 255, 255, 255, 0};
    Image image;
    ASSERT_TRUE(image.initWithRawData(straight.data(), straight.size(), 2, 1, 8, false));
    EXPECT_FALSE(image.isPremultipliedAlpha());
    // The capital extension also checks that the format is chosen without regard to case.
    ASSERT_TRUE(image.saveToFile(path("straight.PNG"), false));
    Image loaded;
    ASSERT_TRUE(loaded.initWithImageFile(path("straight.PNG")));
    EXPECT_EQ(dataOf(loaded), (Bytes{100, 50, 0, 128, 0, 0, 0, 0}));
}

TEST_F(RenderImage, PngWithoutAlphaKeepsTheStoredColour) {
    // The first pixel is half transparent, yet its colour must be written as stored: 100, 50, 0,
    // not divided by its alpha to about 199, 100, 0.
    const Bytes pixels = {100, 50, 0, 128, 10, 20, 30, 255};
    Image image;
    ASSERT_TRUE(image.initWithRawData(pixels.data(), pixels.size(), 2, 1, 8, true));
    ASSERT_TRUE(image.saveToFile(path("rgb.png"))); // isToRGB by default
    Image loaded;
    ASSERT_TRUE(loaded.initWithImageFile(path("rgb.png")));
    EXPECT_FALSE(loaded.hasAlpha());
    EXPECT_EQ(loaded.getBitPerPixel(), 24);
    EXPECT_EQ(dataOf(loaded), (Bytes{100, 50, 0, 10, 20, 30}));
}

TEST_F(RenderImage, JpegRoundTripGivesNearColoursWithoutAlpha) {
    // Four 8 x 8 blocks of flat colour.
    const unsigned char colours[4][4] = {
        {220, 30, 40, 255}, {30, 200, 60, 255}, {20, 40, 210, 255}, {240, 240, 240, 255}};
    const int w = 32, h = 8;
    Bytes pixels(static_cast<size_t>(w * h * 4));
    // x / 8 picks the colour, so columns 0 to 7 take the first one and column 17 takes the third.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            for (int k = 0; k < 4; ++k)
                pixels[static_cast<size_t>((y * w + x) * 4 + k)] = colours[x / 8][k];
    Image image;
    ASSERT_TRUE(image.initWithRawData(pixels.data(), pixels.size(), w, h, 8, true));
    // Both spellings of the extension, in either case, have to select the JPEG writer.
    for (const char* name : {"photo.jpg", "photo.JPEG"}) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(image.saveToFile(path(name), false)); // JPEG drops alpha whatever is asked
        Image loaded;
        ASSERT_TRUE(loaded.initWithImageFile(path(name)));
        EXPECT_FALSE(loaded.hasAlpha());
        EXPECT_EQ(loaded.getBitPerPixel(), 24);
        // Size mismatches stop the test here, because the offsets below would otherwise read
        // outside the loaded pixels.
        ASSERT_EQ(loaded.getWidth(), w);
        ASSERT_EQ(loaded.getHeight(), h);
        for (int block = 0; block < 4; ++block) {
            // Points at the middle of a block, row 4 and column 4 within it, away from edges where
            // neighbouring colours bleed. Rows are packed at three bytes a pixel: block 2 starts
            // at (128 + 16 + 4) * 3 = 444.
            const unsigned char* p = loaded.getData() + (4 * w + block * 8 + 4) * 3;
            for (int k = 0; k < 3; ++k)
                EXPECT_NEAR(p[k], colours[block][k], 8) << "block " << block << " channel " << k;
        }
    }
}

// Whatever the stored form, the image should come out as 8-bit RGB, or as premultiplied RGBA where
// the file carries transparency.
TEST_F(RenderImage, GreyPaletteAndSixteenBitPngsAreExpanded) {
    {
        const Bytes file = makePng(2, 1, 0, 8, {0, 200});
        Image grey;
        ASSERT_TRUE(grey.initWithImageData(file.data(), file.size()));
        EXPECT_EQ(grey.getBitPerPixel(), 24);
        // The single grey value is repeated in all three channels, with no alpha added.
        EXPECT_EQ(dataOf(grey), (Bytes{0, 0, 0, 200, 200, 200}));
    }
    {
        const Bytes file = makePng(2, 1, 4, 8, {200, 128, 255, 255}); // grey + alpha
        Image greyAlpha;
        ASSERT_TRUE(greyAlpha.initWithImageData(file.data(), file.size()));
        EXPECT_EQ(greyAlpha.getBitPerPixel(), 32);
        // Grey 200 at alpha 128 becomes 200 * 128 / 255 = 100 in each colour channel; the opaque
        // pixel stays 255.
        EXPECT_EQ(dataOf(greyAlpha), (Bytes{100, 100, 100, 128, 255, 255, 255, 255}));
    }
    {
        // Two-colour palette, the first entry half transparent; 1 bit per pixel.
        const Bytes file = makePng(2, 1, 3, 1, {0x40}, {255, 0, 0, 0, 0, 255}, {128});
        Image palette;
        ASSERT_TRUE(palette.initWithImageData(file.data(), file.size()));
        // The row byte 0x40 is 01 in its top two bits, so the pixels use entries 0 and 1. Red at
        // alpha 128 is premultiplied to 128. The transparency list has one value only, so the blue
        // entry counts as opaque.
        EXPECT_EQ(dataOf(palette), (Bytes{128, 0, 0, 128, 0, 0, 255, 255}));
    }
    {
        const Bytes file = makePng(1, 1, 2, 16, {0xFF, 0xFF, 0x80, 0x00, 0x00, 0x10}); // RGB 16-bit
        Image deep;
        ASSERT_TRUE(deep.initWithImageData(file.data(), file.size()));
        // Each 16-bit sample shrinks to eight bits: 0xFFFF to 255, 0x8000 to 128, and 0x0010 is
        // too small to leave anything.
        EXPECT_EQ(dataOf(deep), (Bytes{255, 128, 0}));
    }
}

TEST_F(RenderImage, DamagedDataFailsWithAMessageAndLeavesNoPixels) {
    // A valid 4 x 4 RGBA picture, 64 bytes, from which the damaged PNGs below are made by changing
    // one thing.
    const Bytes good = makePng(4, 4, 6, 8, Bytes(64, 77));
    Bytes badCrc = good;
    // Counting from the end, IEND takes 12 bytes and the IDAT checksum 4, so this byte is in the
    // last four of the compressed data.
    badCrc[good.size() - 20] ^= 0x5A; // inside the IDAT chunk
    const Bytes truncated(good.begin(), good.begin() + static_cast<long>(good.size() / 2));
    Bytes badHeader = good;
    // The width follows the 8-byte signature and the 4-byte length and type of IHDR, so byte 16 is
    // its top byte and the width reads 0xFF000004.
    badHeader[16] = 0xFF; // width of 4 billion
    // Starts like a JPEG, so it gets as far as the JPEG decoder, but its first segment claims
    // 0x0102 = 258 bytes where only a few follow.
    const Bytes jpegGarbage = {0xFF, 0xD8, 0xFF, 0xE0, 1, 2, 3, 4, 5, 6, 7, 8};
    const Bytes neither = {'G', 'I', 'F', '8', '9', 'a', 0, 0};
    // Headers that declare more than the data holds or pictures larger than any asset are refused from the
    // header, before a pixel is allocated; a cut-off JPEG is not passed off as a picture, grey where cut.
    auto findMarker = [](const Bytes& bytes, unsigned char second) {
        // Comparing i + 1 with the size keeps the second read in range, even for an empty vector.
        for (size_t i = 0; i + 1 < bytes.size(); ++i)
            if (bytes[i] == 0xFF && bytes[i + 1] == second)
                return i;
        // The size stands for not found, which the ASSERT_LT on the result then catches before any
        // byte is patched.
        return bytes.size();
    };
    auto readFile = [this](const std::string& name) {
        std::ifstream in(path(name), std::ios::binary);
        return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    };
    Bytes pixels(32 * 32 * 4);
    for (size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = static_cast<unsigned char>(i * 7919 % 251); // detail, so the JPEG has data to lose
    Image source;
    ASSERT_TRUE(source.initWithRawData(pixels.data(), pixels.size(), 32, 32, 8, true));
    ASSERT_TRUE(source.saveToFile(path("source.jpg")));
    const Bytes jpeg = readFile("source.jpg");
    // 0xC0 marks the baseline frame header. After the two marker bytes come a two-byte length and
    // one byte of precision, which puts the height at offset 5 and the width at 7.
    const size_t frame = findMarker(jpeg, 0xC0);
    ASSERT_LT(frame + 9, jpeg.size());
    Bytes hugeJpeg = jpeg;
    for (size_t at : {frame + 5, frame + 7}) { // height, then width: 16384 each
        hugeJpeg[at] = 0x40;
        hugeJpeg[at + 1] = 0x00;
    }
    // The end-of-image marker goes with the last third, so the decoder runs out of data while the
    // header still promises a full picture.
    const Bytes cutJpeg(jpeg.begin(), jpeg.begin() + static_cast<long>(jpeg.size() * 2 / 3));

    // Put together by hand since makePng wants real rows. As RGBA, 16384 x 16384 would need 1 GiB,
    // so the test also relies on the refusal coming before the allocation.
    Bytes hugePng = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    Bytes header;
    put32(header, 16384);
    put32(header, 16384);
    header.insert(header.end(), {8, 6, 0, 0, 0});
    chunk(hugePng, "IHDR", header);
    chunk(hugePng, "IDAT", {0x78, 0x9C, 0x03, 0x00});
    // A palette chunk that declares 1.87 GB and holds three bytes.
    Bytes paletteBomb = makePng(1, 1, 3, 8, Bytes{0}, Bytes{1, 2, 3});
    // The signature is 8 bytes and the IHDR chunk 4 + 4 + 13 + 4 = 25, so this is the offset of
    // the palette chunk's length field.
    const size_t plte = 8 + 25;
    // Keeps the palette's length, type and three data bytes, 4 + 4 + 3 = 11, and drops its
    // checksum and everything after it.
    paletteBomb.resize(plte + 11);
    // Only the top two length bytes change; the lower two still hold 3, giving 0x6F770003 =
    // 1870069763, the number expected in the log.
    paletteBomb[plte] = 0x6F;
    paletteBomb[plte + 1] = 0x77;

    struct Case {
        const char* what;
        Bytes data;
        const char* logged;
    };
    const std::vector<Case> cases = {
        {"IDAT damaged", badCrc, "damaged PNG"},
        {"cut in half", truncated, "damaged PNG"},
        {"impossible header", badHeader, "damaged PNG"},
        {"JPEG garbage", jpegGarbage, "damaged JPEG"},
        {"another format", neither, "neither PNG nor JPEG"},
        {"PNG of 16384 x 16384", hugePng, "too large"},
        {"PNG chunk longer than the file", paletteBomb, "declares 1870069763 bytes"},
        {"JPEG of 16384 x 16384", hugeJpeg, "too large"},
        {"JPEG cut off", cutJpeg, "ends early"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new capture for each case, so that a message from an earlier one cannot satisfy the
        // check.
        LogCapture capture;
        Image image;
        EXPECT_FALSE(image.initWithImageData(c.data.data(), c.data.size()));
        EXPECT_TRUE(capture.contains(c.logged));
        EXPECT_EQ(image.getData(), nullptr);
        EXPECT_EQ(image.getWidth(), 0);
    }
    // And through a file: the message names it.
    writeFile("pics/broken.png", badCrc);
    LogCapture capture;
    Image image;
    // The name is relative and resolves against the resource root; the message has to contain it
    // as the caller wrote it.
    EXPECT_FALSE(image.initWithImageFile("pics/broken.png"));
    EXPECT_TRUE(capture.contains("pics/broken.png"));
}

TEST_F(RenderImage, FilesResolveThroughTheSearchPaths) {
    writeFile("pack/icon.png", makePng(3, 2, 6, 8, Bytes(24, 255)));
    // The folder is given relative to the resource root, and the picture is then asked for by its
    // bare name.
    FileUtils::getInstance()->addSearchPath("pack");
    Image image;
    ASSERT_TRUE(image.initWithImageFile("icon.png"));
    EXPECT_EQ(image.getWidth(), 3);
    EXPECT_EQ(image.getHeight(), 2);

    LogCapture capture;
    Image missing;
    EXPECT_FALSE(missing.initWithImageFile("nowhere.png"));
    EXPECT_TRUE(capture.contains("nowhere.png"));
}

TEST_F(RenderImage, BadRawDataAndBadSavesFailWithAMessage) {
    // Sixteen bytes are exactly one 2 x 2 RGBA picture, so the refusals below come from the
    // arguments and the later 2 x 2 call succeeds.
    const Bytes pixels(16, 9);
    Image image;
    LogCapture capture;
    EXPECT_FALSE(image.initWithRawData(pixels.data(), pixels.size(), 3, 2, 8, true)); // 24 bytes needed
    EXPECT_FALSE(image.initWithRawData(pixels.data(), pixels.size(), 2, 2, 16, true));
    EXPECT_FALSE(image.initWithRawData(pixels.data(), pixels.size(), 0, 2, 8, true));
    // One message per refusal: too few bytes, an unsupported depth, and a zero width.
    EXPECT_EQ(capture.count("Image: raw data"), 3u);
    // The image holds no pixels after the refusals, so there is nothing to save.
    EXPECT_FALSE(image.saveToFile(path("empty.png")));

    ASSERT_TRUE(image.initWithRawData(pixels.data(), pixels.size(), 2, 2, 8, true));
    capture.clear();
    EXPECT_FALSE(image.saveToFile(path("picture.bmp")));
    EXPECT_TRUE(capture.contains("picture.bmp"));
    // An unknown extension must be refused before the file is opened, or an empty file would be
    // left behind.
    EXPECT_FALSE(std::filesystem::exists(path("picture.bmp")));
    capture.clear();
    // Folders cannot be created under /proc, even by root, so this write fails whoever runs the
    // tests.
    EXPECT_FALSE(image.saveToFile("/proc/no-such-folder/picture.png"));
    EXPECT_TRUE(capture.contains("cannot write"));
}

TEST_F(RenderImage, RawRowsHandedOverAreKeptWithoutACopy) {
    Bytes rows = {1, 2, 3, 4, 5, 6, 7, 8, 9, 9, 9, 9};
    // Noted before the move, to show afterwards that the image took over this very buffer.
    const unsigned char* storage = rows.data();
    Image image;
    // Bytes beyond the picture are dropped; the picture's own stay where they were.
    ASSERT_TRUE(image.initWithRawData(std::move(rows), 2, 1, true));
    EXPECT_EQ(image.getData(), storage);
    EXPECT_EQ(dataOf(image), (Bytes{1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_TRUE(image.isPremultipliedAlpha());
    EXPECT_TRUE(rows.empty());

    // Refused rows stay the caller's, and the image is left empty.
    LogCapture capture;
    Bytes shortRows(12, 7), none;
    // std::move only permits the callee to take the vector. Twelve bytes are short of the 2 * 2 *
    // 4 = 16 needed, so the refusal must come before anything is taken.
    EXPECT_FALSE(image.initWithRawData(std::move(shortRows), 2, 2, false));
    EXPECT_EQ(shortRows, Bytes(12, 7));
    // The image held the 2 x 1 picture until now; a failed init clears it instead of keeping the
    // old pixels.
    EXPECT_EQ(image.getData(), nullptr);
    EXPECT_FALSE(image.initWithRawData(std::move(none), 1, 1, false));
    EXPECT_FALSE(image.initWithRawData(Bytes(16, 1), 0, 4, false));
    EXPECT_EQ(capture.count("Image: raw data"), 3u);
}

TEST_F(RenderImage, SavingOverAnExistingFileReplacesIt) {
    const Bytes red = {255, 0, 0, 255}, blue = {0, 0, 255, 255};
    Image first, second;
    ASSERT_TRUE(first.initWithRawData(red.data(), red.size(), 1, 1, 8, true));
    ASSERT_TRUE(second.initWithRawData(blue.data(), blue.size(), 1, 1, 8, true));
    ASSERT_TRUE(first.saveToFile(path("same.png"), false));
    // The second save must leave only blue, with neither an error about the existing file nor
    // remains of the first.
    ASSERT_TRUE(second.saveToFile(path("same.png"), false));
    Image loaded;
    ASSERT_TRUE(loaded.initWithImageFile(path("same.png")));
    EXPECT_EQ(dataOf(loaded), blue);
}

} // namespace
