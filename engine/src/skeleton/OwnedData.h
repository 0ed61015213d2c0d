// Copies that the runtime's records own: C strings and arrays released with delete[].
#pragma once

#include <cstring>
#include <string>
#include <vector>

namespace engine {

// Null for null.
inline char* copyString(const char* text) {
    if (!text)
        return nullptr;
    size_t n = std::strlen(text) + 1;
    char* copy = new char[n];
    std::memcpy(copy, text, n);
    return copy;
}

inline char* copyString(const std::string& text) {
    return copyString(text.c_str());
}

// Null for an empty vector.
template <typename T> T* copyArray(const std::vector<T>& values) {
    if (values.empty())
        return nullptr;
    T* copy = new T[values.size()];
    std::copy(values.begin(), values.end(), copy);
    return copy;
}

inline bool sameName(const char* a, const char* b) {
    return a && b && std::strcmp(a, b) == 0;
}

} // namespace engine
