// Every line of the bridge goes to the Android log at error priority under the tag "from jni".
#pragma once

#include "engine/platform/AndroidLog.h"

#define JNI_LOG(...) __android_log_print(ANDROID_LOG_ERROR, "from jni", __VA_ARGS__)
