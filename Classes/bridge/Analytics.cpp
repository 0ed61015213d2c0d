/*
 * Forwards the game's analytics calls to the AnalyticsJNI singleton and keeps no state of its own,
 * so whether a report reaches Java depends wholly on how far that binding has been initialised.
 */
#include "bridge/Analytics.h"

#include "bridge/AnalyticsJNI.h"

Analytics* Analytics::getInstance() {
    static Analytics* instance = new Analytics();
    return instance;
}

void Analytics::sendScreenEvent(const std::string& screenName) {
    AnalyticsJNI::getInstance()->sendScreenEvent(screenName);
}

void Analytics::sendEvent(const std::string& name, const std::string& value) {
    AnalyticsJNI::getInstance()->sendEvent(name, value);
}

void Analytics::sendEvent(const std::string& name, const std::map<std::string, std::string>& values) {
    AnalyticsJNI::getInstance()->sendEvent(name, values);
}

void Analytics::sendEvent(const std::string& category, const std::string& action, const std::string& label,
                          int value) {
    // The Java method takes a long (J), so the int is widened before the call; -1 stays -1.
    AnalyticsJNI::getInstance()->sendEvent(category, action, label, static_cast<int64_t>(value));
}

void Analytics::setDebugMode(bool debug) {
    AnalyticsJNI::getInstance()->setDebugMode(debug);
}

bool Analytics::getDebugMode() {
    return AnalyticsJNI::getInstance()->getDebugMode();
}

void Analytics::endSession() {
    AnalyticsJNI::getInstance()->endSession();
}
