// Turns the class names of the tool tables into fresh objects. Every name maps to a creator that makes a new,
// autoreleased object on each call; the registry caches nothing.
//
// Creators hand back the common base engine::Ref so that callers can check what they got: a logic name in an
// effect column is refused instead of being used as an effect.
#pragma once

#include "engine/base/Ref.h"

#include <string>
#include <unordered_map>

typedef engine::Ref* (*RuntimeCreator)();

// The body of every createRuntime: construct, init, autorelease; null when init fails.
template <typename T> engine::Ref* createRuntimeObject() {
    return engine::createAutoreleased<T>();
}

class RuntimeFactory {
public:
    // Made on first use, with the stock classes registered; lives for the whole run.
    static RuntimeFactory* getInstance();

    // A name that is already registered keeps its first creator.
    void registRuntime(const std::string& name, RuntimeCreator creator);
    // A new object of the class registered under the name; null for an unknown name (the callers log).
    engine::Ref* getRuntimeByName(const std::string& name) const;

private:
    RuntimeFactory();

    std::unordered_map<std::string, RuntimeCreator> _creators;
};
