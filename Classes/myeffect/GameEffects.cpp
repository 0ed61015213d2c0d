/*
 * Lists the effect classes as pairs of a name and a creator function, and hands each pair to the
 * runtime factory during static initialization. The list is built by the first call of
 * gameEffects(), which the initializer at the end makes itself, so it does not depend on the order
 * in which globals are set up.
 */
#include "myeffect/GameEffects.h"

#include "myeffect/EyeMaskEffects.h"
#include "myeffect/HairEffects.h"
#include "myeffect/LipGlossEffects.h"
#include "myeffect/ShadowEffects.h"

// The list is a static local, so the returned reference stays good while the program runs and each
// call gives the same object. A new effect needs a row here and the header that declares its
// class; each name is spelled like its class.
const std::vector<GameEffectEntry>& gameEffects() {
    static const std::vector<GameEffectEntry> entries = {
        {"DefaultShadow_8", &DefaultShadow_8::createRuntime},
        {"DefaultShadow_8_action", &DefaultShadow_8_action::createRuntime},
        {"DefaultEyeMask", &DefaultEyeMask::createRuntime},
        {"UsingEyeMask", &UsingEyeMask::createRuntime},
        {"AfterEyeMask", &AfterEyeMask::createRuntime},
        {"ClickEyeMask", &ClickEyeMask::createRuntime},
        {"DefaultNext_Scale", &DefaultNext_Scale::createRuntime},
        {"AfterShadow", &AfterShadow::createRuntime},
        {"AfterShadow_delay", &AfterShadow_delay::createRuntime},
        {"UsingShadow", &UsingShadow::createRuntime},
        {"ClickShadow", &ClickShadow::createRuntime},
        {"UsingShadow_Stone", &UsingShadow_Stone::createRuntime},
        {"UsingShadow_3_d", &UsingShadow_3_d::createRuntime},
        {"UsingShadow_3_1", &UsingShadow_3_1::createRuntime},
        {"UsingShadow_5_Lashes", &UsingShadow_5_Lashes::createRuntime},
        {"Using_LipGross", &Using_LipGross::createRuntime},
        {"After_CutHair", &After_CutHair::createRuntime},
        {"After_GrowStraightHair", &After_GrowStraightHair::createRuntime},
        {"After_GrowStraightHair_EX", &After_GrowStraightHair_EX::createRuntime},
        {"After_GrowStraightHair_EXT", &After_GrowStraightHair_EXT::createRuntime},
        {"UsingShadow_5_rote", &UsingShadow_5_rote::createRuntime},
        {"Using_LipGross_EX1", &Using_LipGross_EX1::createRuntime},
        {"After_LipGross_EX1", &After_LipGross_EX1::createRuntime},
        {"After_ShowSelectDefault", &After_ShowSelectDefault::createRuntime},
    };
    return entries;
}

namespace {
// The game is a shared library: this runs when it loads, before the first scene.
const bool registered = [] {
    // Static initialization order across source files is not fixed, so nothing here may count on
    // the logics of GameLogics.cpp being registered already. The returned true only gives the
    // constant a value; the work is the side effect.
    RuntimeFactory* factory = RuntimeFactory::getInstance();
    for (const GameEffectEntry& entry : gameEffects())
        factory->registRuntime(entry.name, entry.creator);
    return true;
}();
} // namespace
