// The Java host inside a player's process (the window, or the headless runner): a JVM over the host classes
// (the one already running in the process is joined), the desktop services started as the Android application
// starts its own, the album's storage folder and the resource folder whose files it counts, and the desktop
// ads set to load after a moment and to close after a while on screen, or at once on a click.
#pragma once

#include <string>

namespace desktop_java {

struct Settings {
    std::string hostJar;
    // The game library the host classes bind their native methods to: this process's own.
    std::string gameLibrary;
    // Where the JVM writes its fatal error log; empty: the JVM's own choice (the current folder).
    std::string crashLogFolder;
    // Where the host counts asset files and where the album lives; empty leaves the host's own.
    std::string resourceRoot;
    std::string storagePath;
    // Negative leaves the host's own timings.
    long adLoadMillis = 1000;
    long adShowMillis = 5000;
};

// False (logged) when no JVM can be had; the game then runs with every host call skipped.
bool start(const Settings& settings);
// Stops the desktop ads' timers and waits for a report under way, so that no Java thread calls into the game
// once it has gone; a later start sets them going again.
void stopTimers();
// Closes the open full-screen ad, as a click on it does; the close is reported from a Java thread.
void closeFullScreenAds();

} // namespace desktop_java
