/*
 * Binds the host's more-games object and turns its Java methods into C++ calls. The constructor
 * hands JNIBinding a table of method names, signatures and failure texts, and each operation picks
 * its row through the enum. init has to bind a host object before an operation can reach Java. The
 * calls go through JNIBinding's helpers with a log line for the unreachable case, and the four
 * single-path getters share getPath.
 */
#include "bridge/MoreGamesJNI.h"

#include "bridge/JNIConvert.h"
#include "bridge/JNILog.h"

namespace {
// These values are positions in the constructor's table, so both must keep the same order: kShow
// is 2 and stands for the third row, "show". A row added in only one place shifts every later call
// to another method.
enum {
    kInit,
    kRefreshIcons,
    kShow,
    kGetIconsPath,
    kGetButtonImagePath,
    kGetDefaultAppIconPath,
    kGetFirstAppIconPath,
    kGetSmallButtonImagePath,
};
} // namespace

MoreGamesJNI* MoreGamesJNI::getInstance() {
    // The instance is never deleted, and the static's initialisation is thread-safe, which matters
    // because init arrives on a Java thread.
    static MoreGamesJNI* instance = new MoreGamesJNI();
    return instance;
}

MoreGamesJNI::MoreGamesJNI()
    : JNIBinding({
          {"init", "()V", "get Method init Failed!"},
          {"refreshIcons", "()V", "get Method refreshIcons Failed!"},
          {"show", "(ILjava/util/HashMap;)V", "get Method show Failed!"},
          {"getIconsPath", "()Ljava/util/ArrayList;", "get Method getLocalPath Failed!"},
          {"getButtonImagePath", "()Ljava/lang/String;", "get Method getButtonImagePath Failed!"},
          {"getDefaultAppIconPath", "()Ljava/lang/String;", "get Method getDefaultAppIconPath Failed!"},
          {"getFirstAppIconPath", "()Ljava/lang/String;", "get Method getFirstAppIconPath Failed!"},
          {"getSmallButtonImagePath", "()Ljava/lang/String;", "get Method getSmallButtonImagePath Failed!"},
      }) {}

bool MoreGamesJNI::init(JNIEnv* env, jobject host) {
    return bindHost(env, host, "get MoreGames class Failed!", "Cache Java Obj Failed!");
}

// Runs the Java method named "init"; binding the host object is the separate job of init above.
void MoreGamesJNI::initMoreGame() {
    callVoidMethod(kInit, "MoreGamesJNI::init failed!");
}

void MoreGamesJNI::refresh() {
    callVoidMethod(kRefreshIcons, "MoreGamesJNI::refresh() failed!");
}

// A null map is sent as an empty HashMap, never as a Java null. If the HashMap cannot be made, the
// host is not called.
void MoreGamesJNI::show(int animationType, const std::map<std::string, std::string>* values) {
    static const std::map<std::string, std::string> kNoEntries;
    callVoid(kShow, "MoreGamesJNI::show() failed!", [&](JNIEnv* env, jobject host, jmethodID method) {
        if (jobject map = JNIConvert::newHashMap(env, values ? *values : kNoEntries, JNIConvert::newString))
            env->CallVoidMethod(host, method, static_cast<jint>(animationType), map);
    });
}

std::vector<std::string> MoreGamesJNI::getIconsPath() {
    std::vector<std::string> paths =
        call(kGetIconsPath, "MoreGamesJNI::getIconsPath() failed!", std::vector<std::string>(),
             [](JNIEnv* env, jobject host, jmethodID m) {
                 jobject list = env->CallObjectMethod(host, m);
                 // With a Java exception pending the returned list is meaningless and most JNI
                 // calls are forbidden, so the list is not read and the result is empty.
                 if (env->ExceptionCheck())
                     return std::vector<std::string>();
                 return JNIConvert::toTextList(env, list);
             });
    for (const std::string& path : paths)
        JNI_LOG("----+++---%s", path.c_str());
    return paths;
}

std::string MoreGamesJNI::getPath(size_t method, const char* missing, const char* nullAnswer) {
    // Keeps apart three outcomes that all could look like empty text: no call completed (made is
    // false), a null string (null is true), and a real value.
    struct Answer {
        bool made = false;
        bool null = false;
        std::string text;
    };
    const Answer answer = call(method, missing, Answer(), [](JNIEnv* env, jobject host, jmethodID id) {
        auto result = static_cast<jstring>(env->CallObjectMethod(host, id));
        if (env->ExceptionCheck())
            return Answer();
        // The null flag is recorded before conversion, because the text alone could not tell a
        // null string from an empty one.
        return Answer{true, result == nullptr, JNIConvert::toText(env, result)};
    });
    if (!answer.made)
        return std::string();
    if (answer.null)
        JNI_LOG("%s", nullAnswer);
    else
        JNI_LOG("----+++---%s", answer.text.c_str());
    return answer.text;
}

std::string MoreGamesJNI::getButtonImagePath() {
    return getPath(kGetButtonImagePath, "get Method getButtonImagePath Failed!",
                   "Method getButtonImagePath return NULL!");
}

std::string MoreGamesJNI::getDefaultAppIconPath() {
    return getPath(kGetDefaultAppIconPath, "get Method getDefaultAppIconPath Failed!",
                   "Method getDefaultAppIconPath return NULL!");
}

std::string MoreGamesJNI::getFirstAppIconPath() {
    return getPath(kGetFirstAppIconPath, "get getFirstAppIconPath Failed!",
                   "Method getFirstAppIconPath return NULL!");
}

std::string MoreGamesJNI::getSmallButtonImagePath() {
    return getPath(kGetSmallButtonImagePath, "get Method getSmallButtonImagePath Failed!",
                   "Method getSmallButtonImagePath return NULL!");
}
