// Forwards permission requests to the host's binding.
#pragma once

#include <cstdint>

class RuntimePermission {
public:
    static RuntimePermission* getInstance();

    void requestRuntimePermissions(int requestCode, int64_t permissions);

private:
    RuntimePermission() = default;
};
