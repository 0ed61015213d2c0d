// The game's one entry to the host's system services (alerts, toasts, network and tablet checks, rate-us,
// mail, the storage path, asset file counts, the screen density, the media index, more games, news blast),
// plus saving an image into an album folder on the host's storage. Engine thread only.
#pragma once

#include <functional>
#include <string>

namespace engine {
class Image;
}

class ZPXInternalLibManager {
public:
    // Made on first use; never destroyed.
    static ZPXInternalLibManager* getInstance();
    // True for an absolute path below the file-system root: the only kind a picture is saved under.
    static bool isUsableStoragePath(const std::string& path);
    virtual ~ZPXInternalLibManager() = default;

    virtual void popAlertDialog(const std::string& message);
    // These three answer true without a host.
    virtual bool checkNetworkAvailable();
    virtual bool isTablet();
    // Writes the image as a JPEG named by the local date and time ("2025-03-03 09:05:07.jpg") into
    // <storage path>/<folder> (" (2).jpg", " (3).jpg", ... when that name is taken), then asks the host to add it to the media index, and tells `completion`
    // whether the file was written. A storage path that is empty, relative or the file-system root is not
    // used: the save fails and nothing is written.
    virtual void saveToAlbum(engine::Image* image, const std::function<void(bool)>& completion,
                             const std::string& folder);
    virtual void rateUs();
    virtual void sendEmail(const char* subject, const char* body);
    virtual void sendEmailAndFilePic(const char* subject, const char* body, const char* filePath);
    virtual void endSession();
    virtual bool hasRated();

    void makeToast(const std::string& message);
    // Empty text without a host.
    std::string getSDCardPath();
    // 0 without a host.
    float densityScale();
    void refreshDCIM(const std::string& filePath);
    // The number of files in the asset folder as the host counts them; 0 without a host.
    int listAssetFiles(const std::string& folder);
    // The host's more-games list, with animation type 1.
    void showMoreGames();
    void doNewsBlast();
    // True when the directory was made or a directory is already there.
    bool createDirectory(const std::string& path);

protected:
    ZPXInternalLibManager() = default;
};
