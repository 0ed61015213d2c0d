// The make-up scene on stage with the built resources and the Java host, with helpers to tap its tools, pick
// grid items and read back what it painted.
#pragma once

#include "kit/HairSceneStage.h"

#include "depends/component/gridview/GridView.h"
#include "depends/component/runtimetool/tool_core/OperateLogic.h"
#include "scene/MakeUpScene.h"

#include "engine/render/Image.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/Sprite.h"

#include <cstdlib>
#include <ctime>
#include <vector>

class MakeUpStage : public HairSceneStage {
protected:
    void SetUp() override {
        HairSceneStage::SetUp();
        setenv("TZ", "UTC", 1);
        tzset();
        HairDataContral::getInstance()->setIsUse5Piece(true);
    }

    MakeUpScene* open() {
        scene = enter<MakeUpScene>();
        EXPECT_NE(scene, nullptr);
        if (scene) {
            EXPECT_EQ(scene->getToolShelf()->getPageCount(), 11u);
        }
        return scene;
    }

    Tool* at(int page, int position) const { return tool(scene, page, position); }

    // The tool's grid opened and item n picked.
    void pick(int page, int position, long n) {
        Tool* gridTool = at(page, position);
        ASSERT_NE(gridTool, nullptr);
        if (scene->getGridTool() != gridTool)
            scene->toolClick(gridTool);
        ASSERT_EQ(scene->getGridTool(), gridTool);
        scene->itemClick(scene->getItemGrid(), n);
    }

    // A stroke of the tool's logic across the slot's middle, as the tool manager drives it.
    static void stroke(Tool* paintTool, const engine::spSlot& slot) {
        const engine::Vec2 a = (slot.screenBottomLeft + slot.screenTopLeft) * 0.5f;
        const engine::Vec2 b = (slot.screenBottomRight + slot.screenTopRight) * 0.5f;
        OperateLogic* logic = paintTool->getLogic();
        logic->touchDown(a);
        engine::Vec2 previous = a;
        for (int i = 1; i <= 20; ++i) {
            const engine::Vec2 next = a + (b - a) * (static_cast<float>(i) / 20);
            logic->touchMove(previous, next);
            previous = next;
        }
        logic->touchEnd(b);
    }

    static std::vector<unsigned char> pixels(engine::RenderTexture* canvas) {
        engine::RefPtr<engine::Image> image(canvas ? canvas->newImage(true) : nullptr);
        if (!image)
            return {};
        image->release();
        return std::vector<unsigned char>(image->getData(), image->getData() + image->getDataLen());
    }

    // Opaque pixels of a render texture.
    static int opaquePixels(engine::RenderTexture* canvas) {
        engine::RefPtr<engine::Image> image(canvas ? canvas->newImage(true) : nullptr);
        if (!image)
            return 0;
        image->release();
        int count = 0;
        for (size_t i = 3; i < image->getDataLen(); i += 4)
            count += image->getData()[i] > 128;
        return count;
    }

    MakeUpScene* scene = nullptr;
};
