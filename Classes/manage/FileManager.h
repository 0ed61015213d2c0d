// The player's home-made tiaras, kept as images in the writable path so that later runs can offer them again.
// A folder holds at most five, in the positions 1 to 5, each an image W/<folder>/<n>.png with its icon
// W/<folder>/icon/<n>.png. A save goes to the first free position; when all five are taken it overwrites the
// one after the position saved last, which is the oldest while the saves go round in order. The position
// saved last is kept in the store ("diyindex"; "eardiyindex" for the folder "earingDIY"); with the files it
// is all the ring needs after a restart. Engine thread only.
#pragma once

#include "engine/base/Geometry.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {
class RenderTexture;
}

class FileManager {
public:
    static constexpr int kSlotCount = 5;
    // Writes one picture to the given path; false when it could not.
    using ImageWriter = std::function<bool(const std::string& path)>;

    // Made on first use; never destroyed.
    static FileManager* getInstance();

    // Saves the render texture's picture and an icon of it scaled by iconScale (the texture's sprite drawn at
    // `position` with anchor (0, 0)) into the folder's next position. False when either file could not be
    // written; then no saved tiara is touched and the ring does not move.
    bool saveFile(engine::RenderTexture* texture, const std::string& folder, float iconScale,
                  const engine::Vec2& position);
    // The same with the pictures written by the caller: both are written beside the slot first and moved into
    // it only when both succeeded.
    bool saveFile(const std::string& folder, const ImageWriter& writeImage, const ImageWriter& writeIcon);

    // How many of 1.png .. 5.png are in the folder (other files do not count).
    int checkFileCount(const std::string& folderPath) const;
    // Appends the folder's images to `names` and their icons to `icons`, sorted by file name and paired: an
    // image without its icon, or an icon without its image, is left out (logged), so that names[i] is the
    // picture of icons[i].
    void loadFile(std::vector<std::string>& names, std::vector<std::string>& icons,
                  const std::string& folder);
    // Appends the full paths of the regular files ending in ".png" or ".jpg", sorted by name. A folder that
    // exists but cannot be opened logs "invalid path"; a missing one adds nothing.
    void getFilesPathByDir(const std::string& directory, std::vector<std::string>& paths) const;

    // The position saved last ("diyindex"); a stored value outside 0..5 reads as 0 (logged).
    int getIndex() const;
    void setInex(int index);
    int getEarDiyIndex() const;
    void setEarDiyInex(int index);
    long getAddDiyNums() const;
    void setAddDiyNums(long count);
    long getEarDiyNums() const;
    void setEarDiyNums(long count);

private:
    FileManager() = default;
};
