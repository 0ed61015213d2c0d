// The more-games cross-promotion list of the host: its images and icons, showing the list, and the report
// that the images have been downloaded. Engine thread only.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

class ZPXMoreGameDelegate;

// Passed to the host unchanged: 1 from the home scene, 2 from the button bar.
typedef int MoreGameAnimationType;

class ZPXMoreGameManager {
public:
    // Made on first use; never destroyed.
    static ZPXMoreGameManager* getInstance();

    // Has the host (re)start the download of its images.
    void refresh();
    // The host's list; without a map the host gets an empty one.
    void show(MoreGameAnimationType type, const std::map<std::string, std::string>* values);
    // Empty without the host.
    std::vector<std::string> getIconsPath();
    std::string getFirstAppIconPath();
    std::string getButtonImagePath();
    std::string getSmallButtonImagePath();
    std::string getDefaultAppIconPath();

    // The newest button; cleared by that button's destructor.
    void setDelegate(ZPXMoreGameDelegate* delegate) { _delegate = delegate; }
    ZPXMoreGameDelegate* getDelegate() const { return _delegate; }

    // Runs first when the host's images are downloaded.
    std::function<void()> downloadImagesFinished;

    // The host's report, handed over to the engine thread: the callback, then the delegate.
    void notifyImagesDownloaded();

private:
    ZPXMoreGameManager() = default;

    ZPXMoreGameDelegate* _delegate = nullptr;
};
