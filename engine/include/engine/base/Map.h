// An ordered map whose values are retained while they are in it.
#pragma once

#include "engine/base/Ref.h"

#include <map>

namespace engine {

// Gives each entry one reference to its value: insert takes it, and replacing, erasing, clearing
// or destroying the map gives it back. Lookups return the stored pointer without retaining it, so
// a caller that needs it longer must retain it.
template <typename K, typename V> class Map {
public:
    Map() = default;
    Map(const Map&) = delete;
    Map& operator=(const Map&) = delete;
    ~Map() { clear(); }

    void insert(const K& key, V value) {
        // Retaining first keeps a value alive when it is inserted again under its own key: a count
        // of 1 goes to 2, then back to 1.
        value->retain();
        auto it = _data.find(key);
        if (it != _data.end()) {
            it->second->release();
            it->second = value;
        } else {
            _data.emplace(key, value);
        }
    }
    V at(const K& key) const {
        auto it = _data.find(key);
        return it == _data.end() ? nullptr : it->second;
    }
    void erase(const K& key) {
        auto it = _data.find(key);
        if (it != _data.end()) {
            V value = it->second;
            // The entry goes before the release, so a destructor that reaches this map no longer
            // finds it.
            _data.erase(it);
            value->release();
        }
    }
    void clear() {
        std::map<K, V> old;
        old.swap(_data);
        for (auto& entry : old)
            entry.second->release();
    }
    size_t size() const { return _data.size(); }
    bool empty() const { return _data.empty(); }
    typename std::map<K, V>::const_iterator begin() const { return _data.begin(); }
    typename std::map<K, V>::const_iterator end() const { return _data.end(); }

private:
    std::map<K, V> _data;
};

} // namespace engine
