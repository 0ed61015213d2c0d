// Binding of the host's system-services object (com.common.android.system.SystemFunction). Each operation
// logs a line of its own when it cannot reach the host and then answers its default.
#pragma once

#include "bridge/JNIBinding.h"

#include <string>

class SystemFunctionJNI : public JNIBinding {
public:
    static SystemFunctionJNI* getInstance();
    // From nativeDestroy: releases the host class and object, so that every operation answers its default
    // until the next initialisation.
    static void destroy();

    // From Java_com_common_android_system_SystemFunction_nativeInit: binds the calling object.
    bool init(JNIEnv* env, jobject host);

    virtual void sendEmail(const std::string& subject, const std::string& body);
    virtual void sendEmailAndFilePic(const std::string& subject, const std::string& body,
                                     const std::string& filePath);
    virtual void endSession();

    void popAlertDialog(const std::string& message);
    void makeToast(const std::string& message);
    // Asks the host to add the file to the media index.
    void refreshDCIM(const std::string& filePath);
    // 0 without a host.
    int listAssetFiles(const std::string& folder);
    // Empty text without a host or for a null answer.
    std::string getSdCardPath();
    // These three answer true without a host.
    bool checkNetworkAvailable();
    bool isTabletAvailable();
    bool hasRated();
    // 0 without a host.
    float densityScale();
    void rateUs();

protected:
    SystemFunctionJNI();
    virtual ~SystemFunctionJNI() = default;

private:
    // The host method with one string argument.
    void callWithText(size_t method, const char* skipped, const std::string& text);
};
