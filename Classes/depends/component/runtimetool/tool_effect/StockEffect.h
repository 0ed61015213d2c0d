// The base of the stock effects: a stock effect animates only the tool's own sprites and does nothing without
// a tool.
#pragma once

#include "depends/component/runtimetool/tool_core/Effect.h"
#include "depends/component/runtimetool/tool_core/RuntimeFactory.h"

class StockEffect : public Effect {
public:
    void execute(Tool* tool, bool outside) override;

protected:
    virtual void run(Tool& tool, bool outside) = 0;
};

// A stock effect class with its createRuntime, derived from `Base`.
#define DECLARE_STOCK_EFFECT(Name, Base)                                                                     \
    class Name : public Base {                                                                               \
    public:                                                                                                  \
        static engine::Ref* createRuntime() { return createRuntimeObject<Name>(); }                          \
                                                                                                             \
    protected:                                                                                               \
        void run(Tool& tool, bool outside) override;                                                         \
    }

// The same behaviour as `Base` under another name.
#define DECLARE_STOCK_EFFECT_ALIAS(Name, Base)                                                               \
    class Name : public Base {                                                                               \
    public:                                                                                                  \
        static engine::Ref* createRuntime() { return createRuntimeObject<Name>(); }                          \
    }
