// The game's face of the host's analytics: screen reports, events, the debug switch and the session end.
// Silent without the host. Engine thread only.
#pragma once

#include <map>
#include <string>

class Analytics {
public:
    static Analytics* getInstance();

    void sendScreenEvent(const std::string& screenName);
    void sendEvent(const std::string& name, const std::string& value);
    void sendEvent(const std::string& name, const std::map<std::string, std::string>& values);
    // The number reaches the host as a Java long with its sign.
    void sendEvent(const std::string& category, const std::string& action, const std::string& label,
                   int value);
    void setDebugMode(bool debug);
    // False without the host.
    bool getDebugMode();
    void endSession();

private:
    Analytics() = default;
};
