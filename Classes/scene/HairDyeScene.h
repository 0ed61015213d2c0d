// The third activity: colours the hair the style scene left in the hair record, piece by piece (five-piece
// mode) or the fixed hairdo as a whole (fixed mode), with a pure colour, a gradient set, a multicolour set,
// a pick colour and a highlight; the finish tool leads to the tiara scene. Pure and pick colours recolour
// the hair pictures by hue, saturation and brightness; the sets swap in drawn pictures. Every colouring is
// written to the hair record, which the make-up reads.
//
//   director->replaceScene(HairDyeScene::scene());
//
// The mode is read from the record once, when the model is built. In five-piece mode the colour tools
// choose a piece and colour it when their pull effect reports "AfterEffectDone"; in fixed mode rubbing the
// hair with the tool whose grid is open fills the progress bar, and the full bar colours the hair.
#pragma once

#include "scene/HairActivityLayer.h"

#include <string>
#include <vector>

namespace engine {
class EventCustom;
class Scene;
class Texture2D;
} // namespace engine

struct ToolRow;

class HairDyeScene : public HairActivityLayer {
public:
    static constexpr const char* kRootPath = "content/hair/module_dye";
    static constexpr const char* kToolTable = "content/hair/module_dye/dyeConfig.csv";

    static engine::Scene* scene();
    CREATE_FUNC(HairDyeScene);
    ~HairDyeScene() override;
    bool init() override;

    void initModel() override;
    void replaceModel() override;
    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onButtonClick(engine::Ref*, TouchType) override {}
    void showGrid() override;
    void itemClick(GridView* grid, long index) override;
    void toolAdded(Tool* tool) override;
    void toolCanNotUse(Tool*) override {}
    void toolBegin(Tool* tool) override;
    void toolEnd(Tool* tool) override;
    void toolClick(Tool* tool) override;
    std::string getMakeUpRootPath() override { return kRootPath; }

    // The activity base's loader, with the mode rule applied to each row: in five-piece mode on pages other
    // than 3 the logic is the piece chooser and there is no loop sound; elsewhere the after-effect is
    // "AfterShadow_4".
    ToolPageControl* dyeLoadTool(const std::string& tablePath, float shelfHeight, float marginBottom);
    // The row as the mode rule leaves it.
    static void applyModeRule(ToolRow& row, bool fivePiece);

    void logicDone(engine::EventCustom* event) override;
    void logicMove(engine::EventCustom* event) override;
    void afterEffectDone(engine::EventCustom* event) override;
    void change5PPureColor(int n);
    void change5PImg(int n);
    void change5PPickColor(int n);
    void changeFixPureColor();
    void changeFixImg();
    void changeFixPickColor();
    void showHightLight();

    bool isFivePieceMode() const { return isFivePiece; }
    long getPureColorIndex() const { return pureColorIndex; }
    long getGradeColorIndex() const { return gradeColorIndex; }
    long getColorfulIndex() const { return colorfulIndex; }
    long getPickColorIndex() const { return pickColorIndex; }

protected:
    HairDyeScene() : HairActivityLayer("HairDyeScene") {}

private:
    // Which colour a tool gives, by its place on the shelf.
    enum class Colour { None, Pure, Grade, Colorful, Pick, Highlight, Finish };
    Colour colourOf(Tool* tool) const;
    static bool isColourTool(Colour colour) { return colour >= Colour::Pure && colour <= Colour::Pick; }
    // The uncoloured picture of piece n from the record.
    static std::string plainPieceImage(int n);
    // The picture recoloured by the colour of the six-entry table; null (logged) for an index outside it or
    // a picture that does not load.
    engine::Texture2D* recoloured(const std::string& path, long index, bool pick) const;
    // The recoloured picture shown in the slot; false when nothing could be shown.
    bool showRecoloured(const std::string& slotName, const std::string& path, long index, bool pick);
    void initEffects();

    bool masksFed = false;
    bool isFivePiece = true;
    long colorfulIndex = 0;
    long gradeColorIndex = 0;
    long pureColorIndex = 1;
    long pickColorIndex = 0;
    // 1 pure, 2 gradient set, 3 multicolour set.
    int imageKind = 0;
    std::vector<std::string> praiseVoices;
};
