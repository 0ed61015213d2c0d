// One draggable instrument of the tool shelf: a node with a normal, a select and a use sprite that the
// effects show, hide and animate, the indexes of its effects and logic in the tool manager's name tables, its
// logic and its bean. The use sprite follows the finger; its response point is what the logic is fed.
#pragma once

#include "depends/component/runtimetool/tool_core/ToolBean.h"

#include "engine/base/Geometry.h"
#include "engine/base/Vector.h"
#include "engine/scene/Node.h"

#include <string>

namespace engine {
class Event;
class Sprite;
class Touch;
} // namespace engine

class OperateLogic;

class Tool : public engine::Node {
public:
    // Null, with a logged message, when the normal image path is empty. An image that cannot be loaded
    // leaves its sprite without a picture.
    static Tool* create(const std::string& normalImage, const std::string& selectImage,
                        const std::string& useImage);
    ~Tool() override;

    // An empty tag is stored as "tag".
    void setToolTag(const std::string& tag);
    std::string getToolTag() const { return toolTag; }
    // The fraction of the use image that sits under the finger (the use sprite's anchor).
    void setDragPoint(const engine::Vec2& point);
    const engine::Vec2& getDragPoint() const { return dragPoint; }
    void setResponsePoint(const engine::Vec2& point) { responsePoint = point; }
    const engine::Vec2& getResponsePoint() const { return responsePoint; }
    void setActionPoint(const engine::Vec2& point) { actionPoint = point; }
    const engine::Vec2& getActionPoint() const { return actionPoint; }

    void setDefaultState(int index) { defaultState = index; }
    void setBeforeState(int index) { beforeState = index; }
    void setUsingState(int index) { usingState = index; }
    void setAfterState(int index) { afterState = index; }
    void setClickState(int index) { clickState = index; }
    void setLogicCode(int index) { logicCode = index; }
    int getDefaultState() const { return defaultState; }
    int getBeforeState() const { return beforeState; }
    int getUsingState() const { return usingState; }
    int getAfterState() const { return afterState; }
    int getClickState() const { return clickState; }
    int getLogicCode() const { return logicCode; }

    // Copies the bean; a logic already made is refreshed from the copy.
    void setLogicData(const ToolBean& data);
    // Takes a new logic for the index from the tool manager; when it gives none the old logic stays.
    void refreshLogic(int index);
    // Adds a child at its own z order; with `hit` it also takes part in the hit test.
    void addSlefChild(engine::Node* node, bool hit);
    void updateSelectImg(const std::string& path);
    void updateUseImg(const std::string& path);

    engine::Sprite* getNormalSprite() const { return normalSprite; }
    engine::Sprite* getSelectSprite() const { return selectSprite; }
    engine::Sprite* getUseSprite() const { return useSprite; }
    const engine::Vec2& getOriginDefault() const { return originDefault; }
    const engine::Vec2& getOriginSelect() const { return originSelect; }
    const engine::Vec2& getOriginUse() const { return originUse; }
    // The touch driving the tool; null when none does. The tool keeps it alive while it holds it.
    engine::Touch* getCurrentTouch() const { return currentTouch; }
    void setCurrentTouch(engine::Touch* touch);
    engine::Node* getHitNode() const { return hitNode; }
    bool isActionLock() const { return actionLock; }
    void setActionLock(bool lock) { actionLock = lock; }
    // A disabled tool is never hit.
    void setEnabled(bool enable) { enabled = enable; }
    bool isEnabled() const { return enabled; }
    OperateLogic* getLogic() const { return logic; }
    ToolBean* getToolBean() { return &bean; }

    // The hit test of a touch; a miss forgets the current touch.
    bool toolTouchBegin(engine::Touch* touch, engine::Event* event);
    // Stores the touch and puts the use sprite under it.
    void toolTouchMove(engine::Touch* touch, engine::Event* event);
    void toolTouchEnd(engine::Touch* touch, engine::Event* event);
    // Puts the use sprite at the current touch, at once or by a 0.3 s move.
    void moveUseToTouchPos(bool animated);
    // World positions of the response and action points of the use image.
    engine::Vec2 getReponsePos() const;
    engine::Vec2 getActionPos() const;

    void executeLogicDown();
    void executeLogicMove(engine::Touch* touch);
    void executeLogicUp();
    void executeLogicClick();

    // The current positions of the three sprites become their origins.
    void saveOriginPos();
    // Stops the actions of the tool and of its three sprites.
    void stopToolAction();
    void onPressStateChangedToPressed();
    void onPressStateChangedToNormal();

protected:
    Tool() = default;
    bool initWithImages(const std::string& normalImage, const std::string& selectImage,
                        const std::string& useImage);

private:
    bool hits(engine::Node* node, const engine::Vec2& location) const;
    // The first visible hit child with a z order in [minZ, maxZ] under the location.
    engine::Node* hitChildBetween(int minZ, int maxZ, const engine::Vec2& location) const;
    engine::Vec2 usePointInWorld(const engine::Vec2& fraction) const;

    engine::Sprite* normalSprite = nullptr;
    engine::Sprite* selectSprite = nullptr;
    engine::Sprite* useSprite = nullptr;
    engine::Vec2 originDefault, originSelect, originUse;
    engine::Vector<engine::Node*> hitChildren;
    engine::Node* hitNode = nullptr;
    engine::Touch* currentTouch = nullptr;
    bool enabled = true;
    bool actionLock = false;
    engine::Vec2 dragPoint;
    engine::Vec2 responsePoint{0.5f, 0.5f};
    engine::Vec2 actionPoint;
    std::string toolTag = "tag";
    int defaultState = 0;
    int beforeState = 0;
    int usingState = 0;
    int afterState = 0;
    int clickState = 0;
    int logicCode = 0;
    OperateLogic* logic = nullptr;
    ToolBean bean;
};
