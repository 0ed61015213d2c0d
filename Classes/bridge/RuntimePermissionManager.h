// Where the game asks for runtime permissions and where the host's answers arrive (on the engine thread).
#pragma once

#include <cstdint>
#include <functional>

class RuntimePermissionManager {
public:
    // Made on first use; never destroyed.
    static RuntimePermissionManager* getInstance();

    // Asks the host for the permissions named by the flag bits; the answer comes later through callback.
    void requestRuntimePermissions(int requestCode, int64_t permissions);

    // Runs with (request code, granted) for every answer; whoever sets it last hears them all. An answer that
    // finds it empty is dropped.
    std::function<void(int, bool)> callback;

    // The host's answer, handed over to the engine thread.
    void notifyGranted(int requestCode, bool granted);

private:
    RuntimePermissionManager() = default;
};
