/*
 * Exercises the settings store through its JSON file: values are set, the instance is destroyed
 * and made again, and the getters or the raw file show what survived. The fixture points the
 * writable path at a temporary folder, so the singleton reads and writes there. Tests either let
 * the store write UserDefault.json or plant one by hand and then restart, since the content has to
 * be in place before the instance that loads it exists. Log capture counts the messages for
 * damaged files, skipped entries, failed conversions and refused values.
 */
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"
#include "kit/TempFolder.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <limits>
#include <nlohmann/json.hpp>
#include <stdlib.h>

using namespace engine;
namespace fs = std::filesystem;

namespace {
// The store and FileUtils are process-wide singletons, so both are reset around a test; otherwise
// one test's path and values would reach the next.
class PlatformUserDefault : public testing::Test {
protected:
    void SetUp() override {
        FileUtils::getInstance()->reset();
        FileUtils::getInstance()->setWritablePath(_dir);
        // Dropped after the path is set, so the first getInstance() in a test starts in the
        // temporary folder.
        UserDefault::destroyInstance();
    }
    void TearDown() override {
        // The instance goes while the writable path still names the temporary folder; the folder
        // itself is a member and outlives TearDown().
        UserDefault::destroyInstance();
        FileUtils::getInstance()->reset();
    }

    std::string storePath() const { return _dir + "/UserDefault.json"; }

    // Replaces the whole file. The stream is a temporary, so it is flushed and closed before the
    // call returns and a following restart() sees the full content. Binary mode keeps bytes such
    // as NUL and 0xff as given.
    void writeStore(const std::string& content) const {
        std::ofstream(storePath(), std::ios::binary) << content;
    }

    // A file that is missing gives an empty string, on which nlohmann::json::parse() throws, so a
    // test that parses the result also fails when nothing was written.
    std::string readStore() const {
        std::ifstream in(storePath(), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    // A fresh instance over the same file, as after a restart.
    static UserDefault* restart() {
        // Pointers taken earlier dangle after this; callers go on with the returned one.
        UserDefault::destroyInstance();
        return UserDefault::getInstance();
    }

    kit::TempFolder folder;
    // Initialised from folder, so it has to stay declared after it.
    std::string _dir = folder.path();
};
} // namespace

TEST_F(PlatformUserDefault, EverySetSurvivesARestartWithoutFlush) {
    // Nothing here calls flush(), so the values have to reach the file through the setters or
    // through the destruction in restart().
    UserDefault* store = UserDefault::getInstance();
    store->setBoolForKey("VoiceAudio", false);
    store->setIntegerForKey("diyindex", 5);
    store->setIntegerForKey("negative", -7);
    store->setFloatForKey("BgVolume", 0.3f);
    store->setFloatForKey("whole", 2.0f);
    store->setDoubleForKey("precise", 0.1);
    // Two three-byte UTF-8 characters, quotes and a line break, which JSON text has to escape and
    // give back byte for byte.
    store->setStringForKey("name", "crown/1.png \xe7\x9a\x87\xe5\x86\xa0 \"quoted\"\n");
    store->setIntegerForKey("diyindex", 6); // the last write wins

    store = restart();
    EXPECT_FALSE(store->getBoolForKey("VoiceAudio", true));
    EXPECT_EQ(store->getIntegerForKey("diyindex", 0), 6);
    EXPECT_EQ(store->getIntegerForKey("negative", 0), -7);
    // An exact comparison: the file has to hold enough digits for 0.3f to come back as the same
    // float.
    EXPECT_EQ(store->getFloatForKey("BgVolume", 1.0f), 0.3f);
    EXPECT_EQ(store->getDoubleForKey("precise", 0.0), 0.1);
    EXPECT_EQ(store->getStringForKey("name", ""), "crown/1.png \xe7\x9a\x87\xe5\x86\xa0 \"quoted\"\n");
    // The types came back too: a whole real stays a real, an integer stays an integer.
    EXPECT_EQ(store->getStringForKey("whole", ""), "2.0");
    EXPECT_EQ(store->getStringForKey("diyindex", ""), "6");
    EXPECT_EQ(store->getStringForKey("VoiceAudio", ""), "false");
    // Missing keys give the defaults.
    EXPECT_TRUE(store->getBoolForKey("AllAudio", true));
    EXPECT_EQ(store->getFloatForKey("EffectVolume", 1.0f), 1.0f);
    EXPECT_EQ(store->getIntegerForKey("eardiyindex", 0), 0);
}

TEST_F(PlatformUserDefault, WritesLeaveOnlyTheStoreFile) {
    UserDefault* store = UserDefault::getInstance();
    for (int i = 0; i < 20; ++i)
        store->setIntegerForKey("k" + std::to_string(i), i);
    EXPECT_TRUE(store->flush());
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(_dir))
        names.push_back(entry.path().filename().string());
    // Comparing the full listing also catches a temporary or backup file left beside the store.
    EXPECT_EQ(names, std::vector<std::string>{"UserDefault.json"});
    // Twenty keys in the file show that later writes kept the earlier entries.
    EXPECT_EQ(nlohmann::json::parse(readStore()).size(), 20u);
}

TEST_F(PlatformUserDefault, DamagedFileReadsAsEmptyOnceLoggedAndTheNextSetWritesASoundFile) {
    // The binary entry passes its length, 4 bytes plus the 8 of " garbage", because a plain
    // literal would end at its leading NUL.
    const std::string damaged[] = {
        "",                                          // cut to nothing
        "{\"AllAudio\": false, \"BgVolume\": 0.",    // cut mid-number
        "{\"AllAudio\": false, \"diyindex\": 3",     // cut before the closing brace
        std::string("\x00\x01\xff\xfe garbage", 12), // not text at all
        "[true, 3]",                                 // valid JSON but not an object
        "{\"name\": \"\xff\xfe\"}",                  // a string that is not UTF-8
    };
    for (const std::string& content : damaged) {
        SCOPED_TRACE(testing::Message() << "file: " << testing::PrintToString(content));
        writeStore(content);
        // Starts before restart(), as loading is what logs. From the second round on, the previous
        // instance is still alive when the file is overwritten, so destroyInstance() must not
        // write its old values over the planted damage.
        LogCapture capture;
        UserDefault* store = restart();
        EXPECT_EQ(capture.lines().size(), 1u);
        EXPECT_TRUE(capture.contains("damaged"));
        // Two of the files hold a readable "AllAudio": false before the cut, and one of them
        // "diyindex": 3. Getting the defaults shows that nothing is salvaged from a damaged file.
        EXPECT_TRUE(store->getBoolForKey("AllAudio", true));
        EXPECT_EQ(store->getIntegerForKey("diyindex", 0), 0);

        store->setIntegerForKey("diyindex", 2);
        // The damaged text is gone after one set: the file parses and holds just the new key.
        nlohmann::json written = nlohmann::json::parse(readStore());
        EXPECT_EQ(written, nlohmann::json({{"diyindex", 2}}));
        EXPECT_EQ(restart()->getIntegerForKey("diyindex", 0), 2);
    }
}

TEST_F(PlatformUserDefault, EntriesOfOtherKindsAreSkippedWithOneMessage) {
    writeStore(R"({"AllAudio": false, "list": [1, 2], "nothing": null, "nested": {"a": 1}, "diyindex": 4})");
    LogCapture capture;
    UserDefault* store = restart();
    // Three entries are unusable here, the list, the null and the nested object, yet they share a
    // single message, and their neighbours still load.
    EXPECT_EQ(capture.lines().size(), 1u);
    EXPECT_TRUE(capture.contains("skipped"));
    EXPECT_FALSE(store->getBoolForKey("AllAudio", true));
    EXPECT_EQ(store->getIntegerForKey("diyindex", 0), 4);
    EXPECT_EQ(store->getIntegerForKey("list", 9), 9);
}

TEST_F(PlatformUserDefault, AFileWrittenByHandIsReadWithItsTypes) {
    writeStore(R"({"VoiceAudio": false, "diyindex": 5, "BgVolume": 0.5, "huge": 99999999999})");
    UserDefault* store = restart();
    EXPECT_FALSE(store->getBoolForKey("VoiceAudio", true));
    EXPECT_EQ(store->getIntegerForKey("diyindex", 0), 5);
    EXPECT_EQ(store->getFloatForKey("BgVolume", 1.0f), 0.5f);
    // 99999999999 is above the int maximum, so the integer getter clamps instead of wrapping,
    // while the double getter below still gives the full value.
    EXPECT_EQ(store->getIntegerForKey("huge", 0), std::numeric_limits<int>::max());
    EXPECT_EQ(store->getDoubleForKey("huge", 0), 99999999999.0);
}

TEST_F(PlatformUserDefault, ReadingWithAnotherGetterConverts) {
    UserDefault* store = UserDefault::getInstance();
    store->setBoolForKey("bool", true);
    store->setIntegerForKey("int", -3);
    store->setIntegerForKey("zero", 0);
    store->setDoubleForKey("real", -2.75);
    // 1e20 is beyond even a 64-bit integer, and casting such a double to an integer type is
    // undefined in C++, so the range has to be checked before the cast.
    store->setDoubleForKey("bigReal", 1e20);
    store->setStringForKey("textTrue", "true");
    store->setStringForKey("textZero", "0");
    store->setStringForKey("textInt", "42");
    store->setStringForKey("textReal", "1.5");
    store->setStringForKey("textWord", "hello");

    EXPECT_EQ(store->getIntegerForKey("bool", 9), 1);
    EXPECT_EQ(store->getFloatForKey("bool", 9), 1.0f);
    EXPECT_TRUE(store->getBoolForKey("int", false));
    EXPECT_FALSE(store->getBoolForKey("zero", true));
    EXPECT_EQ(store->getDoubleForKey("int", 9), -3.0);
    EXPECT_EQ(store->getStringForKey("int", ""), "-3");
    EXPECT_EQ(store->getIntegerForKey("real", 9), -2); // toward zero
    EXPECT_EQ(store->getIntegerForKey("bigReal", 9), std::numeric_limits<int>::max());
    // Any nonzero number counts as true, negative ones included.
    EXPECT_TRUE(store->getBoolForKey("real", false));
    EXPECT_EQ(store->getStringForKey("real", ""), "-2.75");
    EXPECT_TRUE(store->getBoolForKey("textTrue", false));
    EXPECT_FALSE(store->getBoolForKey("textZero", true));
    EXPECT_EQ(store->getIntegerForKey("textInt", 0), 42);
    EXPECT_EQ(store->getFloatForKey("textReal", 0), 1.5f);

    // Begins after the conversions that succeed, so it sees just the failing ones.
    LogCapture capture;
    // Text has to be an integer as a whole: "1.5" gives the default 7, not 1, unlike the stored
    // real -2.75, which was cut to -2.
    EXPECT_EQ(store->getIntegerForKey("textReal", 7), 7); // "1.5" is not an integer
    EXPECT_EQ(store->getIntegerForKey("textWord", 7), 7);
    EXPECT_EQ(store->getFloatForKey("textWord", 0.25f), 0.25f);
    EXPECT_TRUE(store->getBoolForKey("textWord", true));
    // One message for each of the three failed reads of "textWord"; the failed "textReal" read is
    // not among them.
    EXPECT_EQ(capture.count("hello"), 3u);
}

TEST_F(PlatformUserDefault, ValuesJsonCannotHoldAreRefusedAndTheFileStaysSound) {
    UserDefault* store = UserDefault::getInstance();
    // A valid value goes in first, to show that the refused NaN leaves it in place.
    store->setFloatForKey("BgVolume", 0.5f);
    LogCapture capture;
    // JSON has no NaN or infinity, and nlohmann::json would write them as null. Its dump() also
    // throws by default on text that is not UTF-8, so one bad string or key could spoil the write
    // of the whole store. "\xc3" opens a two-byte sequence that never ends.
    store->setFloatForKey("BgVolume", std::nanf(""));
    store->setDoubleForKey("inf", std::numeric_limits<double>::infinity());
    store->setStringForKey("bad", "\xff\xfe");
    store->setIntegerForKey("", 1);
    store->setIntegerForKey("\xc3", 1);
    EXPECT_EQ(capture.lines().size(), 5u);

    store = restart();
    EXPECT_EQ(store->getFloatForKey("BgVolume", 1.0f), 0.5f);
    // None of the refused keys is in the file, not even as null.
    EXPECT_EQ(nlohmann::json::parse(readStore()), nlohmann::json({{"BgVolume", 0.5}}));
}

TEST_F(PlatformUserDefault, ARemovedWritableFolderIsMadeAgainOnTheNextSet) {
    UserDefault* store = UserDefault::getInstance();
    // The folder goes while the instance is alive, so the setter itself has to make it again.
    fs::remove_all(_dir);
    store->setBoolForKey("AllAudio", false);
    // The default is true, so false can come only from a file that was really written.
    EXPECT_FALSE(restart()->getBoolForKey("AllAudio", true));
}
