// One instance per process of a game record, made on first use and kept until the process ends.
#pragma once

template <typename T> class SingleTon {
public:
    virtual ~SingleTon() = default;

    // The first call constructs the instance (thread-safe); it is destroyed at process exit.
    static T* getInstance() {
        static T instance;
        return &instance;
    }
};
