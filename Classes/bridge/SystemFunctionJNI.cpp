/*
 * Carries system services such as dialogs, mail, storage and device queries from C++ to the bound
 * Java object. The constructor's table describes the Java methods, the enum selects a row, and
 * JNIBinding's helpers make the call or fall back to a default. init binds the object and destroy
 * releases it, while the singleton itself stays. Operations that announce themselves check for the
 * host first, so their announcement is logged only when a host was there.
 */
#include "bridge/SystemFunctionJNI.h"

#include "bridge/JNIConvert.h"
#include "bridge/JNILog.h"

namespace {
// Positions in the constructor's table, so the order here and there must agree: kListAssetFiles is
// 3 and stands for the fourth row, "listAssetFiles".
enum {
    kPopAlertDialog,
    kMakeToast,
    kRefreshDCIM,
    kListAssetFiles,
    kGetSdCardPath,
    kCheckNetworkAvailable,
    kIsTablet,
    kDensityScale,
    kRateUs,
    kSendMailByIntent,
    kSendEmailAndFilePic,
    kEndSession,
    kIsRate,
};

// "%s %s": where the call is made from and what it calls.
void announce(const char* operation) {
    // __FILE__ expands to this source file's path, not to that of the caller.
    JNI_LOG("%s %s", __FILE__, operation);
}
} // namespace

SystemFunctionJNI* SystemFunctionJNI::getInstance() {
    static SystemFunctionJNI* instance = new SystemFunctionJNI();
    return instance;
}

// The queued nativeDestroy runs this on the engine thread with the binding's lock held, and only
// if no newer initialisation has happened since.
void SystemFunctionJNI::destroy() {
    getInstance()->unbind();
}

// Each signature must match the Java declaration exactly, return type included, or the lookup
// fails: "(Ljava/lang/String;)I" takes one string and returns an int.
SystemFunctionJNI::SystemFunctionJNI()
    : JNIBinding({
          {"popAlertDialog", "(Ljava/lang/String;)V", "get Method popAlertDialog id Failed!"},
          {"makeToast", "(Ljava/lang/String;)V", "get Method makeToast id Failed!"},
          {"refreshDCIM", "(Ljava/lang/String;)V", "get MethodRefreshDCIM id Failed!"},
          {"listAssetFiles", "(Ljava/lang/String;)I", "get MethodListAsset id Failed!"},
          {"getSdCardPath", "()Ljava/lang/String;", "get MethodGetSdCardPath id Failed!"},
          {"checkNetworkAvailable", "()Z", "get MethodCheckNetworkAvailable id Failed!"},
          {"isTablet", "()Z", "get MethodIsTableAvailable id Failed!"},
          {"densityScale", "()F", "get MethodDensityScale id Failed!"},
          {"rateUs", "()V", "get MethodRateUs id Failed!"},
          {"sendMailByIntent", "(Ljava/lang/String;Ljava/lang/String;)V", "get MethodSendEmail id Failed!"},
          {"sendEmailAndFilePic", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V",
           "get MethodSendEmailAndFilePic id Failed!"},
          {"endSession", "()V", "get MethodEndSession id Failed!"},
          {"isRate", "()Z", "get MethodHasRated id Failed!"},
      }) {}

bool SystemFunctionJNI::init(JNIEnv* env, jobject host) {
    return bindHost(env, host, "get SystemFunction class Failed!", "Cache Java Obj Failed!");
}

// Suits only methods with the signature "(Ljava/lang/String;)V". If the Java string cannot be
// made, the host call is skipped.
void SystemFunctionJNI::callWithText(size_t method, const char* skipped, const std::string& text) {
    callVoid(method, skipped, [&](JNIEnv* env, jobject host, jmethodID id) {
        if (jstring jtext = JNIConvert::newString(env, text))
            env->CallVoidMethod(host, id, jtext);
    });
}

void SystemFunctionJNI::popAlertDialog(const std::string& message) {
    static const char* const kFailed = "SystemFunctionJNI::popAlertDialog() failed!";
    if (!hasHostObject()) {
        JNI_LOG("%s", kFailed);
        return;
    }
    // A host without this method gets a log line of its own, distinct from the one for a missing
    // host.
    if (!hasMethod(kPopAlertDialog)) {
        JNI_LOG("pop error!MethodPopAlertDialog is null");
        return;
    }
    callWithText(kPopAlertDialog, kFailed, message);
}

void SystemFunctionJNI::makeToast(const std::string& message) {
    callWithText(kMakeToast, "SystemFunctionJNI::makeToast() failed!", message);
}

void SystemFunctionJNI::refreshDCIM(const std::string& filePath) {
    static const char* const kFailed = "SystemFunctionJNI::refreshDCIM() failed!";
    if (!hasHostObject()) {
        JNI_LOG("%s", kFailed);
        return;
    }
    announce("refreshDCIM");
    callWithText(kRefreshDCIM, kFailed, filePath);
}

int SystemFunctionJNI::listAssetFiles(const std::string& folder) {
    static const char* const kFailed = "SystemFunctionJNI::listAssetFiles() failed!";
    if (!hasHostObject()) {
        JNI_LOG("%s", kFailed);
        return 0;
    }
    announce("listAssetFiles");
    return call(kListAssetFiles, kFailed, 0, [&](JNIEnv* env, jobject host, jmethodID id) {
        jstring jfolder = JNIConvert::newString(env, folder);
        // A folder name that cannot be converted also gives 0, so a caller cannot tell that
        // failure from a host that answered 0.
        return jfolder ? static_cast<int>(env->CallIntMethod(host, id, jfolder)) : 0;
    });
}

std::string SystemFunctionJNI::getSdCardPath() {
    return callStringMethod(kGetSdCardPath, "SystemFunctionJNI::getSdCardPath() failed!");
}

// The last argument is the answer used when the host cannot be reached, so true does not prove
// that there is a network.
bool SystemFunctionJNI::checkNetworkAvailable() {
    return callBooleanMethod(kCheckNetworkAvailable, "SystemFunctionJNI::checkNetworkAvailable() failed!",
                             true);
}

// Asks the Java method "isTablet"; an unreachable host makes the device count as a tablet.
bool SystemFunctionJNI::isTabletAvailable() {
    return callBooleanMethod(kIsTablet, "SystemFunctionJNI::isTabletAvailable() failed!", true);
}

bool SystemFunctionJNI::hasRated() {
    return callBooleanMethod(kIsRate, "SystemFunctionJNI::hasRated() failed!", true);
}

// The fallback is 0, so a caller that divides by the scale must check it first.
float SystemFunctionJNI::densityScale() {
    return callFloatMethod(kDensityScale, "SystemFunctionJNI::densityScale() failed!", 0.0f);
}

void SystemFunctionJNI::rateUs() {
    static const char* const kFailed = "SystemFunctionJNI::rateUs() failed!";
    if (!hasHostObject()) {
        JNI_LOG("%s", kFailed);
        return;
    }
    announce("rateUs");
    callVoidMethod(kRateUs, kFailed);
}

void SystemFunctionJNI::sendEmail(const std::string& subject, const std::string& body) {
    callVoid(kSendMailByIntent, "SystemFunctionManager::sendEmail() failed!",
             [&](JNIEnv* env, jobject host, jmethodID id) {
                 jstring jsubject = JNIConvert::newString(env, subject);
                 // Each string is made only if the one before it succeeded, since a failed
                 // conversion can leave a Java exception pending, during which no further objects
                 // may be created.
                 jstring jbody = jsubject ? JNIConvert::newString(env, body) : nullptr;
                 if (jbody)
                     env->CallVoidMethod(host, id, jsubject, jbody);
             });
}

void SystemFunctionJNI::sendEmailAndFilePic(const std::string& subject, const std::string& body,
                                            const std::string& filePath) {
    callVoid(kSendEmailAndFilePic, "SystemFunctionManager::sendEmailAndFilePic() failed!",
             [&](JNIEnv* env, jobject host, jmethodID id) {
                 jstring jsubject = JNIConvert::newString(env, subject);
                 jstring jbody = jsubject ? JNIConvert::newString(env, body) : nullptr;
                 jstring jpath = jbody ? JNIConvert::newString(env, filePath) : nullptr;
                 // A non-null path implies that subject and body exist too, so this one test
                 // covers all three arguments.
                 if (jpath)
                     env->CallVoidMethod(host, id, jsubject, jbody, jpath);
             });
}

void SystemFunctionJNI::endSession() {
    static const char* const kFailed = "SystemFunctionJNI::endSession() failed!";
    // Checked before announcing, so the log shows either the failure or the announcement when no
    // host is bound, not both.
    if (!hasHostObject()) {
        JNI_LOG("%s", kFailed);
        return;
    }
    announce("endSession");
    callVoidMethod(kEndSession, kFailed);
}
