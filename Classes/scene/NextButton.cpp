/*
 * Builds the button, hooks up the caller's touch callback and adds it to the owner's UI, so the
 * caller is left to keep the pointer and show the button.
 */
#include "scene/NextButton.h"

#include "manage/QKVisibleRect.h"

#include "engine/base/Log.h"
#include "engine/ui/Button.h"

engine::ui::Button* createNextButton(StudioLayer* owner, const char* ownerName,
                                     const engine::ui::Widget::TouchEventCallback& onClick) {
    // Tested before anything touches the owner, so a failed load leaves its UI unchanged.
    engine::ui::Button* button = engine::ui::Button::create("studio/studio_ui/public/btn_next.png");
    if (!button) {
        engine::log("%s: the Next button does not load", ownerName);
        return nullptr;
    }
    button->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    button->setName("btn_next");
    button->addTouchEventListener(onClick);
    QKVisibleRect::setPosition(button, 20, 120, BORDER_RIGHT, BORDER_TOP);
    owner->addToUILayer(button, 65534);
    button->setVisible(false);
    return button;
}
