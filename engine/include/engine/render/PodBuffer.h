// A growable array of plain values whose appends copy bytes and leave new slots unset. The renderer appends a
// sprite's four vertices and six indices twice per draw, thousands of times a frame: std::vector's range
// insert and resize cost several times the copy for so few values.
#pragma once

#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <new>
#include <type_traits>

namespace engine {

template <typename T> class PodBuffer {
    static_assert(std::is_trivially_copyable_v<T>, "the buffer copies its values as bytes");

public:
    PodBuffer() = default;
    PodBuffer(const PodBuffer&) = delete;
    PodBuffer& operator=(const PodBuffer&) = delete;
    ~PodBuffer() { std::free(_data); }

    size_t size() const { return _size; }
    bool empty() const { return _size == 0; }
    T* data() { return _data; }
    const T* data() const { return _data; }
    T& operator[](size_t i) { return _data[i]; }
    const T& operator[](size_t i) const { return _data[i]; }
    // Keeps the storage.
    void clear() { _size = 0; }

    // `count` more values, not set; answers the first of them.
    T* grow(size_t count) {
        if (_capacity - _size < count)
            reserveFor(count);
        T* first = _data + _size;
        _size += count;
        return first;
    }
    void append(const T* values, size_t count) {
        if (count > 0)
            std::memcpy(grow(count), values, count * sizeof(T));
    }

private:
    void reserveFor(size_t count) {
        size_t capacity = _capacity ? _capacity * 2 : 64;
        while (capacity - _size < count)
            capacity *= 2;
        void* grown = std::realloc(_data, capacity * sizeof(T));
        if (!grown)
            throw std::bad_alloc();
        _data = static_cast<T*>(grown);
        _capacity = capacity;
    }

    T* _data = nullptr;
    size_t _size = 0;
    size_t _capacity = 0;
};

} // namespace engine
