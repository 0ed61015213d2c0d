// The Java host's desktop services for the runner: a Java VM over the host classes, which load the game
// library already in this process and hand their service objects to the bridge, so that the play-through
// has icon counts, a granted permission and a storage folder for the album, as on a phone.
#pragma once

#include <string>

// False (logged) when no VM can be made; the game then runs without its host, as the bridge allows.
bool startJavaServices(const std::string& resourceRoot, const std::string& storagePath);
