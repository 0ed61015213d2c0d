/*
 * Covers and pictures scenes, binds touches and turns clock time, random numbers and text into
 * what screens need. The lock and the delayed call both work on the overlay scene. Captures make a
 * target, choose a scale and hand the nodes to one shared renderer. The node, move, bone and debug
 * bindings all end in setNodeEvent, which wraps the callback for bindNodeTouch. Dates run from the
 * clock's milliseconds through convertToDate to a printf-style text. Apart from the instance
 * itself, the only variable kept here between calls is the delayed-call counter, which is changed
 * without a lock.
 */
#include "util/UtilSet.h"
#include "util/CaptureTarget.h"
#include "util/NodeCapture.h"
#include "util/NodeTouch.h"
#include "util/OverlayScene.h"

#include "engine/armature/Armature.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/events/Touch.h"
#include "engine/platform/Clock.h"
#include "engine/render/BlendFunc.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/TransitionScene.h"
#include "engine/ui/Button.h"
#include "engine/ui/CSLoader.h"

#include <GLES2/gl2ext.h>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>

using engine::Director;
using engine::Node;
using engine::RenderTexture;
using engine::Size;
using engine::Vec2;

namespace {
constexpr int kLockZOrder = 32767;
constexpr const char* kRangeAssert = "最小值大于最大值错误";
long gDelayKeyCounter = 0;

// Floor division, so that times before 1970 fall on the right day.
int64_t floorDiv(int64_t value, int64_t divisor) {
    int64_t quotient = value / divisor;
    // C++ division rounds towards zero, so a remainder with differing signs needs one less: -1 /
    // 1000 gives 0 and becomes -1.
    if ((value % divisor != 0) && ((value < 0) != (divisor < 0)))
        --quotient;
    return quotient;
}

// For a positive divisor the result lies in 0..divisor-1, also for negative values: floorMod(-1,
// 60) is -1 - (-1 * 60) = 59.
int64_t floorMod(int64_t value, int64_t divisor) {
    return value - floorDiv(value, divisor) * divisor;
}

bool isLeapYear(int64_t year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

// Days from 1970-01-01 to the first day of the year.
int64_t daysBeforeYear(int64_t year) {
    // 365 days a year plus the leap days between, each term counted relative to 1969. For 1973: 3
    // * 365 + (493 - 492) = 1096, the extra day being that of 1972.
    return (year - 1970) * 365 + (floorDiv(year - 1, 4) - 1969 / 4) - (floorDiv(year - 1, 100) - 1969 / 100) +
           (floorDiv(year - 1, 400) - 1969 / 400);
}
} // namespace

UtilSet* UtilSet::getInstance() {
    // Never released: it lives for the whole run.
    static UtilSet* instance = new UtilSet();
    return instance;
}

// ---- screen lock

void UtilSet::lockScreen() {
    Node* scene = sceneForOverlays();
    if (!scene)
        return;
    // Alpha 0 keeps the layer unseen; the red never shows.
    auto* lock = engine::LayerColor::create(engine::Color4B(255, 0, 0, 0));
    if (!lock)
        return;
    lock->setContentSize(Director::getInstance()->getVisibleSize());
    lock->setAnchorPoint(Vec2::ZERO);
    lock->setPosition(Vec2::ZERO);
    lock->setTag(kLockTag);
    auto* listener = engine::EventListenerTouchOneByOne::create();
    // Answering true claims the touch; together with swallowing, this keeps it from listeners that
    // come after the lock.
    listener->onTouchBegan = [](engine::Touch*, engine::Event*) { return true; };
    listener->setSwallowTouches(true);
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, lock);
    scene->addChild(lock, kLockZOrder);
}

void UtilSet::unlockScreen() {
    removeOverlay(kLockTag);
}

// ---- captures

RenderTexture* UtilSet::captureScreen(const std::vector<Node*>& nodes, const Size& size) {
    RenderTexture* target =
        makeCaptureTarget(size, RenderTexture::PixelFormat::DEFAULT, 0, "UtilSet::captureScreen");
    const Size visible = Director::getInstance()->getVisibleSize();
    if (!target || visible.width <= 0 || visible.height <= 0)
        return nullptr;
    // The larger ratio covers the target and lets the other side run over. A 1280 x 720 view into
    // 640 x 480 gives 0.5 and 0.667; at 0.667 the picture is about 853 wide and 480 high.
    const float scale = std::max(size.width / visible.width, size.height / visible.height);
    renderNodesCentred(target, drawableNodes(nodes, "UtilSet::captureScreen"), scale,
                       Vec2(size.width / 2, size.height / 2), true);
    return target;
}

RenderTexture* UtilSet::captureScreenHZ(const std::vector<Node*>& nodes, const Size& size,
                                        const Vec2& offset) {
    RenderTexture* target = makeCaptureTarget(size, RenderTexture::PixelFormat::RGBA8888,
                                              GL_DEPTH24_STENCIL8_OES, "UtilSet::captureScreenHZ");
    const Size visible = Director::getInstance()->getVisibleSize();
    if (!target || visible.width <= 0 || visible.height <= 0)
        return nullptr;
    // The 0.2 is added to the covering scale, not multiplied: 0.667 becomes 0.867, which leaves
    // some margin for the offset to move the picture.
    const float scale =
        static_cast<float>(std::max(size.width / visible.width, size.height / visible.height) + 0.2);
    renderNodesCentred(target, drawableNodes(nodes, "UtilSet::captureScreenHZ"), scale,
                       Vec2(size.width / 2 + offset.x, size.height / 2 + offset.y), false);
    return target;
}

RenderTexture* UtilSet::captureNode(Node* node, const Size& size, const Vec2& offset) {
    if (!node) {
        engine::log("UtilSet::captureNode: no node; nothing captured");
        return nullptr;
    }
    const Size own = node->getContentSize();
    // Both sides are divisors for the scale below, so an empty node has to stop here.
    if (own.width <= 0 || own.height <= 0) {
        engine::log("UtilSet::captureNode: node \"%s\" has no size; nothing captured",
                    node->getName().c_str());
        return nullptr;
    }
    RenderTexture* target = makeCaptureTarget(size, RenderTexture::PixelFormat::RGBA8888,
                                              GL_DEPTH24_STENCIL8_OES, "UtilSet::captureNode");
    if (!target)
        return nullptr;
    // Here the node's own size counts, not the view's: 200 x 100 into 400 x 400 gives 2 and 4, so
    // it is drawn at 4 and overlaps the sides.
    const float scale = std::max(size.width / own.width, size.height / own.height);
    renderNodesCentred(target, {node}, scale, Vec2(size.width / 2 + offset.x, size.height / 2 + offset.y),
                       false);
    return target;
}

// ---- delayed calls

void UtilSet::delayInvoked(float delay, const std::function<void(float)>& callback) {
    char key[32];
    // The number goes up only after a call was accepted, so accepted calls get different keys and
    // a refused one leaves its number for the next.
    std::snprintf(key, sizeof key, "di_key%ld", gDelayKeyCounter);
    if (scheduleOnOverlayScene(callback, delay, key, "UtilSet::delayInvoked"))
        ++gDelayKeyCounter;
}

// ---- touch binding

bool UtilSet::isAncestorsVisible(Node* node) const {
    return !node || node->isVisibleWithAncestors();
}

void UtilSet::setNodeEvent(Node* node, engine::EventDispatcher* dispatcher, bool move,
                           const NodeTouchCallback& callback) {
    // An empty callback is refused at binding time, because calling an empty std::function later
    // would throw in the middle of a touch.
    if (!node || !dispatcher || !callback) {
        engine::log("UtilSet::setNodeEvent: a node, a dispatcher and a callback are needed; nothing bound");
        return;
    }
    // The lambda holds its own copy of the callback, since touches arrive long after this call
    // returned. The phase number is cast straight to TouchType, so both must number the phases
    // alike.
    bindNodeTouch(node, dispatcher, move, true,
                  [callback](Node* touched, int phase, engine::Touch*, engine::Event*) {
                      callback(touched, static_cast<TouchType>(phase));
                  });
}

void UtilSet::addNodeEvent(Node* node, engine::EventDispatcher* dispatcher,
                           const NodeTouchCallback& callback) {
    setNodeEvent(node, dispatcher, false, callback);
}

void UtilSet::addNodeMoveEvent(Node* node, engine::EventDispatcher* dispatcher,
                               const NodeTouchCallback& callback) {
    setNodeEvent(node, dispatcher, true, callback);
}

void UtilSet::addBoneEvent(engine::armature::Armature* armature, const std::string& boneName,
                           engine::EventDispatcher* dispatcher, const NodeTouchCallback& callback) {
    engine::armature::Bone* bone = armature ? armature->getBone(boneName) : nullptr;
    ENGINE_ASSERT(bone, "The Bone is nullptr");
    Node* display = bone ? bone->getDisplayRenderNode() : nullptr;
    // A missing armature, a missing bone and a bone without a display all end here.
    if (!display) {
        engine::log("UtilSet::addBoneEvent: bone \"%s\" shows nothing; nothing bound", boneName.c_str());
        return;
    }
    display->setPosition(display->convertToWorldSpace(Vec2::ZERO));
    const Size size = display->getContentSize();
    const engine::armature::BoneData* data = bone->getBoneData();
    // Both the bone data's scale and the 0.7 go into the size: 100 x 200 at scale 1.5 becomes 105
    // x 210. It is set before binding, so the touch box starts out with it.
    display->setContentSize(Size(size.width * data->scaleX * 0.7f, size.height * data->scaleY * 0.7f));
    setNodeEvent(display, dispatcher, false, callback);
}

void UtilSet::debugPosition(Node* node, const Vec2& offset) {
    addNodeMoveEvent(node, Director::getInstance()->getEventDispatcher(),
                     [offset](Node* moved, TouchType type) {
                         if (type != TouchType::ENDED)
                             return;
                         const Vec2 place = moved->getPosition() - offset;
                         // The second f in each "%.2ff" is printed as a letter, so 12.5 reads
                         // "12.50f" and the line can be pasted into code.
                         engine::log("%s: Vec2(%.2ff, %.2ff)", moved->getName().c_str(), place.x, place.y);
                     });
}

// ---- widgets

void UtilSet::setWidgetsEvent(Node* root, const engine::ui::Widget::TouchEventCallback& callback) {
    if (!root)
        return;
    // The root itself is not bound, only what lies below it. Recursion goes through plain nodes
    // and stops at each widget found.
    for (Node* child : root->getChildren()) {
        if (auto* widget = dynamic_cast<engine::ui::Widget*>(child))
            widget->addTouchEventListener(callback);
        else
            setWidgetsEvent(child, callback);
    }
}

void UtilSet::setButtonsEvent(Node* root, const engine::ui::Widget::TouchEventCallback& callback) {
    if (!root)
        return;
    // A panel is no button, so it is searched too; a button inside another button is not reached.
    for (Node* child : root->getChildren()) {
        if (auto* button = dynamic_cast<engine::ui::Button*>(child))
            button->addTouchEventListener(callback);
        else
            setButtonsEvent(child, callback);
    }
}

engine::ui::Widget* UtilSet::loadWidgetFromJson(const std::string& path) {
    Node* root = engine::ui::CSLoader::createNode(path);
    if (!root)
        return nullptr;
    auto* widget = dynamic_cast<engine::ui::Widget*>(root);
    if (!widget)
        engine::log("UtilSet::loadWidgetFromJson: the root of \"%s\" is not a widget", path.c_str());
    return widget;
}

// ---- armatures

void UtilSet::setBonesBlendFuncAlpha(engine::armature::Armature* armature) {
    if (!armature)
        return;
    // Only bones present now are changed; one added later keeps its own blend.
    for (const auto& entry : armature->getBoneDic())
        entry.second->setBlendFunc(engine::BlendFunc::ALPHA_PREMULTIPLIED);
}

engine::armature::Armature* UtilSet::createArmature(const std::string& exportFile, const std::string& name) {
    auto* manager = engine::armature::ArmatureDataManager::getInstance();
    // Removing first drops an entry left from an earlier load, so the file is read again. The
    // armature must be created between the add and the last remove, while its data is registered.
    manager->removeArmatureFileInfo(exportFile);
    manager->addArmatureFileInfo(exportFile);
    engine::armature::Armature* armature = engine::armature::Armature::create(name);
    manager->removeArmatureFileInfo(exportFile);
    return armature;
}

// ---- random numbers

int UtilSet::random(int min, int max) {
    if (max < min) {
        ENGINE_ASSERT(false, kRangeAssert);
        return min;
    }
    // Widened before subtracting, as max - min can overflow int. For 3..7 the span is 5, the
    // remainder 0..4 and the result 3..7.
    const int64_t span = static_cast<int64_t>(max) - min + 1;
    return static_cast<int>(min + lrand48() % span);
}

float UtilSet::randomF(float min, float max, float digits) {
    if (max < min) {
        ENGINE_ASSERT(false, kRangeAssert);
        return min;
    }
    const float factor = std::pow(10.0f, digits);
    // lrand48 gives 31 bits; a wider span could not be covered anyway.
    const double span = std::min(
        std::floor(static_cast<double>(max) * factor - static_cast<double>(min) * factor) + 1, 2147483648.0);
    // Written as a negation so that NaN is caught too: 50 digits make the factor infinite, and for
    // 1..2 the difference is infinity minus infinity.
    if (!(span >= 1)) {
        engine::log("UtilSet::randomF: %g digits give no steps between %g and %g", digits, min, max);
        return min;
    }
    // Picks a whole step, then scales back. For 0.5..1.5 with 1 digit the factor is 10 and the
    // span 11, so 5..15 is divided by 10.
    return static_cast<float>((static_cast<double>(lrand48() % static_cast<int64_t>(span)) + min * factor) /
                              factor);
}

bool UtilSet::percentToDo(float p) {
    // The draw is 1..100, so 0 never passes, 1 always does, and 0.25 passes for 25 of the 100
    // values. Fractions of a percent are not told apart.
    return static_cast<float>(lrand48() % 100 + 1) <= p * 100;
}

// ---- dates

int64_t UtilSet::currentTimeMillis() {
    long seconds = 0;
    long microseconds = 0;
    engine::Clock::getInstance()->now(seconds, microseconds);
    // Widened before multiplying, since long has 32 bits on some devices and today's seconds times
    // 1000 would not fit.
    return static_cast<int64_t>(seconds) * 1000 + microseconds / 1000;
}

std::string UtilSet::currentTimeMillisString() {
    return atos(currentTimeMillis());
}

UtilSet::kDate UtilSet::currentTimeDate() {
    return convertToDate(currentTimeMillis(), 8);
}

UtilSet::kDate UtilSet::convertToDate(int64_t milliseconds, int hours) {
    // 64-bit seconds: a 32-bit count would overflow in 2038.
    const int64_t seconds = floorDiv(milliseconds, 1000) + static_cast<int64_t>(hours) * 3600;
    kDate date;
    date.second = static_cast<int>(floorMod(seconds, 60));
    date.minute = static_cast<int>(floorMod(floorDiv(seconds, 60), 60));
    date.hour = static_cast<int>(floorMod(floorDiv(seconds, 3600), 24));
    const int64_t days = floorDiv(seconds, 86400);
    // A first guess that treats every year as 366 days; the loops below correct it, downwards for
    // early dates and upwards for later ones.
    int64_t year = floorDiv(days, 366) + 1970;
    int64_t dayOfYear = days - daysBeforeYear(year);
    while (dayOfYear < 0) {
        --year;
        dayOfYear = days - daysBeforeYear(year);
    }
    while (dayOfYear >= (isLeapYear(year) ? 366 : 365)) {
        ++year;
        dayOfYear = days - daysBeforeYear(year);
    }
    // Zero-based day of the year on which each month starts; entry 0 is a filler so that the month
    // number is the index.
    static const int kLeapFirstDays[13] = {-1, 0, 31, 60, 91, 121, 152, 182, 213, 244, 274, 305, 335};
    static const int kCommonFirstDays[13] = {-1, 0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
    // Up to day 58 both tables agree. For 951782400000 ms at 0 hours, days is 11016 and dayOfYear
    // 59 in 2000; March starts at 60, so it is February, 59 - 31 + 1 = 29.
    const int* firstDays = (isLeapYear(year) && dayOfYear > 58) ? kLeapFirstDays : kCommonFirstDays;
    int month = 12;
    while (month > 1 && firstDays[month] > dayOfYear)
        --month;
    date.year = static_cast<int>(year);
    date.month = month;
    date.day = static_cast<int>(dayOfYear) - firstDays[month] + 1;
    // The stamp stays unshifted, while the fields above include the hours.
    date.milliseconds = milliseconds;
    return date;
}

std::string UtilSet::convertToDateFormat(const kDate& date, const std::string& format) {
    char text[64];
    // A format may use fewer than the six values, but must not ask for more or for types other
    // than int.
    std::snprintf(text, sizeof text, format.c_str(), date.year, date.month, date.day, date.hour, date.minute,
                  date.second);
    return text;
}

std::string UtilSet::getCurrentTimeFormat(const std::string& format) {
    return convertToDateFormat(currentTimeDate(), format);
}

long UtilSet::absDay(const kDate& date) {
    static const int kMonthDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const long y = date.year - 1;
    // Whole years before this one, with their leap days. For 2000-03-01, y is 1999 and gives
    // 730119; January and February add 31 + 29, making 730179.
    long days = y * 365 + y / 4 + y / 400 - y / 100;
    for (int month = 1; month < date.month && month <= 12; ++month)
        days += (month == 2 && isLeapYear(date.year)) ? 29 : kMonthDays[month - 1];
    return days + date.day - 1;
}

// ---- text

std::vector<std::string> UtilSet::split(std::string text, const std::string& delimiter) {
    // An empty delimiter is found at every position without moving start, so the loop below would
    // not end.
    if (delimiter.empty())
        return {text};
    std::vector<std::string> pieces;
    // Closing the copy with a delimiter lets the loop take the last piece like the others: "a,b"
    // becomes "a,b," and gives "a" and "b".
    text += delimiter;
    size_t start = 0;
    for (size_t found = text.find(delimiter); found != std::string::npos;
         found = text.find(delimiter, start)) {
        pieces.push_back(text.substr(start, found - start));
        start = found + delimiter.size();
    }
    return pieces;
}

std::string UtilSet::atos(int64_t value) {
    std::ostringstream out;
    out << value;
    return out.str();
}

int64_t UtilSet::stoa(const std::string& text) {
    std::istringstream in(text);
    int64_t value = 0;
    // Leading blanks are skipped and text after the digits is ignored, so "12ab" gives 12. A
    // number too large for 64 bits also fails here and gives 0.
    if (!(in >> value))
        return 0;
    return value;
}
