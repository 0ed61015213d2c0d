// Values across the bridge. Each function that calls into Java stops at the first Java exception and leaves
// it pending for the caller to clear; the local references each answer holds are the caller's to delete.
#pragma once

#include <jni.h>
#include <map>
#include <string>
#include <vector>

namespace JNIConvert {

// A Java string of the text's bytes (modified UTF-8) up to its first zero byte; null when Java refuses.
jstring newString(JNIEnv* env, const std::string& text);
// new String(byte[]) over the text's bytes up to its first zero byte, decoded in the JVM's default charset.
jstring newStringFromBytes(JNIEnv* env, const std::string& text);
// A copy of the Java string; empty text for a null string.
std::string toText(JNIEnv* env, jstring string);

typedef jstring (*StringMaker)(JNIEnv* env, const std::string& text);
// A new java.util.HashMap holding the entries, put in the map's key order, with strings made by makeString.
jobject newHashMap(JNIEnv* env, const std::map<std::string, std::string>& entries, StringMaker makeString);
// The strings of a java.util.ArrayList from index 0 up to its end, or up to the first element that is null or
// not a string; a null list gives an empty list.
std::vector<std::string> toTextList(JNIEnv* env, jobject list);

} // namespace JNIConvert
