// Easings: an inner action driven along a curve of time. Every curve starts at 0 and ends at exactly 1; some
// overshoot in between (back, elastic). Reversing an ease reverses the inner action and mirrors the curve, so
// that the reverse retraces the same path backwards.
#pragma once

#include "engine/actions/ActionInterval.h"

namespace engine {

class ActionEase : public ActionInterval {
public:
    ~ActionEase() override;

    ActionInterval* getInnerAction() const { return _inner; }

    ActionEase* clone() const override = 0;
    // Null when the inner action has no reverse.
    ActionEase* reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

protected:
    ActionEase() = default;
    // Null (logged) for a null action.
    bool initWithAction(ActionInterval* action);
    // The curve, for t in (0, 1).
    virtual float ease(float t) const = 0;
    // Clones of a reversed ease stay mirrored.
    ActionEase* keepMirroring(ActionEase* copy) const;

    ActionInterval* _inner = nullptr;

private:
    bool _mirrored = false;
};

// t to the power of the rate.
class EaseIn : public ActionEase {
public:
    static EaseIn* create(ActionInterval* action, float rate);
    bool init(ActionInterval* action, float rate);
    EaseIn* clone() const override;

protected:
    EaseIn() = default;
    template <typename T, typename... Args> friend T* createAutoreleased(Args&&...);
    float ease(float t) const override;
    float _rate = 1;
};

// t to the power of 1 / rate.
class EaseOut : public ActionEase {
public:
    static EaseOut* create(ActionInterval* action, float rate);
    bool init(ActionInterval* action, float rate);
    EaseOut* clone() const override;

protected:
    EaseOut() = default;
    template <typename T, typename... Args> friend T* createAutoreleased(Args&&...);
    float ease(float t) const override;
    float _rate = 1;
};

// The power curve in, then out, meeting at the middle.
class EaseInOut : public ActionEase {
public:
    static EaseInOut* create(ActionInterval* action, float rate);
    bool init(ActionInterval* action, float rate);
    EaseInOut* clone() const override;

protected:
    EaseInOut() = default;
    template <typename T, typename... Args> friend T* createAutoreleased(Args&&...);
    float ease(float t) const override;
    float _rate = 1;
};

// The curves below take no parameter.
#define ENGINE_DECLARE_EASE(Name)                                                                            \
    class Name : public ActionEase {                                                                         \
    public:                                                                                                  \
        static Name* create(ActionInterval* action);                                                         \
        bool init(ActionInterval* action) { return initWithAction(action); }                                 \
        Name* clone() const override;                                                                        \
                                                                                                             \
    protected:                                                                                               \
        Name() = default;                                                                                    \
        template <typename T, typename... Args> friend T* createAutoreleased(Args&&...);                     \
        float ease(float t) const override;                                                                  \
    };

ENGINE_DECLARE_EASE(EaseSineIn)
ENGINE_DECLARE_EASE(EaseSineOut)
ENGINE_DECLARE_EASE(EaseSineInOut)
// Back: pulls back a little before going (in), or overshoots a little before settling (out).
ENGINE_DECLARE_EASE(EaseBackIn)
ENGINE_DECLARE_EASE(EaseBackOut)
ENGINE_DECLARE_EASE(EaseBackInOut)
ENGINE_DECLARE_EASE(EaseBounceOut)
ENGINE_DECLARE_EASE(EaseExponentialOut)

#undef ENGINE_DECLARE_EASE

// A decaying oscillation around the end; `period` sets how fast it swings.
class EaseElasticOut : public ActionEase {
public:
    static EaseElasticOut* create(ActionInterval* action, float period = 0.3f);
    bool init(ActionInterval* action, float period);
    EaseElasticOut* clone() const override;

protected:
    EaseElasticOut() = default;
    template <typename T, typename... Args> friend T* createAutoreleased(Args&&...);
    float ease(float t) const override;
    float _period = 0.3f;
};

} // namespace engine
