// The five public callbacks of an ad facade, each empty until set, and how a host report runs them.
#pragma once

#include <functional>
#include <string>

class AdsCallbacks {
public:
    std::function<void()> onAdLoaded;
    std::function<void(const std::string&)> onAdLoadFailed;
    std::function<void()> onAdClicked;
    std::function<void()> onAdExpanded;
    std::function<void()> onAdCollapsed;

protected:
    // Each runs a copy: a callback may replace or clear itself while it runs.
    void runLoaded() { run(onAdLoaded); }
    void runLoadFailed(const std::string& message) {
        if (auto callback = onAdLoadFailed)
            callback(message);
    }
    void runClicked() { run(onAdClicked); }
    void runExpanded() { run(onAdExpanded); }
    void runCollapsed() { run(onAdCollapsed); }

private:
    static void run(const std::function<void()>& callback) {
        if (auto copy = callback)
            copy();
    }
};
