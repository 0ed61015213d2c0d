// Binding of the host's analytics object (com.common.android.analyticscenter.AnalyticsCenterJni).
#pragma once

#include "bridge/JNIBinding.h"

#include <cstdint>
#include <map>
#include <string>

class AnalyticsJNI : public JNIBinding {
public:
    static AnalyticsJNI* getInstance();

    // From Java_com_common_android_analyticscenter_AnalyticsCenterJni_nativeInit: binds the calling object.
    bool init(JNIEnv* env, jobject host);

    // Silent without the host object; getDebugMode then answers false.
    void sendEvent(const std::string& name, const std::string& value);
    // The map travels as a java.util.HashMap whose strings are made with new String(byte[]).
    void sendEvent(const std::string& name, const std::map<std::string, std::string>& values);
    void sendEvent(const std::string& category, const std::string& action, const std::string& label,
                   int64_t value);
    void sendScreenEvent(const std::string& screenName);
    void setDebugMode(bool debug);
    void endSession();
    bool getDebugMode();

private:
    AnalyticsJNI();
};
