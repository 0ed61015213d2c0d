// A callback of a long-lived object (a singleton's public std::function) set for one scope and put back as it
// was when the scope ends, so that nothing calls a finished test's locals when a later test in the same
// process, or the exit, makes a report.
#pragma once

#include <functional>
#include <utility>

template <typename Signature> class ScopedCallback {
public:
    template <typename Callable>
    ScopedCallback(std::function<Signature>& slot, Callable&& callable)
        : _slot(slot),
          _previous(std::exchange(slot, std::function<Signature>(std::forward<Callable>(callable)))) {}
    ~ScopedCallback() { _slot = std::move(_previous); }
    ScopedCallback(const ScopedCallback&) = delete;
    ScopedCallback& operator=(const ScopedCallback&) = delete;

private:
    std::function<Signature>& _slot;
    std::function<Signature> _previous;
};

template <typename Signature, typename Callable>
ScopedCallback(std::function<Signature>&, Callable&&) -> ScopedCallback<Signature>;
