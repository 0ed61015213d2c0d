// The hair-section chooser: while a tool is dragged over the head it darkens the hair piece under the tool
// and on release reports the piece. Each piece has an alpha mask shared by every chooser of the run; a
// piece is hit only where its mask is opaque enough.
#pragma once

#include "depends/component/runtimetool/tool_core/OperateLogic.h"

#include "engine/base/RefPtr.h"
#include "engine/render/Image.h"
#include "engine/skeleton/SkeletonRenderer.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

class MySpineLogic_1 : public OperateLogic {
public:
    static engine::Ref* createRuntime() { return createRuntimeObject<MySpineLogic_1>(); }
    // No entry at all.
    static const int kNone = 6;

    // The masks of every chooser go with any one of them: the next loads them afresh.
    ~MySpineLogic_1() override;

    void dataRefresh() override;
    void touchDown(const engine::Vec2& point) override;
    void touchMove(const engine::Vec2& previous, const engine::Vec2& current) override;
    void touchEnd(const engine::Vec2& point) override;

    void addScibbleNodeByName();
    // The entry 0-5 whose piece is under the point, or 6.
    int checkSlotChoose(const engine::Vec2& point) const;
    // Reloads masks 0-4 from the paths of pieces 1 to 5, in that order.
    void updataImageDatas(const std::vector<std::string>& paths);
    // Reloads the mask of the first entry of the slot name.
    void changeImageDataName_path(const std::string& slotName, const std::string& path);
    // The logic takes the image over (one reference).
    void changeImageDataName(const std::string& slotName, engine::Image* image);
    void changeImageDataIndex(int index, engine::Image* image);

    const std::vector<std::string>& getSlotNames() const { return slotNames; }
    static engine::Image* getMask(int index) { return _arrayImage[static_cast<size_t>(index)].get(); }

protected:
    engine::RefPtr<engine::SkeletonRenderer> skeleton;
    std::vector<std::string> slotNames;
    std::array<std::optional<engine::Rect>, 6> slotRects;

    static std::array<engine::RefPtr<engine::Image>, 6> _arrayImage;

private:
    // The left entries are tried left of the middle of the visible width, the right ones from there on.
    float splitX() const;
    void setMask(int index, engine::RefPtr<engine::Image> image);
    void colourSlot(int index, bool chosen);
};
