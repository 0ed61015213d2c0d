/*
 * Stores pictures in numbered slots of a folder, each with an icon of the same file name, and
 * lists them back as matched pairs. A save writes both pictures to a staging folder, renames them
 * into the chosen slot and then records the slot number in UserDefault. The render-texture form of
 * saveFile only builds two writer callbacks; the general form picks the slot and does the file
 * work. Listing scans the image and icon folders separately and drops entries without a
 * counterpart.
 */
#include "manage/FileManager.h"

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"
#include "engine/render/Image.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "util/FileUtility.h"

#include <GLES2/gl2ext.h>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <set>

namespace {
const char* const kDiyIndexKey = "diyindex";
const char* const kEarDiyIndexKey = "eardiyindex";
const char* const kDiyNumsKey = "DiyNums";
const char* const kEarDiyNumsKey = "EarDiyNums";
const char* const kEarringFolder = "earingDIY";
// Where a save is written before it replaces a slot; a folder, so the listing never shows it.
const char* const kStagingFolder = ".saving";

std::string withSlash(std::string path) {
    // A path that already ends in a slash is left alone, so that appending a name never doubles
    // it.
    if (path.empty() || path.back() != '/')
        path += '/';
    return path;
}

std::string folderPathOf(const std::string& folder) {
    return withSlash(engine::FileUtils::getInstance()->getWritablePath() + folder);
}

std::string slotName(int position) {
    return std::to_string(position) + ".png";
}

std::string fileNameOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    // The bare name is what an image and its icon have in common: ".../3.png" and ".../icon/3.png"
    // both give "3.png".
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool endsWith(const std::string& text, const char* suffix) {
    const size_t length = std::strlen(suffix);
    // The size test must come first, because the unsigned subtraction would wrap round for a text
    // shorter than the suffix. Case counts, so "a.PNG" does not end with ".png".
    return text.size() >= length && text.compare(text.size() - length, length, suffix) == 0;
}

// The store is outside input: a value that is no position would send the ring past the five slots.
int readPosition(const char* key) {
    const int stored = engine::UserDefault::getInstance()->getIntegerForKey(key, 0);
    // Zero is accepted beside 1 to 5: it is also the default for a key never written, and means
    // that no position has been saved yet.
    if (stored >= 0 && stored <= FileManager::kSlotCount)
        return stored;
    engine::log("FileManager: stored \"%s\" %d is outside 0..%d; the ring starts again at 1", key, stored,
                FileManager::kSlotCount);
    return 0;
}

bool makeDirectory(const std::string& path) {
    std::string trimmed = path;
    // Callers pass paths with a closing slash, which is stripped here. The loop stops at one
    // character, so "/" does not become an empty path.
    while (trimmed.size() > 1 && trimmed.back() == '/')
        trimmed.pop_back();
    return FileUtility::createDirectory(trimmed.c_str());
}

bool moveInto(const std::string& from, const std::string& to) {
    // rename replaces a file already at the destination, which is how a full slot gets its new
    // picture.
    if (std::rename(from.c_str(), to.c_str()) == 0)
        return true;
    engine::log("FileManager: cannot move \"%s\" to \"%s\": %s", from.c_str(), to.c_str(),
                std::strerror(errno));
    return false;
}

// Keeps the entries of `paths` whose file name is in `names`; the others are logged as unpaired.
std::vector<std::string> keepPaired(const std::vector<std::string>& paths, const std::set<std::string>& names,
                                    const char* missing) {
    std::vector<std::string> kept;
    for (const std::string& path : paths) {
        // Kept entries stay in their input order, which loadFile needs for its two lists to match
        // by index.
        if (names.count(fileNameOf(path)))
            kept.push_back(path);
        else
            engine::log("FileManager: \"%s\" has no %s; not listed", path.c_str(), missing);
    }
    return kept;
}

std::set<std::string> fileNames(const std::vector<std::string>& paths) {
    std::set<std::string> names;
    for (const std::string& path : paths)
        names.insert(fileNameOf(path));
    return names;
}
} // namespace

FileManager* FileManager::getInstance() {
    static FileManager* instance = new FileManager();
    return instance;
}

bool FileManager::saveFile(engine::RenderTexture* texture, const std::string& folder, float iconScale,
                           const engine::Vec2& position) {
    if (!texture) {
        engine::log("FileManager::saveFile: no render texture; nothing saved");
        return false;
    }
    // Written as a negated comparison so that NaN is refused too; a test for "<= 0" would let it
    // through.
    if (!(iconScale > 0.0f)) {
        engine::log("FileManager::saveFile: icon scale %f makes no icon; nothing saved", iconScale);
        return false;
    }
    // The capture may still be queued.
    engine::Director::getInstance()->getRenderer()->render();

    // newImage hands over an image that is released here whether or not the file was written. A
    // missing image counts as a failed write.
    const auto writeImage = [texture](const std::string& path) {
        engine::Image* image = texture->newImage();
        const bool written = image && image->saveToFile(path, false);
        engine::safeRelease(image);
        return written;
    };
    const auto writeIcon = [texture, iconScale, position](const std::string& path) {
        engine::Sprite* sprite = texture->getSprite();
        sprite->setAnchorPoint(engine::Vec2::ZERO);
        sprite->setPosition(position);
        // The icon target has the size of the scaled sprite, with fractions cut off by the casts
        // below: 400 by 300 at 0.25 gives 100 by 75.
        const engine::Size size = sprite->getContentSize() * iconScale;
        engine::RenderTexture* icon = engine::RenderTexture::create(
            static_cast<int>(size.width), static_cast<int>(size.height),
            engine::RenderTexture::PixelFormat::RGBA8888, GL_DEPTH24_STENCIL8_OES);
        if (!icon) {
            engine::log("FileManager::saveFile: no %dx%d icon target", static_cast<int>(size.width),
                        static_cast<int>(size.height));
            return false;
        }
        sprite->setScale(iconScale);
        icon->begin();
        sprite->visit();
        icon->end();
        // The sprite belongs to the caller's texture, so the icon's scale must not stay on it.
        sprite->setScale(1.0f);
        // The icon's drawing may only be queued so far; it has to run before newImage reads the
        // pixels.
        engine::Director::getInstance()->getRenderer()->render();
        engine::Image* image = icon->newImage();
        const bool written = image && image->saveToFile(path, false);
        engine::safeRelease(image);
        return written;
    };
    // Both writers run before this call returns and are not kept, so the texture pointer they
    // capture needs to live no longer than that.
    return saveFile(folder, writeImage, writeIcon);
}

bool FileManager::saveFile(const std::string& folder, const ImageWriter& writeImage,
                           const ImageWriter& writeIcon) {
    // The name becomes a single path component under the writable path, so anything that would
    // lead to another level is refused: "a/b", "." and "..".
    if (folder.empty() || folder.find('/') != std::string::npos || folder == "." || folder == "..") {
        engine::log("FileManager::saveFile: \"%s\" is not a folder name; nothing saved", folder.c_str());
        return false;
    }
    // Calling an empty std::function throws, so both writers are checked before any folder is
    // made.
    if (!writeImage || !writeIcon) {
        engine::log("FileManager::saveFile: nothing to write; nothing saved");
        return false;
    }
    const std::string folderPath = folderPathOf(folder);
    const std::string iconPath = folderPath + "icon/";
    const std::string stagingPath = folderPath + kStagingFolder + "/";
    // Parents are made before their children, and the chain stops at the first failure. Every save
    // repeats these calls, so makeDirectory has to report true for a folder that already exists.
    if (!makeDirectory(engine::FileUtils::getInstance()->getWritablePath()) || !makeDirectory(folderPath) ||
        !makeDirectory(iconPath) || !makeDirectory(stagingPath)) {
        engine::log("FileManager::saveFile: the folders of \"%s\" cannot be made; nothing saved",
                    folder.c_str());
        return false;
    }

    // Only the earring folder has its own key; all other folders share one stored position.
    const char* key = folder == kEarringFolder ? kEarDiyIndexKey : kDiyIndexKey;
    int position = 0;
    // Takes the lowest free number: with 1, 2 and 4 present the save goes to 3. Only the images
    // decide; an icon alone does not occupy a slot.
    for (int n = 1; n <= kSlotCount && position == 0; ++n) {
        if (!FileUtility::isFile((folderPath + slotName(n)).c_str()))
            position = n;
    }
    // Reached with all five slots taken. A stored 2 leads to 3, a stored 5 wraps to 1, and 0 also
    // gives 1.
    if (position == 0)
        position = readPosition(key) % kSlotCount + 1;

    const std::string stagedImage = stagingPath + "image.png";
    const std::string stagedIcon = stagingPath + "icon.png";
    // Leftovers of an interrupted save must not pass for this one's pictures.
    std::remove(stagedImage.c_str());
    std::remove(stagedIcon.c_str());
    // Both pictures must be complete before either replaces anything of the slot.
    const bool saved = writeImage(stagedImage) && writeIcon(stagedIcon) &&
                       FileUtility::isFile(stagedImage.c_str()) && FileUtility::isFile(stagedIcon.c_str()) &&
                       moveInto(stagedIcon, iconPath + slotName(position)) &&
                       moveInto(stagedImage, folderPath + slotName(position));
    // The chain above stops at its first failure, so no move is tried unless both writers reported
    // success and both staged files exist. A writer may have left a partial file, hence the
    // removal.
    if (!saved) {
        std::remove(stagedImage.c_str());
        std::remove(stagedIcon.c_str());
        engine::log("FileManager::saveFile: position %d of \"%s\" could not be written; nothing replaced",
                    position, folder.c_str());
        return false;
    }
    // Recorded only after both moves, so a failed save does not advance the ring. Filling a gap
    // counts too: after a save into a free 3, the next overwrite goes to 4.
    engine::UserDefault::getInstance()->setIntegerForKey(key, position);
    return true;
}

// Expects a complete path, whereas loadFile takes a folder name and puts the writable path before
// it.
int FileManager::checkFileCount(const std::string& folderPath) const {
    const std::string path = withSlash(folderPath);
    int count = 0;
    for (int n = 1; n <= kSlotCount; ++n) {
        if (FileUtility::isFile((path + slotName(n)).c_str()))
            ++count;
    }
    return count;
}

void FileManager::loadFile(std::vector<std::string>& names, std::vector<std::string>& icons,
                           const std::string& folder) {
    const std::string folderPath = folderPathOf(folder);
    std::vector<std::string> images;
    std::vector<std::string> iconImages;
    getFilesPathByDir(folderPath, images);
    getFilesPathByDir(folderPath + "icon", iconImages);
    // Each list is filtered by the names of the other unfiltered one, so both keep exactly the
    // common names. Images 1, 2, 4 and icons 1, 4, 5 both end as 1, 4, and since both are sorted,
    // equal indexes belong together.
    const std::vector<std::string> pairedImages = keepPaired(images, fileNames(iconImages), "icon");
    const std::vector<std::string> pairedIcons = keepPaired(iconImages, fileNames(images), "image");
    // Earlier contents of the caller's vectors stay, so loading a folder twice into the same
    // vectors lists it twice.
    names.insert(names.end(), pairedImages.begin(), pairedImages.end());
    icons.insert(icons.end(), pairedIcons.begin(), pairedIcons.end());
}

void FileManager::getFilesPathByDir(const std::string& directory, std::vector<std::string>& paths) const {
    if (!FileUtility::isDir(directory.c_str()))
        return;
    DIR* handle = ::opendir(directory.c_str());
    if (!handle) {
        engine::log("invalid path");
        return;
    }
    std::vector<std::string> found;
    while (const dirent* entry = ::readdir(handle)) {
        // Copied because the entry's memory may be reused by the next readdir call.
        const std::string name = entry->d_name;
        if (name == "." || name == "..")
            continue;
        char full[FileUtility::kPathBufferSize];
        // An entry whose full path cannot be built is skipped; the scan goes on with the next.
        if (!FileUtility::getFilePath(directory.c_str(), name.c_str(), full, sizeof full))
            continue;
        // Subfolders such as "icon" and the staging folder drop out here without a log line.
        if (!FileUtility::isFile(full))
            continue;
        if (endsWith(name, ".png") || endsWith(name, ".jpg"))
            found.push_back(full);
        else
            engine::log("FileManager: \"%s\" is not a .png or .jpg picture; not listed", full);
    }
    ::closedir(handle);
    // Directory order is arbitrary; sorted, the image and icon lists line up.
    std::sort(found.begin(), found.end());
    // Sorting was done on the local list, so entries already in the caller's vector keep their
    // places.
    paths.insert(paths.end(), found.begin(), found.end());
}

int FileManager::getIndex() const {
    return readPosition(kDiyIndexKey);
}

void FileManager::setInex(int index) {
    // Stored unchecked; the range is applied on reading, so a 9 written here comes back as 0.
    engine::UserDefault::getInstance()->setIntegerForKey(kDiyIndexKey, index);
}

int FileManager::getEarDiyIndex() const {
    return readPosition(kEarDiyIndexKey);
}

void FileManager::setEarDiyInex(int index) {
    engine::UserDefault::getInstance()->setIntegerForKey(kEarDiyIndexKey, index);
}

long FileManager::getAddDiyNums() const {
    // The count is stored as a float, so getter and setter must both use the float calls. Whole
    // numbers are exact up to 16777216.
    return static_cast<long>(engine::UserDefault::getInstance()->getFloatForKey(kDiyNumsKey, 0.0f));
}

void FileManager::setAddDiyNums(long count) {
    engine::UserDefault::getInstance()->setFloatForKey(kDiyNumsKey, static_cast<float>(count));
}

long FileManager::getEarDiyNums() const {
    return static_cast<long>(engine::UserDefault::getInstance()->getFloatForKey(kEarDiyNumsKey, 0.0f));
}

void FileManager::setEarDiyNums(long count) {
    engine::UserDefault::getInstance()->setFloatForKey(kEarDiyNumsKey, static_cast<float>(count));
}
