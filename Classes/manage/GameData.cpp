/*
 * Holds the state that scenes share through one instance. The constructor and toMapClear give the
 * make-up map and the hair preset the same start values, so a change to one belongs in the other
 * as well. The remaining values outlast a map visit.
 */
#include "manage/GameData.h"

#include "engine/base/Log.h"
#include "engine/scene/Sprite.h"

GameData::GameData() {
    initAllDatas();
    setMakeUpData("dress", 2);
    setMakeUpData("bottoms", 0);
    setMakeUpData("top", 0);
    initHairData();
}

void GameData::setSignSprite(engine::Sprite* sprite) {
    // Setting the sprite already held changes nothing, so its reference count is left alone.
    if (sprite != _signSprite)
        engine::assignRetained(_signSprite, sprite);
}

void GameData::setMakeUpSprite(engine::Sprite* sprite) {
    if (sprite != _makeUpSprite)
        engine::assignRetained(_makeUpSprite, sprite);
}

void GameData::setMakeUpData(const std::string& key, long value) {
    _makeUpData[key] = value;
    const bool isPartner = key.find("_b") != std::string::npos;
    const std::string partner = isPartner ? key.substr(0, key.size() - 2) : key + "_b";
    auto it = _makeUpData.find(partner);
    // A missing partner is not inserted, so the map holds only keys that were set explicitly.
    if (it != _makeUpData.end())
        it->second = 0;
}

void GameData::toMapClear() {
    initAllDatas();
    setMakeUpData("dress", 2);
    setMakeUpData("bottoms", 0);
    setMakeUpData("top", 0);
    initHairData();
    setMakeUpSprite(nullptr);
}

bool GameData::isShouldRateUs() {
    // Asking does not count. After four entries the counter is 4, so this answers true once and
    // starts again at 0.
    if (_rateUsCount > 3) {
        _rateUsCount = 0;
        return true;
    }
    return false;
}

void GameData::initHairData() {
    _hairTarget = 1;
    _hairStyle = 1;
    _hairIndex = 1;
}

void GameData::setHairData(const std::string& key, int value) {
    if (key == "target")
        _hairTarget = value;
    else if (key == "style")
        _hairStyle = value;
    else if (key == "index")
        _hairIndex = value;
    else
        engine::log("GameData: unknown hair key \"%s\" ignored", key.c_str());
}

void GameData::setHairTargetData(const std::string& name) {
    static const char* const kTargets[] = {"hair_style", "pure_color", "gradual_change", "highlights"};
    for (int i = 0; i < 4; ++i) {
        // Targets are numbered from 1, so "pure_color" gives 2. A name that matches none keeps the
        // previous target.
        if (name.find(kTargets[i]) != std::string::npos) {
            _hairTarget = i + 1;
            return;
        }
    }
}

long GameData::getDressTypeIndex(const std::string& key) const {
    auto it = _dressTypeIndex.find(key);
    // The -1 tells a key never set from one stored as 0.
    return it == _dressTypeIndex.end() ? -1 : it->second;
}
