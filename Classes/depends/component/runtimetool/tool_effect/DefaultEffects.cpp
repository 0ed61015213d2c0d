/*
 * Sets up the starting look of a tool: which of its three sprites show and where they lie. The
 * effects differ in the layout, but each ends with saveOriginPos, since the positions saved there
 * are where later hops land. Saving before the sprites are placed would send them back to their
 * old places. Default_1 saves the positions as they are.
 */
#include "depends/component/runtimetool/tool_effect/DefaultEffects.h"

#include "depends/component/runtimetool/tool_core/Tool.h"
#include "depends/component/runtimetool/tool_effect/EffectSupport.h"

#include "engine/scene/Sprite.h"

using namespace effect_support;

namespace {
// Normal shown, select hidden, use shown.
void showNormalAndUse(Tool& tool) {
    tool.getNormalSprite()->setVisible(true);
    tool.getSelectSprite()->setVisible(false);
    tool.getUseSprite()->setVisible(true);
}
} // namespace

void Default_1::run(Tool& tool, bool) {
    tool.saveOriginPos();
}

void Default_2::run(Tool& tool, bool) {
    engine::Sprite* use = tool.getUseSprite();
    showNormalAndUse(tool);
    // The anchor lies on the tool's right edge, and the sprite's bottom on the tool's bottom: with
    // height 80 and anchor 0.5, y is 40.
    use->setPosition(tool.getContentSize().width, use->getContentSize().height * use->getAnchorPoint().y);
    tool.saveOriginPos();
}

void Default_3::run(Tool& tool, bool) {
    engine::Sprite* use = tool.getUseSprite();
    const engine::Size& size = use->getContentSize();
    showNormalAndUse(tool);
    // Leaves a gap of 5 to the right of the tool: with tool width 100, sprite width 40 and anchor
    // 0.5, x is 125 and the left edge lies at 105.
    use->setPosition(tool.getContentSize().width + size.width * use->getAnchorPoint().x + 5,
                     size.height * use->getAnchorPoint().y);
    tool.saveOriginPos();
}

void Default_4::run(Tool& tool, bool) {
    showNormalAndUse(tool);
    align(tool, tool.getUseSprite(), 0.5f, 0.5f);
    tool.saveOriginPos();
}

void DefaultShadow_1::run(Tool& tool, bool) {
    tool.getNormalSprite()->setVisible(true);
    tool.getSelectSprite()->setVisible(true);
    tool.saveOriginPos();
}

void DefaultShadow_3::run(Tool& tool, bool) {
    align(tool, tool.getSelectSprite(), 0.5f, 0.5f);
    align(tool, tool.getUseSprite(), 0.5f, 0.5f);
    showAll(tool);
    tool.saveOriginPos();
}

void DefaultShadow_4::run(Tool& tool, bool) {
    // The use sprite's visibility is left as it was; only the other two are shown.
    tool.getUseSprite()->setPosition(tool.getSelectSprite()->getPosition());
    tool.getNormalSprite()->setVisible(true);
    tool.getSelectSprite()->setVisible(true);
    tool.saveOriginPos();
}

void DefaultShadow_6::run(Tool& tool, bool) {
    engine::Sprite* use = tool.getUseSprite();
    engine::Sprite* select = tool.getSelectSprite();
    align(tool, use, 0.5f, 1.0f);
    // The anchor is copied along with the position, because equal positions with different anchors
    // would show the images apart.
    select->setAnchorPoint(use->getAnchorPoint());
    select->setPosition(use->getPosition());
    showAll(tool);
    tool.saveOriginPos();
}

void DefaultShadow_7::run(Tool& tool, bool) {
    // The select sprite touches the area's top edge from inside and the use sprite its bottom
    // edge, both centred across.
    align(tool, tool.getSelectSprite(), 0.5f, 1.0f);
    align(tool, tool.getUseSprite(), 0.5f, 0.0f);
    showAll(tool);
    tool.saveOriginPos();
}

void DefaultNext::run(Tool& tool, bool) {
    tool.getNormalSprite()->setVisible(true);
    tool.getSelectSprite()->setVisible(false);
    // The blink has no end of its own and can be stopped while the sprite is faint, so the click
    // effects set the opacity back to 255.
    tool.getNormalSprite()->runAction(blink());
    tool.saveOriginPos();
}

void registerDefaultEffects(RuntimeFactory& factory) {
    factory.registRuntime("Default_1", &Default_1::createRuntime);
    factory.registRuntime("Default_2", &Default_2::createRuntime);
    factory.registRuntime("Default_3", &Default_3::createRuntime);
    factory.registRuntime("Default_4", &Default_4::createRuntime);
    factory.registRuntime("DefaultShadow_1", &DefaultShadow_1::createRuntime);
    factory.registRuntime("DefaultShadow_3", &DefaultShadow_3::createRuntime);
    factory.registRuntime("DefaultShadow_4", &DefaultShadow_4::createRuntime);
    factory.registRuntime("DefaultShadow_6", &DefaultShadow_6::createRuntime);
    factory.registRuntime("DefaultShadow_7", &DefaultShadow_7::createRuntime);
    factory.registRuntime("DefaultNext", &DefaultNext::createRuntime);
}
