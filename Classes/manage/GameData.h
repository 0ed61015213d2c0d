// The run's game state outside the hair: the chosen model, the map's first-visit flag, the hand-over values
// between the hair scenes and their effects, the rate-us counter and the make-up choices. Nothing is saved:
// every process starts from the defaults.
#pragma once

#include "engine/base/Geometry.h"
#include "manage/SingleTon.h"

#include <map>
#include <string>

namespace engine {
class Sprite;
}

// Where a hair cut starts (x, y) and ends (z, w), in world coordinates.
struct CutLine {
    float x = 0;
    float y = 0;
    float z = 0;
    float w = 0;
};

// The retained sprites are not released at exit: static destruction may already have taken the engine down.
class GameData : public SingleTon<GameData> {
public:
    virtual int getModelId() const { return _modelId; }
    virtual void setModelId(int modelId) { _modelId = modelId; }
    virtual std::string getHairName() const { return _hairName; }
    virtual void setHairName(const std::string& name) { _hairName = name; }
    virtual engine::Sprite* getSignSprite() const { return _signSprite; }
    virtual void setSignSprite(engine::Sprite* sprite);
    virtual bool getFirstInMap() const { return _firstInMap; }
    virtual void setFirstInMap(bool first) { _firstInMap = first; }
    virtual int getFingerId() const { return _fingerId; }
    virtual void setFingerId(int fingerId) { _fingerId = fingerId; }
    virtual engine::Sprite* getMakeUpSprite() const { return _makeUpSprite; }
    virtual void setMakeUpSprite(engine::Sprite* sprite);
    virtual long getEyeId() const { return _eyeId; }
    virtual void setEyeId(long id) { _eyeId = id; }
    virtual long getHairId() const { return _hairId; }
    virtual void setHairId(long id) { _hairId = id; }
    virtual long getEarringId() const { return _earringId; }
    virtual void setEarringId(long id) { _earringId = id; }
    virtual long getNecklaceId() const { return _necklaceId; }
    virtual void setNecklaceId(long id) { _necklaceId = id; }
    virtual long getHeadwearId() const { return _headwearId; }
    virtual void setHeadwearId(long id) { _headwearId = id; }
    virtual long getBottomsId() const { return _bottomsId; }
    virtual void setBottomsId(long id) { _bottomsId = id; }
    virtual CutLine getPosCut() const { return _posCut; }
    virtual void setPosCut(const CutLine& line) { _posCut = line; }
    virtual bool getUseCut() const { return _useCut; }
    virtual void setUseCut(bool use) { _useCut = use; }
    virtual bool getIsUseGrow() const { return _isUseGrow; }
    virtual void setIsUseGrow(bool use) { _isUseGrow = use; }
    virtual engine::Vec2 getPosGrow() const { return _posGrow; }
    virtual void setPosGrow(const engine::Vec2& pos) { _posGrow = pos; }
    virtual std::string getToolUseName() const { return _toolUseName; }
    virtual void setToolUseName(const std::string& name) { _toolUseName = name; }

    // Stores the choice and clears its "_b" partner ("dress" <-> "dress_b") when the partner is present.
    void setMakeUpData(const std::string& key, long value);
    const std::map<std::string, long>& getMakeUpData() const { return _makeUpData; }
    void initAllDatas() { _makeUpData.clear(); }
    // Called by every map visit: make-up back to its start, hair preset reset, make-up picture dropped.
    void toMapClear();

    // Counts activity entries; every fourth entry asks for the rate-us popup.
    void setInModeule() { ++_rateUsCount; }
    bool isShouldRateUs();

    // The hair preset: target 1 style, 2 pure colour, 3 gradual change, other highlights.
    void initHairData();
    // key "target", "style" or "index".
    void setHairData(const std::string& key, int value);
    // Picks the target from the first of "hair_style", "pure_color", "gradual_change", "highlights" in the
    // name.
    void setHairTargetData(const std::string& name);
    int getHairTarget() const { return _hairTarget; }
    int getHairStyle() const { return _hairStyle; }
    int getHairIndex() const { return _hairIndex; }

    void setDressTypeIndex(const std::string& key, long value) { _dressTypeIndex[key] = value; }
    // -1 when the key was never set.
    long getDressTypeIndex(const std::string& key) const;

private:
    friend class SingleTon<GameData>;
    GameData();

    int _modelId = 0;
    std::string _hairName = "1";
    engine::Sprite* _signSprite = nullptr;
    bool _firstInMap = false;
    std::map<std::string, long> _dressTypeIndex;
    int _fingerId = 0;
    engine::Sprite* _makeUpSprite = nullptr;
    long _eyeId = 0;
    long _hairId = 0;
    long _earringId = 0;
    long _necklaceId = 0;
    long _headwearId = 0;
    long _bottomsId = 0;
    int _rateUsCount = 0;
    std::map<std::string, long> _makeUpData;
    int _hairTarget = 1;
    int _hairStyle = 1;
    int _hairIndex = 1;
    CutLine _posCut;
    bool _useCut = false;
    bool _isUseGrow = false;
    engine::Vec2 _posGrow;
    std::string _toolUseName;
};
