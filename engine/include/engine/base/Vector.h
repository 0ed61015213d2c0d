// A vector that retains what it holds and releases what leaves it.
#pragma once

#include "engine/base/Ref.h"

#include <algorithm>
#include <vector>

namespace engine {

// Each slot owns one reference, so an object stored twice is retained twice. Adding takes the
// reference and removal gives it back, while lookups and iteration lend plain pointers that are
// valid without a retain only while something still holds the object. Null must not be stored,
// since elements are retained and released unchecked.
template <typename T> class Vector {
public:
    Vector() = default;
    Vector(const Vector& other) : _data(other._data) { retainAll(); }
    // The references travel with the pointers, so no count changes; clearing the source keeps it
    // from releasing them too.
    Vector(Vector&& other) noexcept : _data(std::move(other._data)) { other._data.clear(); }
    Vector& operator=(const Vector& other) {
        if (this != &other) {
            // The copy retains the new elements before the old ones are released at the end of
            // this block, so an object in both vectors survives.
            Vector copy(other);
            swap(copy);
        }
        return *this;
    }
    Vector& operator=(Vector&& other) noexcept {
        if (this != &other) {
            clear();
            _data = std::move(other._data);
            other._data.clear();
        }
        return *this;
    }
    ~Vector() { clear(); }

    void pushBack(T object) {
        object->retain();
        _data.push_back(object);
    }
    void insert(size_t index, T object) {
        object->retain();
        _data.insert(_data.begin() + static_cast<std::ptrdiff_t>(index), object);
    }
    void eraseObject(T object) {
        // Only the first match goes: erasing a from [a, b, a] leaves [b, a] and drops one of its
        // two references. An absent object changes nothing.
        auto it = std::find(_data.begin(), _data.end(), object);
        if (it != _data.end()) {
            _data.erase(it);
            object->release();
        }
    }
    void erase(size_t index) {
        // The index is unchecked and must be below size().
        T object = _data[index];
        _data.erase(_data.begin() + static_cast<std::ptrdiff_t>(index));
        object->release();
    }
    void clear() {
        // Emptying the vector before releasing means a destructor that looks at it finds no
        // half-released elements.
        std::vector<T> old;
        old.swap(_data);
        for (T object : old)
            object->release();
    }
    bool contains(T object) const { return std::find(_data.begin(), _data.end(), object) != _data.end(); }
    // Index of the object, or -1.
    long getIndex(T object) const {
        auto it = std::find(_data.begin(), _data.end(), object);
        return it == _data.end() ? -1 : static_cast<long>(it - _data.begin());
    }
    T at(size_t index) const { return _data.at(index); }
    T front() const { return _data.front(); }
    T back() const { return _data.back(); }
    size_t size() const { return _data.size(); }
    bool empty() const { return _data.empty(); }
    void reserve(size_t n) { _data.reserve(n); }
    void swap(Vector& other) { _data.swap(other._data); }

    typename std::vector<T>::const_iterator begin() const { return _data.begin(); }
    typename std::vector<T>::const_iterator end() const { return _data.end(); }
    // Direct access for in-place reordering (sorting by z); membership must not change through it.
    std::vector<T>& raw() { return _data; }
    const std::vector<T>& raw() const { return _data; }

private:
    void retainAll() {
        for (T object : _data)
            object->retain();
    }
    std::vector<T> _data;
};

} // namespace engine
