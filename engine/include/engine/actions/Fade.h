// Changes of a node's opacity (0..255). Values stay within 0..255 even when an ease overshoots.
#pragma once

#include "engine/actions/ActionInterval.h"

#include <cstdint>

namespace engine {

class FadeTo : public ActionInterval {
public:
    static FadeTo* create(float duration, uint8_t opacity);
    bool init(float duration, uint8_t opacity);

    FadeTo* clone() const override;
    // A fade to a value has no reverse: null.
    FadeTo* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    FadeTo() = default;
    template <typename T, typename... Args> friend T* createAutoreleased(Args&&...);

    uint8_t _from = 255;
    uint8_t _to = 255;
};

// To full opacity from whatever the node has.
class FadeIn : public FadeTo {
public:
    static FadeIn* create(float duration);
    bool init(float duration);

    FadeIn* clone() const override;
    FadeTo* reverse() const override;

protected:
    FadeIn() = default;
    template <typename T, typename... Args> friend T* createAutoreleased(Args&&...);
};

// To transparent from whatever the node has.
class FadeOut : public FadeTo {
public:
    static FadeOut* create(float duration);
    bool init(float duration);

    FadeOut* clone() const override;
    FadeTo* reverse() const override;

protected:
    FadeOut() = default;
    template <typename T, typename... Args> friend T* createAutoreleased(Args&&...);
};

} // namespace engine
