// Against the JVM: saving into the album writes a JPEG without alpha named by the local date and time in the
// album folder under the host's storage path, tells the caller, then asks the host to index it; a storage
// path that is empty, missing or the root fails the save without writing anything.
#include "kit/JavaHost.h"

#include "bridge/ZPXInternalLibManager.h"
#include "engine/platform/Clock.h"
#include "engine/render/Image.h"

#include "engine/tests/kit/TempFolder.h"

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {
// 2025-03-03 09:05:07 UTC.
constexpr long kSaveTime = 1740992707;

class AlbumSaveTest : public testing::Test {
protected:
    void SetUp() override {
        setenv("TZ", "UTC", 1);
        tzset();
        engine::Clock::getInstance()->useSimulated(kSaveTime, 250000);
        JavaHost::env();
        JavaHost::start();
        _image = new engine::Image();
        std::vector<unsigned char> pixels(8 * 8 * 4, 180);
        ASSERT_TRUE(_image->initWithRawData(pixels.data(), pixels.size(), 8, 8, 8));
    }
    void TearDown() override {
        _image->release();
        engine::Clock::getInstance()->useReal();
    }

    // Saves as the photo booth does: the alert tells the player how it went.
    std::vector<bool> save(const std::string& folder) {
        std::vector<bool> answers;
        ZPXInternalLibManager* system = ZPXInternalLibManager::getInstance();
        system->saveToAlbum(
            _image,
            [&](bool saved) {
                answers.push_back(saved);
                system->popAlertDialog(saved ? "Save Successfully!" : "Save Failed!");
            },
            folder);
        return answers;
    }

    static bool called(const std::vector<std::string>& calls, const std::string& prefix) {
        return std::any_of(calls.begin(), calls.end(),
                           [&](const std::string& call) { return call.rfind(prefix, 0) == 0; });
    }

    engine::Image* _image = nullptr;
};

TEST_F(AlbumSaveTest, WritesAJpegNamedByTheLocalTimeThenIndexesIt) {
    kit::TempFolder storage;
    JavaHost::setStoragePath(storage.path().c_str());
    JavaHost::clearCalls();

    EXPECT_EQ(save("Tressory"), std::vector<bool>{true});
    const std::string name = "Tressory/2025-03-03 09:05:07.jpg";
    const std::string bytes = storage.read(name);
    ASSERT_GT(bytes.size(), 4u) << "no file at " << (storage / name);
    EXPECT_EQ(bytes.substr(0, 2), "\xFF\xD8");
    EXPECT_EQ(bytes.substr(bytes.size() - 2), "\xFF\xD9");
    const size_t frame = bytes.find("\xFF\xC0");
    ASSERT_NE(frame, std::string::npos);
    EXPECT_EQ(static_cast<int>(bytes[frame + 9]), 3) << "three colour components, no alpha";

    // The storage path is asked for once; the caller hears before the host indexes the file.
    EXPECT_EQ(JavaHost::calls(), (std::vector<std::string>{
                                     "SystemFunction.getSdCardPath()",
                                     "SystemFunction.popAlertDialog(\"Save Successfully!\")",
                                     "SystemFunction.refreshDCIM(\"" + (storage / name) + "\")",
                                 }));

    // Within the same second the second and third photos are kept beside the first.
    EXPECT_EQ(save("Tressory"), std::vector<bool>{true});
    EXPECT_EQ(save("Tressory"), std::vector<bool>{true});
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(storage / "Tressory"),
                            std::filesystem::directory_iterator()),
              3);
    EXPECT_EQ(storage.read(name), bytes) << "the first photo is not overwritten";
    EXPECT_GT(storage.read("Tressory/2025-03-03 09:05:07 (2).jpg").size(), 4u);
    EXPECT_GT(storage.read("Tressory/2025-03-03 09:05:07 (3).jpg").size(), 4u);
}

TEST_F(AlbumSaveTest, AnUnusableStoragePathFailsWithoutWritingAnything) {
    const char* const folder = "AlbumSaveTestFolder";
    const std::vector<const char*> paths = {"", nullptr, "/", "relative/storage"};
    for (const char* path : paths) {
        const std::string shown = path ? std::string("\"") + path + "\"" : "null";
        JavaHost::setStoragePath(path);
        JavaHost::clearCalls();
        EXPECT_EQ(save(folder), std::vector<bool>{false}) << shown;
        const std::vector<std::string> calls = JavaHost::calls();
        EXPECT_FALSE(called(calls, "SystemFunction.refreshDCIM")) << shown;
        EXPECT_EQ(calls.back(), "SystemFunction.popAlertDialog(\"Save Failed!\")") << shown;
        EXPECT_FALSE(std::filesystem::exists(std::string("/") + folder)) << shown;
        EXPECT_FALSE(std::filesystem::exists(std::string("relative/storage/") + folder)) << shown;
    }
}
} // namespace
