/*
 * Finds the hair piece under a touch by looking up one pixel of a mask image laid over the slot's
 * place on screen. Taking a skeleton fills the slot names and loads the masks not there yet; a
 * touch down then measures each entry's rectangle, and moves and the release test the point
 * against rectangle and mask. The rectangles belong to one chooser, while the masks are static and
 * can be replaced through the update and change methods.
 */
#include "myeffect/HairChooserLogic.h"

#include "depends/component/runtimetool/tool_effect/LogicSupport.h"
#include "myeffect/SlotPainting.h"

#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/skeleton/Slot.h"

#include <cstdio>
#include <cstring>

namespace {
// The order carries meaning: entries 0 to 2 are tried left of the middle, 3 to 5 right of it, and
// the index is also the index of mask and rectangle.
const char* const kEntries[] = {"juanfa3_1_1", "juanfa3_2_1", "juanfa3_5_1",
                                "juanfa3_3_1", "juanfa3_4_1", "juanfa3_5_1"};
// Entries 2 and 5 are one slot, and one mask.
const int kSharedLeft = 2, kSharedRight = 5;
// The alpha must exceed this value: 30 is a miss, 31 a hit.
const int kMinimumAlpha = 30;

engine::RefPtr<engine::Image> decode(const std::string& path) {
    engine::RefPtr<engine::Image> image(new engine::Image());
    // Gives up the reference that came with new, so the RefPtr is the only owner.
    image->release();
    // A file that does not decode leaves an empty mask: the entry is never chosen.
    image->initWithImageFile(path);
    return image;
}
} // namespace

std::array<engine::RefPtr<engine::Image>, 6> MySpineLogic_1::_arrayImage;

MySpineLogic_1::~MySpineLogic_1() {
    for (engine::RefPtr<engine::Image>& mask : _arrayImage)
        mask.reset();
}

void MySpineLogic_1::setMask(int index, engine::RefPtr<engine::Image> image) {
    _arrayImage[static_cast<size_t>(index)] = image;
    // Writing either shared entry writes both, so the two halves of the one slot cannot end up
    // with different masks.
    if (index == kSharedLeft || index == kSharedRight) {
        _arrayImage[kSharedLeft] = image;
        _arrayImage[kSharedRight] = image;
    }
}

void MySpineLogic_1::dataRefresh() {
    OperateLogic::dataRefresh();
    if (!bean)
        return;
    skeleton = slot_painting::takeSkeleton(bean);
    if (!skeleton)
        return;
    addScibbleNodeByName();
}

void MySpineLogic_1::addScibbleNodeByName() {
    slotNames.assign(std::begin(kEntries), std::end(kEntries));
    for (size_t i = 0; i < slotNames.size(); ++i) {
        // A mask loaded by an earlier chooser is kept. That includes one that failed to decode,
        // since its image object exists without data.
        if (_arrayImage[i])
            continue;
        engine::log("bone name = %s", slotNames[i].c_str());
        if (!skeleton || !skeleton->findSlot(slotNames[i]))
            continue;
        // Entry 2 has been handled by now because the loop runs upwards, so its mask is reused
        // instead of decoding the same file twice.
        if (i == kSharedRight) {
            _arrayImage[i] = _arrayImage[kSharedLeft];
            continue;
        }
        char path[512];
        std::snprintf(path, sizeof(path), "hair/module_style/%s/%s.png", bean ? bean->targetPath.c_str() : "",
                      slotNames[i].c_str());
        _arrayImage[i] = decode(path);
    }
    // Forgets the measured places, so that the next touch down measures them on the current
    // skeleton.
    for (std::optional<engine::Rect>& rect : slotRects)
        rect.reset();
}

void MySpineLogic_1::touchDown(const engine::Vec2& point) {
    OperateLogic::touchDown(point);
    if (!skeleton)
        return;
    for (size_t i = 0; i < slotNames.size(); ++i) {
        // A rectangle is measured once and then kept. An entry whose slot or mask is not ready
        // stays empty and is tried again at the next touch.
        if (slotRects[i])
            continue;
        engine::log("bone name = %s", slotNames[i].c_str());
        engine::spSlot* slot = skeleton->findSlot(slotNames[i]);
        const engine::Image* mask = _arrayImage[i].get();
        if (!slot || !mask || !mask->getData())
            continue;
        // The lower left corner comes from the slot, the size from the mask in pixels, so one
        // screen unit is one mask pixel in the hit test.
        slotRects[i] =
            engine::Rect(slot->screenBottomLeft.x, slot->screenBottomLeft.y,
                         static_cast<float>(mask->getWidth()), static_cast<float>(mask->getHeight()));
        engine::log("size=================t=%d,%d", mask->getWidth(), mask->getHeight());
    }
}

float MySpineLogic_1::splitX() const {
    // Half the design width on the phone; the model stands at the middle of a wider screen too.
    return engine::Director::getInstance()->getVisibleSize().width / 2;
}

int MySpineLogic_1::checkSlotChoose(const engine::Vec2& p) const {
    engine::log("%f,=====now %f", p.x, p.y);
    engine::log("%f,=====tempNow %f", p.x, p.y);
    // A point exactly on the middle counts as left. The first hit wins, so the shared piece, last
    // in each half, yields to the two before it.
    const int first = p.x <= splitX() ? 0 : 3;
    for (int i = first; i < first + 3 && static_cast<size_t>(i) < slotNames.size(); ++i) {
        const std::optional<engine::Rect>& rect = slotRects[static_cast<size_t>(i)];
        const engine::Image* mask = _arrayImage[static_cast<size_t>(i)].get();
        if (!rect || !mask || !mask->getData() || !rect->containsPoint(p))
            continue;
        const int column = static_cast<int>(p.x - rect->getMinX());
        // Screen y grows upwards and mask rows run downwards. With a mask 100 high whose bottom is
        // at y 200, a touch at y 250 reads row 50 and one at y 300 reads row 0.
        const int row = static_cast<int>(static_cast<float>(mask->getHeight()) - (p.y - rect->getMinY()));
        // The bottom edge gives a row equal to the height, just past the last one, and is a miss.
        // The test also keeps the pixel index in range when the mask has a different size from the
        // one measured.
        if (column < 0 || row < 0 || column >= mask->getWidth() || row >= mask->getHeight())
            continue;
        // Four bytes per pixel, row after row; the fourth is the alpha tested below.
        const unsigned char* pixel =
            mask->getData() +
            (static_cast<size_t>(row) * static_cast<size_t>(mask->getWidth()) + static_cast<size_t>(column)) *
                4;
        engine::log("rpga=====%d, %d, %d, %d, in = %d", pixel[0], pixel[1], pixel[2], pixel[3], i);
        if (pixel[3] > kMinimumAlpha) {
            engine::log("choose %d", i);
            return i;
        }
    }
    return kNone;
}

void MySpineLogic_1::colourSlot(int index, bool chosen) {
    engine::spSlot* slot = skeleton ? skeleton->findSlot(slotNames[static_cast<size_t>(index)]) : nullptr;
    if (!slot)
        return;
    // Multiplying colours: 0.2 darkens the piece and 0.65 lets some of the model through, while 1
    // everywhere restores the plain look.
    slot->r = slot->g = slot->b = chosen ? 0.2f : 1.0f;
    slot->a = chosen ? 0.65f : 1.0f;
}

void MySpineLogic_1::touchMove(const engine::Vec2& previous, const engine::Vec2& current) {
    OperateLogic::touchMove(previous, current);
    if (!skeleton)
        return;
    const int chosen = checkSlotChoose(current);
    for (int i = 0; i < static_cast<int>(slotNames.size()); ++i) {
        // Entries 2 and 5 colour the same slot, and 5 comes later. With 2 chosen, clearing 5 would
        // undo the darkening, so it is skipped; with 5 chosen, 2 is cleared first and 5 then
        // darkens the slot.
        if (i == chosen)
            colourSlot(i, true);
        else if (!(i == kSharedRight && chosen == kSharedLeft))
            colourSlot(i, false);
    }
}

void MySpineLogic_1::touchEnd(const engine::Vec2& point) {
    OperateLogic::touchEnd(point);
    if (!skeleton)
        return;
    const int chosen = checkSlotChoose(point);
    if (chosen == kNone)
        return;
    logic_support::send("logic_done", tool, slotNames[static_cast<size_t>(chosen)]);
    colourSlot(chosen, false);
}

void MySpineLogic_1::updataImageDatas(const std::vector<std::string>& paths) {
    if (paths.size() < 5) {
        engine::log("MySpineLogic_1: %zu mask paths for five pieces; the masks stay", paths.size());
        return;
    }
    // Pieces 1, 2, 3, 4, 5 are entries 0, 1, 3, 4, 2.
    const int entryOfPiece[] = {0, 1, 3, 4, 2};
    // Five paths fill six entries: paths[2] goes to entry 3, and paths[4] goes to entry 2, from
    // where setMask copies it to entry 5.
    for (size_t piece = 0; piece < 5; ++piece)
        setMask(entryOfPiece[piece], decode(paths[piece]));
}

void MySpineLogic_1::changeImageDataName_path(const std::string& slotName, const std::string& path) {
    for (int i = 0; i < 6; ++i)
        if (slotName == kEntries[i]) {
            setMask(i, decode(path));
            return;
        }
}

void MySpineLogic_1::changeImageDataName(const std::string& slotName, engine::Image* image) {
    for (int i = 0; i < 6; ++i)
        if (slotName == kEntries[i]) {
            changeImageDataIndex(i, image);
            return;
        }
    // An unknown name still consumes the caller's reference, as a known one does.
    if (image)
        image->release();
}

void MySpineLogic_1::changeImageDataIndex(int index, engine::Image* image) {
    // Takes hold before dropping the caller's reference, so the image outlives the release; with a
    // bad index it is let go on return. A null image clears the mask.
    engine::RefPtr<engine::Image> taken(image);
    if (image)
        image->release();
    if (index < 0 || index > 5) {
        engine::log("MySpineLogic_1: no mask %d", index);
        return;
    }
    setMask(index, taken);
}
