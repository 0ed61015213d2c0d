// Answers of the bridge as text, so that one table can hold operations of every result type.
#pragma once

#include <string>
#include <vector>

inline std::string text(bool value) {
    return value ? "true" : "false";
}

// "[a,b]".
inline std::string text(const std::vector<std::string>& list) {
    std::string joined;
    for (const std::string& item : list)
        joined += (joined.empty() ? "" : ",") + item;
    return "[" + joined + "]";
}
