/*
 * Writes particle lists as XML property lists into the harness's writable folder, loads them with
 * ParticleSystemQuad::create and checks what comes out. Good lists are judged by their settings,
 * by the size of their texture or by the colour drawn at the centre of the view; bad ones must
 * give null and a log message that names the file. Textures come either from a file beside the
 * list or from base64 text inside it, which the helpers here produce. The last test feeds the
 * property list reader directly, without a file.
 */
#include "engine/app/Harness.h"
#include "engine/particles/ParticleSystemQuad.h"
#include "engine/particles/PropertyList.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Image.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "kit/Pictures.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <string>
#include <vector>

using namespace engine;

namespace {

// Entries go between these two; a case that leaves out the tail is a list cut short.
const char* const kHead = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n";
const char* const kTail = "</dict>\n</plist>\n";

// A one-particle list that draws a 40-point quad; `texture` holds the texture entries.
std::string listWithTexture(const std::string& texture) {
    // White leaves the texture's own colour unchanged, and a life of 100 s outlasts the few frames
    // a test draws.
    return std::string(kHead) +
           "<key>maxParticles</key><integer>1</integer>\n"
           "<key>particleLifespan</key><real>100</real>\n"
           "<key>startParticleSize</key><real>40</real>\n"
           "<key>finishParticleSize</key><real>-1</real>\n"
           "<key>startColorRed</key><real>1</real><key>startColorGreen</key><real>1</real>\n"
           "<key>startColorBlue</key><real>1</real><key>startColorAlpha</key><real>1</real>\n" +
           texture + kTail;
}

std::string base64(const std::vector<unsigned char>& data) {
    static const char* const alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    for (size_t i = 0; i < data.size(); i += 3) {
        // Three bytes form one 24-bit number, cut into four 6-bit digits. Bytes past the end count
        // as zero here and show as '=' below: the eight bytes 1 to 8 make groups of 3, 3 and 2, so
        // the text is AQIDBAUGBwg= with one '='.
        const uint32_t n = (uint32_t(data[i]) << 16) |
                           (i + 1 < data.size() ? uint32_t(data[i + 1]) << 8 : 0) |
                           (i + 2 < data.size() ? uint32_t(data[i + 2]) : 0);
        out += alphabet[(n >> 18) & 63];
        out += alphabet[(n >> 12) & 63];
        out += i + 1 < data.size() ? alphabet[(n >> 6) & 63] : '=';
        out += i + 2 < data.size() ? alphabet[n & 63] : '=';
        // Editors wrap the text; the reader must skip the breaks.
        if (out.size() % 64 == 0)
            out += "\n";
    }
    return out;
}

// windowBits 15 + 16 writes gzip, 15 alone zlib.
std::vector<unsigned char> compress(const std::vector<unsigned char>& data, int windowBits) {
    // Zeroed allocator fields make zlib use its default allocation functions.
    z_stream stream{};
    deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, windowBits, 8, Z_DEFAULT_STRATEGY);
    // The bound is asked after the init because it depends on the stream's settings, wrapper
    // included. The buffer must take the whole output, since deflate is called just once, with
    // Z_FINISH.
    std::vector<unsigned char> out(deflateBound(&stream, data.size()) + 32);
    // zlib declares its input pointer without const by default but does not write through it.
    stream.next_in = const_cast<Bytef*>(data.data());
    stream.avail_in = static_cast<uInt>(data.size());
    stream.next_out = out.data();
    stream.avail_out = static_cast<uInt>(out.size());
    deflate(&stream, Z_FINISH);
    // Cuts the buffer to the bytes really written; otherwise the unused tail would be encoded
    // along with the stream.
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return out;
}

// Gives each test its own harness with a 64 x 64 view and a folder to write lists and pictures to.
// The folder's path is known only after SetUp, so the helpers can't be used before that.
class ParticleFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        harness.createView();
        // The slash at the end lets the tests append bare file names.
        dir = harness.writablePath() + "/";
    }
    std::string write(const std::string& name, const std::string& text) {
        // A failed write is reported but does not stop the test, and the path is returned all the
        // same.
        EXPECT_TRUE(FileUtils::getInstance()->writeStringToFile(text, dir + name));
        return dir + name;
    }
    // A 2 x 3 green PNG, as its file bytes.
    std::vector<unsigned char> greenPng() {
        kit::writeSolidImage(dir + "green.png", 2, 3, Color4B(0, 255, 0, 255));
        std::vector<unsigned char> bytes = FileUtils::getInstance()->getDataFromFile(dir + "green.png");
        // The picture must live on in the bytes alone, so that a list which shows green can only
        // have it from its embedded data.
        FileUtils::getInstance()->removeFile(dir + "green.png");
        return bytes;
    }
    // Draws the system alone and gives the colour at its centre.
    Color4B drawnColour(ParticleSystemQuad* system) {
        // By default the rate is the particle count over the life, here 1 / 100 per second, so the
        // first particle would take far longer than two frames to appear. At 1000 per second one
        // is due within the first frame.
        system->setEmissionRate(1000);
        // The middle of the 64 x 64 view: a 40-point quad covers 12 to 52 both ways, so the pixel
        // read at (32, 32) is well inside it.
        system->setPosition(32, 32);
        Scene* scene = Scene::create();
        scene->addChild(system);
        Director::getInstance()->runWithScene(scene);
        harness.stepFrames(2);
        return harness.pixelAt({32, 32});
    }

    Harness harness{{.frameWidth = 64, .frameHeight = 64}};
    std::string dir;
};

} // namespace

TEST_F(ParticleFileTest, MissingFileGivesNullAndOneMessage) {
    LogCapture capture;
    EXPECT_EQ(ParticleSystemQuad::create(dir + "missing.plist"), nullptr);
    EXPECT_EQ(ParticleSystemQuad::create(""), nullptr);
    // Two failed loads and two lines in all, so neither load logs twice; the empty path takes the
    // same way out as a missing file.
    ASSERT_EQ(capture.lines().size(), 2u);
    EXPECT_EQ(capture.count("missing.plist"), 1u);
}

TEST_F(ParticleFileTest, MalformedListsGiveNullAndOneMessageEach) {
    // The cases run from text that is no XML, through XML of the wrong shape, to well-formed lists
    // that fail because the particle count is absent or zero.
    const struct {
        const char* what;
        std::string text;
    } cases[] = {
        {"empty", ""},
        {"not XML", "maxParticles = 10"},
        {"cut short", std::string(kHead) + "<key>maxParticles</key><real>10"},
        {"another root", "<?xml version=\"1.0\"?><dict><key>maxParticles</key><real>10</real></dict>"},
        {"no dictionary", "<plist version=\"1.0\"><array/></plist>"},
        {"no particles", std::string(kHead) + "<key>particleLifespan</key><real>1</real>" + kTail},
        {"zero particles", std::string(kHead) + "<key>maxParticles</key><real>0</real>" + kTail},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = write("bad.plist", c.text);
        // Starts after the file is written and ends with the round, so the count covers this one
        // load. Exactly one line is allowed: a reader that logs a parse error and a caller that
        // logs it again would fail here.
        LogCapture capture;
        EXPECT_EQ(ParticleSystemQuad::create(path), nullptr);
        EXPECT_EQ(capture.lines().size(), 1u);
        EXPECT_EQ(capture.count("bad.plist"), 1u);
    }
}

TEST_F(ParticleFileTest, EmbeddedTextureDataDecodesCompressedOrNot) {
    const std::vector<unsigned char> png = greenPng();
    // Stops here if the picture could not be made, as every case below would then fail for a
    // reason that has nothing to do with decoding.
    ASSERT_FALSE(png.empty());
    const struct {
        const char* what;
        std::vector<unsigned char> data;
    } cases[] = {
        {"gzip", compress(png, 15 + 16)},
        {"zlib", compress(png, 15)},
        {"plain", png},
    };
    // Numbers the files, so each case loads from a path of its own and can't be served by anything
    // kept under an earlier one.
    int index = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The named file does not exist: the embedded picture stands in.
        const std::string path = write("embedded" + std::to_string(index++) + ".plist",
                                       listWithTexture("<key>textureFileName</key><string>gone.png</string>\n"
                                                       "<key>textureImageData</key><string>" +
                                                       base64(c.data) + "</string>\n"));
        ParticleSystemQuad* system = ParticleSystemQuad::create(path);
        ASSERT_NE(system, nullptr);
        ASSERT_NE(system->getTexture(), nullptr);
        // Unequal sides show that the embedded 2 x 3 picture was decoded and that width and height
        // are not swapped.
        EXPECT_EQ(system->getTexture()->getPixelsWide(), 2);
        EXPECT_EQ(system->getTexture()->getPixelsHigh(), 3);
        // The picture is one solid colour, so stretching it over the quad can't change the pixel
        // that is read.
        EXPECT_EQ(drawnColour(system), Color4B(0, 255, 0, 255));
    }
}

TEST_F(ParticleFileTest, DamagedEmbeddedDataGivesNullAndAMessage) {
    std::vector<unsigned char> gzip = compress(greenPng(), 15 + 16);
    // Half a stream still starts with a proper gzip header and is encoded as proper base64, so the
    // failure has to be noticed while unpacking.
    gzip.resize(gzip.size() / 2);
    const struct {
        const char* what;
        std::string data;
    } cases[] = {
        {"not base64", "****"},
        {"cut gzip", base64(gzip)},
        {"not a picture", base64({1, 2, 3, 4, 5, 6, 7, 8})},
    };
    // Each case fails one stage later than the one before: the base64 text, the unpacking, and the
    // picture itself, whose eight bytes are neither compressed nor an image.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = write(
            "damaged.plist", listWithTexture("<key>textureImageData</key><string>" + c.data + "</string>\n"));
        LogCapture capture;
        EXPECT_EQ(ParticleSystemQuad::create(path), nullptr);
        // Asks only that some line names the list, where the malformed lists above must log
        // exactly one.
        EXPECT_TRUE(capture.contains("damaged.plist"));
    }
}

TEST_F(ParticleFileTest, TextureFileIsFoundBesideTheListOrTheListFails) {
    FileUtils* files = FileUtils::getInstance();
    // Must succeed first, since both the picture and the list go into this folder.
    ASSERT_TRUE(files->createDirectory(dir + "effects"));
    kit::writeSolidImage(dir + "effects/spark.png", 4, 4, Color4B(255, 0, 0, 255));
    // Found through the search path, the list's folder is where the texture is.
    files->addSearchPath(dir);
    const std::string listText = listWithTexture("<key>textureFileName</key><string>spark.png</string>\n");
    write("effects/spark.plist", listText);
    // The relative path is resolved through the search path just added. The list names spark.png
    // without a folder, and there is none directly under the search path, so the texture has to be
    // looked up next to the resolved list.
    ParticleSystemQuad* system = ParticleSystemQuad::create("effects/spark.plist");
    ASSERT_NE(system, nullptr);
    EXPECT_EQ(drawnColour(system), Color4B(255, 0, 0, 255));

    // The same text one folder higher has no spark.png beside it, and the search path leads to
    // that same folder, so the load fails. One line names the texture and one the list, which
    // tells a reader of the log both what is absent and who asked for it.
    const std::string lonely = write("lonely.plist", listText);
    LogCapture capture;
    EXPECT_EQ(ParticleSystemQuad::create(lonely), nullptr);
    EXPECT_EQ(capture.count("spark.png"), 1u);
    EXPECT_EQ(capture.count("lonely.plist"), 1u);
}

TEST_F(ParticleFileTest, ListKeysReachTheirSettings) {
    // Values within a pair of related keys differ, such as 3 and -300 for gravity, so keys swapped
    // between two settings would show.
    const std::string path = write("all.plist", std::string(kHead) + R"(
<key>maxParticles</key><integer>40</integer>
<key>duration</key><real>2.5</real>
<key>emitterType</key><real>1</real>
<key>positionType</key><integer>2</integer>
<key>particleLifespan</key><real>0.5</real><key>particleLifespanVariance</key><real>0.1</real>
<key>angle</key><real>45</real><key>angleVariance</key><real>5</real>
<key>speed</key><real>120</real><key>speedVariance</key><real>12</real>
<key>gravityx</key><real>3</real><key>gravityy</key><real>-300</real>
<key>radialAcceleration</key><real>7</real><key>radialAccelVariance</key><real>0.7</real>
<key>tangentialAcceleration</key><real>8</real><key>tangentialAccelerationVariance</key><real>0.8</real>
<key>maxRadius</key><real>90</real><key>maxRadiusVariance</key><real>9</real>
<key>minRadius</key><real>10</real><key>minRadiusVariance</key><real>1</real>
<key>rotatePerSecond</key><real>30</real><key>rotatePerSecondVariance</key><real>3</real>
<key>startParticleSize</key><real>32</real><key>startParticleSizeVariance</key><real>4</real>
<key>finishParticleSize</key><real>2</real><key>finishParticleSizeVariance</key><real>1</real>
<key>rotationStart</key><real>10</real><key>rotationStartVariance</key><real>1</real>
<key>rotationEnd</key><real>20</real><key>rotationEndVariance</key><real>2</real>
<key>sourcePositionVariancex</key><real>6</real><key>sourcePositionVariancey</key><real>7</real>
<key>startColorRed</key><real>0.1</real><key>startColorGreen</key><real>0.2</real>
<key>startColorBlue</key><real>0.3</real><key>startColorAlpha</key><real>0.4</real>
<key>startColorVarianceRed</key><real>0.01</real><key>startColorVarianceAlpha</key><real>0.04</real>
<key>finishColorRed</key><real>0.5</real><key>finishColorBlue</key><real>0.7</real>
<key>finishColorVarianceGreen</key><real>0.06</real>
<key>blendFuncSource</key><integer>770</integer><key>blendFuncDestination</key><integer>1</integer>
<key>yCoordFlipped</key><true/>
)" + kTail);
    ParticleSystemQuad* system = ParticleSystemQuad::create(path);
    ASSERT_NE(system, nullptr);
    EXPECT_EQ(system->getTotalParticles(), 40);
    EXPECT_FLOAT_EQ(system->getDuration(), 2.5f);
    // No key sets the rate; it follows from 40 particles over a life of 0.5 s, which makes 80 per
    // second.
    EXPECT_FLOAT_EQ(system->getEmissionRate(), 80);
    EXPECT_EQ(system->getPositionType(), ParticleSystem::PositionType::GROUPED);
    EXPECT_EQ(system->getBlendFunc(), BlendFunc::ADDITIVE);
    // A list without texture entries still loads and just has no texture, unlike one whose named
    // texture can't be found.
    EXPECT_EQ(system->getTexture(), nullptr);
    const ParticleEmitterConfig& c = system->getEmitterConfig();
    EXPECT_EQ(c.mode, ParticleEmitterMode::RADIUS);
    // Settings for gravity and for radius are both read although the mode is RADIUS. maxRadius
    // becomes the start radius and minRadius the end radius. The flipped flag leaves the angle at
    // 45 and gravity.y at -300. The list has no finishColorGreen and no finishColorVarianceBlue,
    // so the 1 and the 0 near the end are defaults.
    const std::pair<float, float> values[] = {
        {c.life, 0.5f},
        {c.lifeVar, 0.1f},
        {c.angle, 45},
        {c.angleVar, 5},
        {c.speed, 120},
        {c.speedVar, 12},
        {c.gravity.x, 3},
        {c.gravity.y, -300},
        {c.radialAccel, 7},
        {c.radialAccelVar, 0.7f},
        {c.tangentialAccel, 8},
        {c.tangentialAccelVar, 0.8f},
        {c.startRadius, 90},
        {c.startRadiusVar, 9},
        {c.endRadius, 10},
        {c.endRadiusVar, 1},
        {c.rotatePerSecond, 30},
        {c.rotatePerSecondVar, 3},
        {c.startSize, 32},
        {c.startSizeVar, 4},
        {c.endSize, 2},
        {c.endSizeVar, 1},
        {c.startSpin, 10},
        {c.startSpinVar, 1},
        {c.endSpin, 20},
        {c.endSpinVar, 2},
        {c.posVar.x, 6},
        {c.posVar.y, 7},
        {c.startColor.r, 0.1f},
        {c.startColor.g, 0.2f},
        {c.startColor.b, 0.3f},
        {c.startColor.a, 0.4f},
        {c.startColorVar.r, 0.01f},
        {c.startColorVar.a, 0.04f},
        {c.endColor.r, 0.5f},
        {c.endColor.g, 1},
        {c.endColor.b, 0.7f},
        {c.endColorVar.g, 0.06f},
        {c.endColorVar.b, 0},
    };
    // The pairs carry no names, so a failure prints the index, counted from 0: setting 8 is
    // radialAccel.
    for (size_t i = 0; i < sizeof values / sizeof values[0]; ++i)
        EXPECT_FLOAT_EQ(values[i].first, values[i].second) << "setting " << i;
}

TEST(PropertyList, ReadsFlatValuesAndSkipsNestedOnes) {
    PropertyList list;
    std::string error;
    ASSERT_TRUE(
        list.parse(std::string(kHead) +
                       "<key>n</key><real> 2.5 </real><key>on</key><true/><key>off</key><false/>"
                       "<key>nested</key><dict><key>inner</key><real>1</real></dict>"
                       "<key>orphan</key><key>s</key><string>text</string><key>bad</key><real>x</real>" +
                       kTail,
                   error))
        << error;
    // The spaces around the number are skipped.
    EXPECT_FLOAT_EQ(list.getFloat("n"), 2.5f);
    EXPECT_EQ(list.getInt("on"), 1);
    // The fallback of 5 shows that a stored false is a real 0 and not taken for an absent key.
    EXPECT_EQ(list.getInt("off", 5), 0);
    // A nested dictionary is passed over whole: its own key gets no value and its inner keys don't
    // rise to the top level.
    EXPECT_FALSE(list.has("nested"));
    EXPECT_FALSE(list.has("inner"));
    // A key followed at once by another key is dropped without taking the next one's value, so "s"
    // still reads "text".
    EXPECT_FALSE(list.has("orphan"));
    EXPECT_EQ(list.getString("s"), "text");
    LogCapture capture;
    // Text that is no number does not fail the parse; it shows only when read as a number, which
    // gives the fallback and one message with the key in quotes.
    EXPECT_FLOAT_EQ(list.getFloat("bad", 3), 3);
    EXPECT_EQ(capture.count("\"bad\""), 1u);
    EXPECT_FLOAT_EQ(list.getFloat("absent", 4), 4);
}
