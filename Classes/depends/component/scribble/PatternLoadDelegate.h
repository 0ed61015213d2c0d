// What a Pattern tells while it builds its region map: progress every frame, completion once.
#pragma once

class Pattern;

class PatternLoadDelegate {
public:
    virtual ~PatternLoadDelegate() = default;
    // percent runs from 0 to 1 (rows scanned / height).
    virtual void loadPercent(Pattern* pattern, float percent) = 0;
    // On the engine thread, once the map is in the pattern's pixels and its line art's texture.
    virtual void loadEnded(Pattern* pattern) = 0;
};
