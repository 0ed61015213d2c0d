// The second activity: the model's hair as five pieces that the player cuts shorter, pulls longer,
// straightens with one of three straighteners or curls with one of three curlers, or a fixed hairdo chosen
// from an item grid and worked in with the progress bar. Every change goes to the hair record that the dye
// and make-up read; Next (after a cut, a pull and a straightening) or the finish tool leads to the dye.
//
//   director->replaceScene(HairStyleScene::scene());
//
// A piece changes only when its cut or pull effect reports "AfterEffectDone"; the effect reads where to
// play from the game data, which the scene writes at the tool's "logic_done" just before.
#pragma once

#include "scene/HairActivityLayer.h"

#include <array>
#include <string>
#include <vector>

namespace engine {
class EventCustom;
class Scene;
namespace ui {
class Button;
} // namespace ui
} // namespace engine

class HairStyleScene : public HairActivityLayer {
public:
    static constexpr const char* kRootPath = "content/hair/module_style";
    static constexpr const char* kToolTable = "content/hair/module_style/styleConfig.csv";

    static engine::Scene* scene();
    CREATE_FUNC(HairStyleScene);
    bool init() override;

    void initModel() override;
    void replaceModel() override;
    void onEnter() override;
    void onButtonClick(engine::Ref* sender, TouchType type) override;
    void itemClick(GridView* grid, long index) override;
    void pageChange(long page) override;
    void toolBegin(Tool* tool) override;
    void toolEnd(Tool* tool) override;
    void toolClick(Tool* tool) override;
    std::string getMakeUpRootPath() override { return kRootPath; }

    void logicDone(engine::EventCustom* event) override;
    void logicMove(engine::EventCustom* event) override;
    void afterEffectDone(engine::EventCustom* event) override;
    void setCutEffectPos(const std::string& slotName, int n);
    void changeFixHairStyle();
    void hidd_show5Piece(bool show);
    void checkIsShowNextButton();

    // Piece n = 1..5; 0 outside.
    int getPieceStyle(int n) const { return validPiece(n) ? pieceStyle[n - 1] : 0; }
    int getPieceLength(int n) const { return validPiece(n) ? pieceLength[n - 1] : 0; }
    bool isFixStyleShown() const { return fixStyleShown; }
    engine::ui::Button* getNextButton() const { return nextButton; }

protected:
    HairStyleScene() : HairActivityLayer("HairStyleScene") {}

private:
    static bool validPiece(int n) { return n >= 1 && n <= HairKit::kPieceCount; }
    std::string pieceImageOf(int n) const;
    void initNextButton();
    void initEffectMusic();
    bool isTool(Tool* tool, int page, int position) const;

    // Cut, pull, straightening.
    std::array<bool, 3> toolUsed{};
    engine::ui::Button* nextButton = nullptr;
    std::array<int, HairKit::kPieceCount> pieceStyle{};
    std::array<int, HairKit::kPieceCount> pieceLength{};
    long fixStyleIndex = 1;
    bool fixStyleShown = false;
    std::vector<std::string> cutVoices, growVoices, curlVoices, fixVoices;
};
