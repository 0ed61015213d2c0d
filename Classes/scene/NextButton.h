// The Next button of the activities that move on step by step: "btn_next", 20 from the right and 120 from the
// top edge, on the layer's UI at the top, hidden until the step's work is done.
//
//   nextButton = createNextButton(this, [this](Ref* sender, TouchType type) { onButtonClick(sender, type);
//   });
#pragma once

#include "commonlayer/StudioLayer.h"

namespace engine::ui {
class Button;
}

// Null (logged with the owner's name) when the picture does not load.
engine::ui::Button* createNextButton(StudioLayer* owner, const char* ownerName,
                                     const engine::ui::Widget::TouchEventCallback& onClick);
