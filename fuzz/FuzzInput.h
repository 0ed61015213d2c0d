// What the fuzz targets share: a quiet log, and the input written where a loader that reads files finds it.
#pragma once

#include "engine/base/Log.h"

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace fuzz {

// Messages about damaged input are the expected result; echoing each one would only slow the run down.
inline void quiet() {
    engine::setLogEcho(false);
}

// Takes a value a target computed only to read every byte, so that the reads are not optimised away.
inline volatile size_t sink = 0;
inline void consume(size_t value) {
    sink = value;
}

// A folder of this process for the files the loaders read.
inline const std::string& folder() {
    static const std::string path = [] {
        std::string made = "/tmp/fuzz-" + std::to_string(getpid());
        mkdir(made.c_str(), 0700);
        return made;
    }();
    return path;
}

// Writes the input to `name` in folder() and answers its full path.
inline std::string writeInput(const std::string& name, const uint8_t* data, size_t size) {
    const std::string path = folder() + "/" + name;
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    return path;
}

} // namespace fuzz
