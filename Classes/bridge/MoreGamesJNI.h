// Binding of the host's more-games object (com.common.android.moregame.MoreGamesJni). Each operation checks
// its own method id and logs its own line when it cannot reach the host.
#pragma once

#include "bridge/JNIBinding.h"

#include <map>
#include <string>
#include <vector>

class MoreGamesJNI : public JNIBinding {
public:
    static MoreGamesJNI* getInstance();

    // From Java_com_common_android_moregame_MoreGamesJni_nativeInit: binds the calling object.
    bool init(JNIEnv* env, jobject host);

    // The host's "init": starts (again) the download of the promotional images.
    void initMoreGame();
    // The host's refreshIcons.
    void refresh();
    // The host's list, with a java.util.HashMap of the entries (empty without a map).
    void show(int animationType, const std::map<std::string, std::string>* values);
    // Each path is logged; empty without the host.
    std::vector<std::string> getIconsPath();
    std::string getButtonImagePath();
    std::string getDefaultAppIconPath();
    std::string getFirstAppIconPath();
    std::string getSmallButtonImagePath();

private:
    MoreGamesJNI();
    // A path getter: `missing` logged without the method, `nullAnswer` for a null string, the value
    // otherwise.
    std::string getPath(size_t method, const char* missing, const char* nullAnswer);
};
