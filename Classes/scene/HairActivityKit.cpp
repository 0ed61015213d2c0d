/*
 * Shared helpers for the hair activities: they recolour hair pictures, work out cut lines and
 * growth points from a slot's screen corners, and set up the tool shelf, item grid, Next button
 * and progress bar. The HairKit functions keep no state of their own; they work on the layer,
 * shelf or slot passed in and mostly log and return null when a picture or layout node is missing.
 * HairProgress does hold state: init builds the bar, the slides move its frame, and tick turns the
 * moved flag into a rising value that setPercent draws. The grid panel and the Next button are
 * handed back hidden, so the caller has to show them.
 */
#include "scene/HairActivityKit.h"

#include "depends/component/gridview/GridView.h"
#include "depends/component/runtimetool/tool_core/Tool.h"
#include "depends/component/runtimetool/tool_core/ToolPageControl.h"
#include "depends/module/makeup/MakeUpLayer.h"
#include "manage/GameData.h"
#include "manage/HairDataContral.h"
#include "manage/QKAudioUtil.h"
#include "manage/QKVisibleRect.h"
#include "util/ImageColorSpace.h"

#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Ease.h"
#include "engine/actions/Move.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/render/Image.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"
#include "engine/skeleton/Slot.h"
#include "engine/ui/Button.h"
#include "engine/ui/Helper.h"
#include "engine/ui/ImageView.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

using engine::Vec2;

namespace {
constexpr float kDesignWidth = 640;
constexpr int kShelfZ = 50;
constexpr int kNextZ = 65534;
constexpr float kSlideTime = 0.5f;
constexpr float kProgressY = 300;

// Cuts toward zero, not down: 3.7 gives 3 and -3.7 gives -3.
int trunc(float value) {
    return static_cast<int>(value);
}
} // namespace

namespace HairKit {

// Returns null when the picture cannot be loaded or recoloured. The texture is autoreleased, so a
// caller that keeps it must retain it. Fractions of the shift are dropped: a hue of 12.9 is
// applied as 12.
engine::Texture2D* recolouredTexture(const std::string& path, const HairColorShift& shift) {
    engine::RefPtr<engine::Image> image(new engine::Image());
    // Gives up the reference that came with new, leaving the RefPtr as the only owner.
    image->release();
    if (!image->initWithImageFile(path)) {
        engine::log("HairKit: the hair picture \"%s\" does not load; nothing is coloured", path.c_str());
        return nullptr;
    }
    engine::Image* recoloured =
        ImageColorSpace::imageWithHSB(image.get(), static_cast<int>(shift.hue),
                                      static_cast<int>(shift.saturation), static_cast<int>(shift.brightness));
    auto* texture = new engine::Texture2D();
    // Done before the checks below, so the early return needs no clean-up.
    texture->autorelease();
    if (!recoloured || !texture->initWithImage(recoloured)) {
        engine::log("HairKit: no texture from the recoloured \"%s\"", path.c_str());
        return nullptr;
    }
    return texture;
}

std::string pieceSlot(int n) {
    return "juanfa3_" + std::to_string(n) + "_1";
}

// Reverses pieceSlot by reading the third character from the end: "juanfa3_4_1" gives 4. This only
// works while the piece number and the part after it are one digit each. Names that are too short
// or hold no valid piece digit there give 0.
int pieceOf(const std::string& slotName) {
    if (slotName.size() < 3)
        return 0;
    const char digit = slotName[slotName.size() - 3];
    return digit >= '1' && digit <= '0' + kPieceCount ? digit - '0' : 0;
}

std::string pieceImage(const std::string& folder, int style, int n, int length) {
    char path[512];
    // Styles from 4 up use the second picture family, numbered from 1 again: style 5, piece 2,
    // length 3 gives "juanfa2_2_3.png".
    if (style < 4)
        std::snprintf(path, sizeof(path), "%s/zhifa%d_%d_%d.png", folder.c_str(), style, n, length);
    else
        std::snprintf(path, sizeof(path), "%s/juanfa%d_%d_%d.png", folder.c_str(), style - 3, n, length);
    return path;
}

// The result is a level line from (x, y) to (z, w), running from the right end to the left. Length
// 1 puts it on the slot's bottom edge and length 4 on its top edge, in steps of a third.
CutLine cutLine(const engine::spSlot& slot, int n, int length) {
    const Vec2 tl = slot.screenTopLeft, bl = slot.screenBottomLeft;
    const Vec2 tr = slot.screenTopRight, br = slot.screenBottomRight;
    const float f = static_cast<float>(length - 1);
    CutLine line;
    if (n <= 2) {
        // With the right edge from y 100 to y 400, length 3 gives 100 + 300 * 2 / 3 = 300.
        line.y = static_cast<float>(trunc(br.y + (tr.y - br.y) * f / 3));
        line.x = br.x;
        // Pieces 1 and 2 are cut only from the right edge to the middle: corners at x 100 and 200
        // end the line at 150.
        line.z = static_cast<float>(trunc(br.x - (br.x - bl.x) / 2));
    } else {
        line.y = static_cast<float>(trunc(bl.y + (tl.y - bl.y) * f / 3));
        // Pieces 3 and 4 are cut across their whole width, like piece 5.
        line.x = n == 5 ? br.x : static_cast<float>(trunc(bl.x + (br.x - bl.x)));
        line.z = bl.x;
    }
    line.w = line.y;
    return line;
}

// Half way along the bottom edge and two thirds up the left one. With the bottom from x 100 to 300
// and the left edge from y 200 to 500, the point is (200, 400).
Vec2 growPoint(const engine::spSlot& slot) {
    const Vec2 tl = slot.screenTopLeft, bl = slot.screenBottomLeft, br = slot.screenBottomRight;
    return Vec2(static_cast<float>(trunc(bl.x + (br.x - bl.x) / 2)),
                static_cast<float>(trunc(bl.y + 2 * (tl.y - bl.y) / 3)));
}

void placeShelf(MakeUpLayer* layer, ToolPageControl* shelf) {
    if (!shelf)
        return;
    engine::Node* table = engine::ui::findNodeByName(layer->getRootNode(), "make_table");
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    // Without the table the visible width stands in, and the x below comes to 320, half the design
    // width, on any screen.
    const engine::Size size = table ? table->getContentSize() : engine::Size(visible.width, 0);
    shelf->setAnchorPoint(Vec2(0.5f, 0));
    // Takes off half of what the screen has beyond the design width: a 640 wide table on a 960
    // wide screen gives 320 - 160 = 160.
    QKVisibleRect::setPosition(shelf, size.width / 2 - (visible.width - kDesignWidth) * 0.5f, size.height / 2,
                               BORDER_CENTER, BORDER_BOTTOM);
    if (table) {
        table->addChild(shelf, kShelfZ);
    } else {
        // A damaged layout still lets the activity be played.
        engine::log("HairKit: no \"make_table\" in the layout; the tools stand at the bottom of the screen");
        layer->addToUILayer(shelf, kShelfZ);
    }
    shelf->setPage(1);
    shelf->setIndicate("content/point_1.png", "content/point_2.png");
}

// The grid pointer is cleared before the first check, so it is null whenever there is no panel.
// The panel can still come back with a null grid if the grid itself cannot be created.
engine::ui::ImageView* makeGridPanel(MakeUpLayer* layer, GridView** grid) {
    auto* panel =
        dynamic_cast<engine::ui::ImageView*>(engine::ui::findNodeByName(layer->getRootNode(), "make_popup"));
    *grid = nullptr;
    if (!panel) {
        engine::log("HairKit: the layout has no image view \"make_popup\"; no item grid");
        return nullptr;
    }
    panel->setAnchorPoint(Vec2(1.0f, 0.5f));
    const engine::Size size = panel->getContentSize();
    GridView* view = GridView::create(engine::Size(size.width, size.height - 50));
    if (view) {
        view->setAnchorPoint(Vec2(0.5f, 0.5f));
        view->setPosition(Vec2(size.width / 2 + 30, size.height / 2));
        view->setTag(kGridTag);
        view->setDirection(GridView::Direction::VERTICAL, 1);
        view->setVSpace(10);
        panel->addChild(view);
    }
    panel->setVisible(false);
    *grid = view;
    return panel;
}

engine::ui::Button* makeNextButton(MakeUpLayer* layer) {
    engine::ui::Button* button = engine::ui::Button::create("studio/studio_ui/public/btn_next.png");
    if (!button) {
        engine::log("HairKit: the Next button picture does not load");
        return nullptr;
    }
    button->setAnchorPoint(Vec2(0.5f, 0.5f));
    button->setName("btn_next");
    // The layer is captured as a plain pointer, so the button must not be pressed after the layer
    // is gone.
    button->addTouchEventListener([layer](engine::Ref* sender, engine::ui::Widget::TouchEventType type) {
        layer->onButtonClick(sender, type);
    });
    QKVisibleRect::setPosition(button, 20, 120, BORDER_RIGHT, BORDER_TOP);
    layer->addToUILayer(button, kNextZ);
    button->setVisible(false);
    return button;
}

// Page and position both count from 1, so {0, 0} means not found. A page is searched up to its
// first empty position; a tool behind a gap would be missed.
std::pair<int, int> placeOf(const ToolPageControl* shelf, const Tool* tool) {
    if (!shelf || !tool)
        return {0, 0};
    for (int page = 1; page <= static_cast<int>(shelf->getPageCount()); ++page) {
        for (int position = 1; Tool* other = shelf->getTool(page, position); ++position) {
            if (other == tool)
                return {page, position};
        }
    }
    return {0, 0};
}

// The lines are copied into the callback because it runs after this call has returned. The wait is
// an action on the node, so stopping the node's actions also cancels the speech.
void sayLater(engine::Node* node, const std::vector<std::string>& lines, float delay) {
    node->runAction(engine::Sequence::create(
        engine::DelayTime::create(delay),
        engine::CallFunc::create([lines] { QKAudioUtil::getInstance()->playRandomEffect(lines); })));
}

} // namespace HairKit

void HairProgress::init(engine::Layer* uiLayer) {
    if (!uiLayer) {
        engine::log("HairProgress: no layer to show the progress bar on");
        return;
    }
    frame = engine::Sprite::create("content/hair/progress_bar1.png");
    if (!frame) {
        engine::log("HairProgress: the progress bar pictures do not load; no bar is shown");
        return;
    }
    frame->setAnchorPoint(Vec2(0.5f, 1.0f));
    const engine::Size size = frame->getContentSize();
    QKVisibleRect::setPosition(frame, -2 * size.width, kProgressY, BORDER_CENTER, BORDER_BOTTOM);
    uiLayer->addChild(frame, 0);
    fill = engine::Sprite::create("content/hair/progress_bar2.png");
    if (fill) {
        // Keeps the full picture area before setPercent shrinks it; every later percentage is
        // measured against this.
        fillRect = fill->getTextureRect();
        // Fills from the bottom up: the shown part is the lower rows of the picture.
        fill->setAnchorPoint(Vec2(0.5f, 0));
        // Lines up the top edges of fill and frame: a 280 high fill in a 300 high frame starts at
        // y 20.
        fill->setPosition(Vec2(size.width / 2, size.height - fillRect.size.height));
        frame->addChild(fill);
    }
    setPercent(0);
}

void HairProgress::slideIn() {
    if (frame)
        slideTo(frame->getContentSize().width + 10);
}

void HairProgress::slideOut() {
    if (frame)
        slideTo(-frame->getContentSize().width);
}

// Callers check that the frame exists. Only x changes; the height is kept.
void HairProgress::slideTo(float x) {
    // A slide still under way would fight the new one.
    frame->stopAllActions();
    frame->runAction(
        engine::EaseElasticOut::create(engine::MoveTo::create(kSlideTime, Vec2(x, frame->getPositionY()))));
}

void HairProgress::setPercent(float percent) {
    if (!fill)
        return;
    const float p = std::clamp(percent, 0.0f, 100.0f);
    const float shown = fillRect.size.height * p / 100;
    // Always worked out from the full area, so repeated calls do not add up. At 25 percent of a
    // 200 high picture, 50 rows are shown, starting 150 rows down.
    fill->setTextureRect(engine::Rect(fillRect.origin.x, fillRect.origin.y + fillRect.size.height - shown,
                                      fillRect.size.width, shown));
    fill->setVisible(shown > 0);
}

// Reads the percentage back from the rows on show, not from value, so it stays 0 when the fill
// picture did not load, even while tick counts on.
float HairProgress::getPercent() const {
    if (!fill || fillRect.size.height <= 0)
        return 0;
    return fill->isVisible() ? fill->getTextureRect().size.height * 100 / fillRect.size.height : 0;
}

// Each call uses up one moved flag and adds at most 1, however many moves came in between, so a
// full bar takes at least 100 calls. While inactive the flag is left standing.
void HairProgress::tick() {
    if (!moved || !active)
        return;
    moved = false;
    value = std::min(value + 1, 100);
    setPercent(static_cast<float>(value));
}

// Counting stays off until active is set again. The frame stays where it is; only the fill is
// emptied.
void HairProgress::restart() {
    active = false;
    moved = false;
    value = 0;
    setPercent(0);
}
