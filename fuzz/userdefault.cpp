// The key-value file, read as the store starts, then every kind of value asked for under the usual keys.
#include "FuzzInput.h"

#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::quiet();
    engine::FileUtils::getInstance()->setWritablePath(fuzz::folder() + "/");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace engine;
    fuzz::writeInput("UserDefault.json", data, size);
    UserDefault::destroyInstance();
    UserDefault* store = UserDefault::getInstance();
    for (const char* key : {"a", "music", "sound", "level", "name", ""}) {
        store->getBoolForKey(key);
        store->getIntegerForKey(key);
        store->getFloatForKey(key);
        store->getDoubleForKey(key);
        store->getStringForKey(key);
    }
    UserDefault::destroyInstance();
    return 0;
}
