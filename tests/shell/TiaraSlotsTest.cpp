/*
 * Checks how FileManager keeps at most five saved pictures per folder, each with an icon, and
 * reuses their positions as a ring. Small writer functions put readable text in place of images,
 * so slots() can tell which save each position holds. The state lives in the files and in stored
 * index keys, so startRun() can stand for a restart by opening a new harness over the same folder.
 * Other tests break a write, damage the index or add foreign files and check what remains.
 */
#include "manage/FileManager.h"

#include "engine/app/Harness.h"
#include "engine/platform/UserDefault.h"

#include "engine/tests/kit/TempFolder.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <set>
#include <string>
#include <vector>

using engine::UserDefault;
namespace fs = std::filesystem;

namespace {
// Stands for the captured picture: writes recognisable bytes so the tests can tell the tiaras apart.
FileManager::ImageWriter writes(const std::string& content) {
    // The content is captured by copy, so the writer stays valid after the argument is gone. The
    // stream's state is the result: false if the file could not be opened or written.
    return [content](const std::string& path) {
        std::ofstream out(path, std::ios::binary);
        out << content;
        return static_cast<bool>(out);
    };
}

// Reports failure without touching the path, so no file appears either.
FileManager::ImageWriter fails() {
    return [](const std::string&) { return false; };
}

class TiaraSlotsTest : public testing::Test {
protected:
    void SetUp() override { startRun(); }

    // A new run over the same writable folder: the store is read again from its file.
    void startRun() {
        // The old harness ends before the new one opens the same folder, so two of them never work
        // on one store.
        harness.reset();
        engine::HarnessOptions options;
        options.writablePath = writable.path() + "/";
        harness = std::make_unique<engine::Harness>(options);
    }

    // Uses the overload that takes writers, so no view or render texture is needed. Image and icon
    // carry the same label, which lets slots() check that they belong together.
    bool save(const std::string& tiara) {
        return FileManager::getInstance()->saveFile("crown", writes("image " + tiara),
                                                    writes("icon " + tiara));
    }
    // A missing file reads as an empty string, and slots() relies on that to recognise a free
    // position.
    std::string image(int n) const { return writable.read("crown/" + std::to_string(n) + ".png"); }
    std::string icon(int n) const { return writable.read("crown/icon/" + std::to_string(n) + ".png"); }
    // The default of -100 is no possible position, so it tells a key that was never stored from a
    // stored 0.
    int storedIndex() const { return UserDefault::getInstance()->getIntegerForKey("diyindex", -100); }
    // Which tiara each position holds, "" for an empty one.
    std::vector<std::string> slots() const {
        std::vector<std::string> held;
        for (int n = 1; n <= 5; ++n) {
            const std::string content = image(n);
            // For "image t1", substr(5) is " t1", which makes the expected icon text "icon t1",
            // and substr(6) is the bare label "t1". An empty position must have no icon either.
            EXPECT_EQ(icon(n), content.empty() ? "" : "icon" + content.substr(5)) << "position " << n;
            held.push_back(content.empty() ? "" : content.substr(6));
        }
        return held;
    }
    // Writes the texts that save() would produce but leaves the stored index alone, so a test can
    // combine any files with any index.
    void putSlot(int n, const std::string& tiara) const {
        writable.put("crown/" + std::to_string(n) + ".png", "image " + tiara);
        writable.put("crown/icon/" + std::to_string(n) + ".png", "icon " + tiara);
    }

    // Declared before the harness, so it is destroyed after it and the folder outlasts the harness
    // that works in it.
    kit::TempFolder writable;
    std::unique_ptr<engine::Harness> harness;
};

using Slots = std::vector<std::string>;

TEST_F(TiaraSlotsTest, SixSavesInARowKeepTheLastFive) {
    // Positions count from 1, and after 5 the next is 1 again. The seventh save shows that the
    // ring moves on from there instead of staying at 1.
    const int expectedPositions[] = {1, 2, 3, 4, 5, 1, 2};
    for (int i = 0; i < 7; ++i) {
        ASSERT_TRUE(save("t" + std::to_string(i + 1)));
        EXPECT_EQ(storedIndex(), expectedPositions[i]) << "save " << i + 1;
        if (i == 5) {
            EXPECT_EQ(slots(), (Slots{"t6", "t2", "t3", "t4", "t5"}));
        }
    }
    EXPECT_EQ(slots(), (Slots{"t6", "t7", "t3", "t4", "t5"}));
}

TEST_F(TiaraSlotsTest, AfterARestartWithThreeSavedTheRingOverwritesOnlyTheOldest) {
    ASSERT_TRUE(save("a"));
    ASSERT_TRUE(save("b"));
    ASSERT_TRUE(save("c"));
    // The manager keeps nothing of its own between saves: the files and "diyindex" are the whole ring, so a
    // new run sees exactly what a new process would.
    startRun();
    EXPECT_EQ(FileManager::getInstance()->getIndex(), 3);

    // The index of 3 survived the restart, so d and e take the free positions 4 and 5. With all
    // five taken, f follows index 5 round to 1 and replaces a, the oldest, and g goes to 2.
    ASSERT_TRUE(save("d"));
    ASSERT_TRUE(save("e"));
    EXPECT_EQ(slots(), (Slots{"a", "b", "c", "d", "e"}));
    ASSERT_TRUE(save("f"));
    EXPECT_EQ(slots(), (Slots{"f", "b", "c", "d", "e"}));
    ASSERT_TRUE(save("g"));
    EXPECT_EQ(slots(), (Slots{"f", "g", "c", "d", "e"}));
}

// The lowest free position comes first whatever the index says: with 1 and 3 present and index 3,
// the save goes to 2, not 4. With none free it goes to the one after the index, so 2 gives 3 and 5
// gives 1.
TEST_F(TiaraSlotsTest, ASaveTakesAFreePositionBeforeItOverwritesAndTheRingFollowsTheLastSave) {
    struct Row {
        std::set<int> present;
        int storedIndex; // as a previous run left it (0 is also what a fresh install reads)
        int expected;
        bool logsBadIndex;
    };
    const Row rows[] = {
        {{}, 0, 1, false},
        {{1, 2, 3, 4}, 4, 5, false},
        {{2, 3, 4, 5}, 5, 1, false}, // a position freed from outside is used, nothing overwritten
        {{1, 3}, 3, 2, false},
        {{1, 2, 3, 4, 5}, 5, 1, false},
        {{1, 2, 3, 4, 5}, 2, 3, false},
        {{1, 2, 3, 4, 5}, 0, 1, false},
        {{1, 2, 3, 4, 5}, 7, 1, true}, // a damaged index starts the ring again
        {{1, 2, 3, 4, 5}, -2, 1, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << row.present.size() << " present, diyindex " << row.storedIndex);
        fs::remove_all(writable / "crown");
        for (int n : row.present)
            putSlot(n, "old" + std::to_string(n));
        // Stored before startRun(), so the new run finds the index the way an earlier run would
        // have left it.
        UserDefault::getInstance()->setIntegerForKey("diyindex", row.storedIndex);
        startRun();
        harness->logs().clear();

        ASSERT_TRUE(save("new"));
        EXPECT_EQ(storedIndex(), row.expected);
        const Slots held = slots();
        for (int n = 1; n <= 5; ++n) {
            if (n == row.expected)
                EXPECT_EQ(held[n - 1], "new");
            else
                EXPECT_EQ(held[n - 1], row.present.count(n) ? "old" + std::to_string(n) : "");
        }
        // The message belongs to a damaged index alone; 0 and 5 are valid ends of the range and
        // must stay quiet.
        EXPECT_EQ(harness->logs().contains("outside 0..5"), row.logsBadIndex);
    }
}

// With five saved, the next position is 1, which holds t1. A failure must leave t1's image and
// icon and the index of 5 as they were, so every row aims at position 1 again.
TEST_F(TiaraSlotsTest, AFailedWriteIsReportedAndReplacesNothing) {
    for (int n = 1; n <= 5; ++n)
        ASSERT_TRUE(save("t" + std::to_string(n)));
    const Slots before = slots();
    struct Row {
        const char* what;
        FileManager::ImageWriter image;
        FileManager::ImageWriter icon;
    };
    // In the second row the image has already been written when the icon fails, so the pair must
    // not be replaced by halves. In the third the writer returns true without making a file, so
    // its result alone must not count as success.
    const Row rows[] = {
        {"image fails", fails(), writes("icon x")},
        {"icon fails", writes("image x"), fails()},
        {"claims success without a file", [](const std::string&) { return true; }, writes("icon x")},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        harness->logs().clear();
        EXPECT_FALSE(FileManager::getInstance()->saveFile("crown", row.image, row.icon));
        EXPECT_EQ(slots(), before);
        EXPECT_EQ(storedIndex(), 5);
        EXPECT_TRUE(harness->logs().contains("position 1 of \"crown\" could not be written"));
    }
    // Nothing of the failed attempts shows up in the lists.
    std::vector<std::string> images, icons;
    // A leftover picture from a failed attempt would make these lists longer than 5.
    FileManager::getInstance()->loadFile(images, icons, "crown");
    EXPECT_EQ(images.size(), 5u);
    EXPECT_EQ(icons.size(), 5u);
    // The next good save still goes where the failed ones would have.
    ASSERT_TRUE(save("t6"));
    EXPECT_EQ(slots(), (Slots{"t6", "t2", "t3", "t4", "t5"}));
}

TEST_F(TiaraSlotsTest, AFolderThatCannotBeMadeFailsTheSave) {
    // A file already has the name the icon folder needs, so the folder cannot be created. The save
    // stops there, with no image written and the index never stored.
    writable.put("crown/icon", "a file where the icon folder belongs");
    EXPECT_FALSE(save("a"));
    EXPECT_TRUE(harness->logs().contains("the folders of \"crown\" cannot be made"));
    EXPECT_EQ(image(1), "");
    EXPECT_EQ(storedIndex(), -100);

    // The name would lead out of the writable folder, so it is refused before any folder is made.
    EXPECT_FALSE(FileManager::getInstance()->saveFile("../crown", writes("x"), writes("y")));
    EXPECT_TRUE(harness->logs().contains("is not a folder name"));
}

// The folder name selects the index key. Six saves bring the earring ring round to 1, while the
// other index still reads 0 because nothing was saved under it.
TEST_F(TiaraSlotsTest, TheEarringFolderKeepsItsOwnRing) {
    for (int n = 0; n < 6; ++n)
        ASSERT_TRUE(FileManager::getInstance()->saveFile("earingDIY", writes("e"), writes("i")));
    EXPECT_EQ(FileManager::getInstance()->getEarDiyIndex(), 1);
    EXPECT_EQ(FileManager::getInstance()->getIndex(), 0);
    EXPECT_EQ(FileManager::getInstance()->checkFileCount(writable / "earingDIY"), 5);
}

TEST_F(TiaraSlotsTest, ListingKeepsPairedPicturesSortedAndSkipsForeignFiles) {
    putSlot(3, "c");
    putSlot(1, "a");
    writable.put("crown/extra.jpg", "jpg");
    writable.put("crown/icon/extra.jpg", "jpg");
    // Foreign or unusable entries: not pictures, names shorter than the suffix, a folder, unpaired pictures.
    writable.put("crown/notes.txt", "text");
    writable.put("crown/ng", "short");
    writable.put("crown/a", "short");
    writable.put("crown/PHOTO.PNG", "upper case");
    fs::create_directories(writable / "crown/folder.png");
    writable.put("crown/2.png", "image without icon");
    writable.put("crown/icon/4.png", "icon without image");

    // loadFile appends, so the entry already in the list stays in front and the sorted paths
    // follow it.
    std::vector<std::string> images = {"kept"}, icons;
    FileManager::getInstance()->loadFile(images, icons, "crown");
    const std::string folder = writable.path() + "/crown/";
    // PHOTO.PNG is left out because the suffix is compared with its case, and folder.png because
    // it is a directory. 2.png and icon/4.png are left out because each lacks its partner.
    EXPECT_EQ(images,
              (std::vector<std::string>{"kept", folder + "1.png", folder + "3.png", folder + "extra.jpg"}));
    EXPECT_EQ(icons, (std::vector<std::string>{folder + "icon/1.png", folder + "icon/3.png",
                                               folder + "icon/extra.jpg"}));
    EXPECT_TRUE(harness->logs().contains(folder + "notes.txt\" is not a .png or .jpg picture"));
    EXPECT_TRUE(harness->logs().contains(folder + "ng\" is not a .png or .jpg picture"));
    EXPECT_TRUE(harness->logs().contains(folder + "2.png\" has no icon"));
    EXPECT_TRUE(harness->logs().contains(folder + "icon/4.png\" has no image"));
    EXPECT_EQ(FileManager::getInstance()->checkFileCount(folder), 3);

    // The foreign files take no position: the next save fills the first free one.
    ASSERT_TRUE(save("new"));
    // Whether a position is free depends on the image file: 2.png takes position 2 even without an
    // icon, while the lone icon/4.png does not take 4. With 1 and 3 held as well, 4 is the first
    // free one.
    EXPECT_EQ(storedIndex(), 4);
}

// A folder that does not exist yet is normal before the first save, so it gives empty lists and a
// count of 0 without a message.
TEST_F(TiaraSlotsTest, AMissingFolderListsNothingQuietly) {
    std::vector<std::string> images, icons;
    FileManager::getInstance()->loadFile(images, icons, "crown");
    EXPECT_TRUE(images.empty());
    EXPECT_TRUE(icons.empty());
    EXPECT_FALSE(harness->logs().contains("invalid path"));
    EXPECT_EQ(FileManager::getInstance()->checkFileCount(writable / "crown"), 0);
}

TEST_F(TiaraSlotsTest, IndexAndCountAccessorsPersist) {
    FileManager::getInstance()->setInex(4);
    FileManager::getInstance()->setEarDiyInex(2);
    FileManager::getInstance()->setAddDiyNums(12);
    FileManager::getInstance()->setEarDiyNums(3);
    // The values are read back in a new run, so the setters must have brought them into the stored
    // file and not just into memory.
    startRun();
    EXPECT_EQ(FileManager::getInstance()->getIndex(), 4);
    EXPECT_EQ(FileManager::getInstance()->getEarDiyIndex(), 2);
    EXPECT_EQ(FileManager::getInstance()->getAddDiyNums(), 12);
    EXPECT_EQ(FileManager::getInstance()->getEarDiyNums(), 3);
    // Reads the raw key, which also fixes its name and its type, a double. A getter and setter
    // changed together would still agree with each other but would lose counts already stored.
    EXPECT_DOUBLE_EQ(UserDefault::getInstance()->getDoubleForKey("DiyNums", 0), 12.0);
}
} // namespace
