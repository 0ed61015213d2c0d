/*
 * Converts text and maps to Java objects, and Java strings and lists back to C++. Lookups and
 * creations are chained so that a null from one skips the next, because JNI forbids most calls
 * while an exception is pending. newHashMap builds its strings through the function it is given,
 * so the caller chooses the encoding route. Temporary references are deleted as the work goes on,
 * which keeps long maps and lists from filling the caller's local frame.
 */
#include "bridge/JNIConvert.h"

#include "bridge/JNILog.h"

#include <cstring>

namespace JNIConvert {

jstring newString(JNIEnv* env, const std::string& text) {
    return env->NewStringUTF(text.c_str());
}

jstring newStringFromBytes(JNIEnv* env, const std::string& text) {
    // Measured to the first zero byte, not by size(): a five-byte text with a zero at index 2
    // gives length 2.
    const jsize length = static_cast<jsize>(std::strlen(text.c_str()));
    jclass stringClass = env->FindClass("java/lang/String");
    if (!stringClass)
        return nullptr;
    jstring result = nullptr;
    jmethodID constructor = env->GetMethodID(stringClass, "<init>", "([B)V");
    jbyteArray bytes = constructor ? env->NewByteArray(length) : nullptr;
    if (bytes) {
        env->SetByteArrayRegion(bytes, 0, length, reinterpret_cast<const jbyte*>(text.data()));
        // A failed copy leaves an exception pending, so the constructor must not run; the
        // deletions below are still allowed in that state.
        if (!env->ExceptionCheck())
            result = static_cast<jstring>(env->NewObject(stringClass, constructor, bytes));
        env->DeleteLocalRef(bytes);
    }
    env->DeleteLocalRef(stringClass);
    return result;
}

std::string toText(JNIEnv* env, jstring string) {
    if (!string)
        return std::string();
    const char* chars = env->GetStringUTFChars(string, nullptr);
    if (!chars)
        return std::string();
    // Copied before the release, after which chars is no longer valid.
    std::string text(chars);
    env->ReleaseStringUTFChars(string, chars);
    return text;
}

jobject newHashMap(JNIEnv* env, const std::map<std::string, std::string>& entries, StringMaker makeString) {
    jclass mapClass = env->FindClass("java/util/HashMap");
    if (!mapClass)
        return nullptr;
    jmethodID constructor = env->GetMethodID(mapClass, "<init>", "()V");
    jmethodID put = constructor ? env->GetMethodID(mapClass, "put",
                                                   "(Ljava/lang/Object;Ljava/lang/Object;)Ljava/lang/Object;")
                                : nullptr;
    jobject map = put ? env->NewObject(mapClass, constructor) : nullptr;
    // The id in put is not a reference and stays valid, since the map object keeps its class
    // loaded.
    env->DeleteLocalRef(mapClass);
    if (!map)
        return nullptr;
    for (const auto& entry : entries) {
        jstring key = makeString(env, entry.first);
        jstring value = key ? makeString(env, entry.second) : nullptr;
        if (value) {
            // put answers the value it replaced. Map keys are distinct, but two that differ only
            // after a zero byte become the same Java key; the later entry then wins and the older
            // value comes back here.
            jobject previous = env->CallObjectMethod(map, put, key, value);
            if (previous)
                env->DeleteLocalRef(previous);
        }
        if (key)
            env->DeleteLocalRef(key);
        if (value)
            env->DeleteLocalRef(value);
        // One failed entry discards the whole map, so the caller gets either every entry put or
        // null.
        if (env->ExceptionCheck() || !value) {
            env->DeleteLocalRef(map);
            return nullptr;
        }
    }
    return map;
}

std::vector<std::string> toTextList(JNIEnv* env, jobject list) {
    std::vector<std::string> texts;
    if (!list)
        return texts;
    jclass listClass = env->FindClass("java/util/ArrayList");
    jclass stringClass = listClass ? env->FindClass("java/lang/String") : nullptr;
    jmethodID size = stringClass ? env->GetMethodID(listClass, "size", "()I") : nullptr;
    jmethodID get = size ? env->GetMethodID(listClass, "get", "(I)Ljava/lang/Object;") : nullptr;
    const jint count = get ? env->CallIntMethod(list, size) : 0;
    // The check also covers a throw from size(), whose count would then be meaningless.
    for (jint i = 0; i < count && !env->ExceptionCheck(); ++i) {
        jobject element = env->CallObjectMethod(list, get, i);
        if (env->ExceptionCheck() || !element)
            break;
        // Java erases the list's element type, so each element is tested before the cast. A list
        // of "a", an Integer and "b" gives just "a".
        const bool isString = env->IsInstanceOf(element, stringClass);
        if (isString)
            texts.push_back(toText(env, static_cast<jstring>(element)));
        env->DeleteLocalRef(element);
        if (!isString) {
            JNI_LOG("JNIConvert: element %d of the list is not a string; the list ends there",
                    static_cast<int>(i));
            break;
        }
    }
    if (stringClass)
        env->DeleteLocalRef(stringClass);
    if (listClass)
        env->DeleteLocalRef(listClass);
    return texts;
}

} // namespace JNIConvert
