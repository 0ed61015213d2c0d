/*
 * Lets the player cut, lengthen, straighten and curl the hair piece by piece, or replace all
 * pieces with one fixed hairdo. For a piece, logicDone changes pieceStyle and pieceLength and sets
 * up the effect, and afterEffectDone later shows the new picture and writes the hair record. A
 * fixed hairdo is chosen in the grid by itemClick and put on by logicMove once the bar is full.
 * Going back to an earlier page restores the pieces from the two arrays, so these must hold the
 * piece state even while the fixed hairdo is shown.
 */
#include "scene/HairStyleScene.h"

#include "commonlayer/UIButtonLayer.h"
#include "depends/component/gridview/GridView.h"
#include "depends/component/gridview/ItemAdapter.h"
#include "depends/component/runtimetool/tool_core/LogicData.h"
#include "depends/component/runtimetool/tool_core/Tool.h"
#include "depends/component/runtimetool/tool_core/ToolPageControl.h"
#include "manage/GameController.h"
#include "manage/GameData.h"
#include "manage/HairDataContral.h"
#include "manage/QKAudioUtil.h"
#include "myeffect/HairChooserLogic.h"
#include "scene/SceneWith.h"

#include "engine/base/Log.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/ui/ActionTimeline.h"
#include "engine/ui/Button.h"

#include <cstdio>

namespace {
constexpr float kVoiceDelay = 0.3f;
constexpr int kCut = 0, kPull = 1, kStraighten = 2;
constexpr const char* kStraightNames[] = {"jiaban1_u_", "jiaban2_u_", "jiaban3_u_"};
constexpr const char* kCurlNames[] = {"jfb1_u_", "jfb2_u_", "jfb3_u_"};
constexpr const char* kStraightenerSound = "sounds/tools/hair straightener_use.mp3";

std::string fixedHair(long style) {
    char path[256];
    std::snprintf(path, sizeof(path), "content/hair/module_style/fixed_hair/%ld.png", style);
    return path;
}

void play(const char* sound) {
    QKAudioUtil::getInstance()->playEffect(sound);
}
} // namespace

engine::Scene* HairStyleScene::scene() {
    return sceneWith<HairStyleScene>("HairStyleScene");
}

bool HairStyleScene::init() {
    if (!initActivity([this] { return loadTools(kToolTable, 200, 20); }))
        return false;
    if (buttonLayer)
        buttonLayer->playEnterAction();
    progress.init(getUILayer());
    initNextButton();
    if (getActionTimeLine())
        getActionTimeLine()->play("in", false);
    initEffectMusic();
    GameData::getInstance()->setInModeule();
    return true;
}

void HairStyleScene::initModel() {
    HairActivityLayer::initModel();
    // Both arrays are indexed by piece number minus 1. Styles 1 to 3 come from the straighteners
    // and 4 to 6 from the curlers, so 6 is the third curl. Length runs from 1, the longest, to 3,
    // the shortest.
    pieceStyle.fill(6);
    pieceLength.fill(1);
}

void HairStyleScene::replaceModel() {
    for (const char* slot : {"fufasu", "hair", "t", "g", "tjuanfa3_1_1", "tjuanfa3_5_1", "tjuanfa3_2_1",
                             "tjuanfa3_4_1", "tjuanfa3_3_1", "crown", "headwear", "eye shadow1", "eyelash1",
                             "eye1", "earrings", "Eyeliner1", "blusher1", "lipstick1"})
        changeBoneSkin(slot, HairKit::kBlank);
    for (int n = 1; n <= HairKit::kPieceCount; ++n)
        changeBoneSkin("g" + HairKit::pieceSlot(n), HairKit::kBlank);
    const int id = GameData::getInstance()->getModelId();
    changeBoneSkin("model", "animation/model_clothes/model" + std::to_string(id) + ".png");
    changeBoneSkin("dress1", "animation/model_clothes/" + std::to_string(id) + ".png");
    for (int n = 1; n <= HairKit::kPieceCount; ++n)
        changeBoneSkin(HairKit::pieceSlot(n),
                       std::string(HairKit::kPieceFolder) + "/" + HairKit::pieceSlot(n) + ".png");
    changeBoneSkin("cloak", "content/hairSpa/spa/cloak.png");
}

void HairStyleScene::onEnter() {
    enterActivity("kelda2.0_core_hairstyle", "sounds/bg/hair_style_makeup.mp3",
                  "sounds/hair style/guide.mp3");
}

void HairStyleScene::onButtonClick(engine::Ref* sender, TouchType type) {
    auto* node = dynamic_cast<engine::Node*>(sender);
    if (type == TouchType::ENDED && node && node->getName() == "btn_next")
        GameController::getInstance()->enterHairDyeScene(false);
}

// The tool is tested for null first, so a report without a tool cannot match an empty place on the
// shelf.
bool HairStyleScene::isTool(Tool* tool, int page, int position) const {
    return tool && toolShelf && toolShelf->getTool(page, position) == tool;
}

std::string HairStyleScene::pieceImageOf(int n) const {
    return HairKit::pieceImage(HairKit::kPieceFolder, pieceStyle[n - 1], n, pieceLength[n - 1]);
}

// Both effect flags are cleared first, so an effect from the last stroke cannot carry over when
// this one is refused. Just the arrays change here; the picture and the record wait for the effect
// to end. A report named "hair" changes no piece.
void HairStyleScene::logicDone(engine::EventCustom* event) {
    int n = 0;
    const LogicData* data = keepReport(event, n);
    if (!data)
        return;
    GameData* game = GameData::getInstance();
    game->setUseCut(false);
    game->setIsUseGrow(false);
    Tool* tool = data->tool;
    if (data->name != "hair" && validPiece(n)) {
        int& length = pieceLength[n - 1];
        if (isTool(tool, 1, 1)) {
            // Two cuts fit: 1 becomes 2, then 3. A third would make 4 and is refused, without
            // effect, sound or voice.
            if (length + 1 < 4) {
                ++length;
                setCutEffectPos(data->name, n);
                toolUsed[kCut] = true;
                play("sounds/tools/scissors_use.mp3");
                HairKit::sayLater(this, cutVoices, kVoiceDelay);
            } else {
                length = 3;
                game->setUseCut(false);
            }
        } else if (isTool(tool, 1, 2)) {
            // Marked before the length is tested, so a pull on a piece already at its longest
            // still counts towards Next. All pieces start at length 1, where a pull changes
            // nothing.
            toolUsed[kPull] = true;
            if (length - 1 < 1) {
                game->setIsUseGrow(false);
                length = 1;
            } else {
                --length;
                setGrowEffectPos(data->name, n);
                play(kStraightenerSound);
                HairKit::sayLater(this, growVoices, kVoiceDelay);
            }
        } else {
            // The place on the page gives the style: place 2 on page 2 is style 2, place 2 on page
            // 3 is style 3 + 2 = 5. The name tables start at 0, hence k - 1. A curler sets no
            // toolUsed entry, so curling alone does not bring Next.
            for (int k = 1; k <= 3; ++k) {
                if (isTool(tool, 2, k)) {
                    toolUsed[kStraighten] = true;
                    pieceStyle[n - 1] = k;
                    setGrowEffectPos(data->name, n);
                    game->setToolUseName(kStraightNames[k - 1]);
                    play(kStraightenerSound);
                    HairKit::sayLater(this, {"sounds/hair style/It so classic.mp3"}, kVoiceDelay);
                } else if (isTool(tool, 3, k)) {
                    pieceStyle[n - 1] = 3 + k;
                    setGrowEffectPos(data->name, n);
                    game->setToolUseName(kCurlNames[k - 1]);
                    play("sounds/tools/haricurler_use.mp3");
                    HairKit::sayLater(this, curlVoices, kVoiceDelay);
                }
            }
        }
    } else if (data->name != "hair") {
        engine::log("HairStyleScene: \"%s\" names no hair piece; nothing changes", data->name.c_str());
    }
    checkIsShowNextButton();
}

void HairStyleScene::setCutEffectPos(const std::string& slotName, int n) {
    GameData* game = GameData::getInstance();
    game->setUseCut(true);
    const engine::spSlot* slot = model ? model->findSlot(slotName) : nullptr;
    if (!slot || !validPiece(n)) {
        engine::log("HairStyleScene: no slot \"%s\" for the cut", slotName.c_str());
        return;
    }
    // The cut line is taken from the new length, so logicDone has to raise pieceLength before it
    // calls this method.
    game->setPosCut(HairKit::cutLine(*slot, n, pieceLength[n - 1]));
}

// Works on the piece remembered from the last report, since the event itself is not read. The
// record counts pieces from 0 and the slots from 1, hence n - 1. Changing a piece also puts the
// record back in five-piece mode.
void HairStyleScene::afterEffectDone(engine::EventCustom*) {
    const int n = HairKit::pieceOf(lastPieceName);
    if (!validPiece(n)) {
        engine::log("HairStyleScene: an effect ended without a piece to change");
        return;
    }
    const std::string image = pieceImageOf(n);
    HairDataContral* hair = HairDataContral::getInstance();
    hair->setIsUse5Piece(true);
    hair->set5PieceStyle(n - 1, pieceStyle[n - 1]);
    hair->set5PieceLength(n - 1, pieceLength[n - 1]);
    changeBoneSkin(lastPieceName, image);
    if (auto* chooser = dynamic_cast<MySpineLogic_1*>(lastPieceTool ? lastPieceTool->getLogic() : nullptr))
        chooser->changeImageDataName_path(lastPieceName, image);
}

void HairStyleScene::checkIsShowNextButton() {
    if (toolUsed[kCut] && toolUsed[kPull] && toolUsed[kStraighten] && nextButton && !nextButton->isVisible())
        nextButton->setVisible(true);
}

// Choosing a picture just remembers its index; the hair changes when the bar is full.
void HairStyleScene::itemClick(GridView* grid, long index) {
    if (!gridTool || !gridHasItems)
        return;
    play("sounds/tools/tweezers_pick.mp3");
    if (grid && grid->getTag() == HairKit::kGridTag) {
        if (itemAdapter)
            itemAdapter->setChoose(index);
        fixStyleIndex = index;
    }
}

void HairStyleScene::toolBegin(Tool* tool) {
    MakeUpLayer::toolBegin(tool);
    if (isTool(tool, 4, 1)) {
        progress.active = true;
        progress.slideIn();
    }
}

void HairStyleScene::toolEnd(Tool* tool) {
    MakeUpLayer::toolEnd(tool);
    if (isTool(tool, 4, 1)) {
        progress.slideOut();
        progress.setPercent(0);
    }
}

void HairStyleScene::logicMove(engine::EventCustom* event) {
    const LogicData* data = LogicData::of(event);
    if (!data || !isTool(data->tool, 4, 1) || !progress.active)
        return;
    progress.moved = true;
    // 99 is not enough, 100 is. Turning active off limits the change to one per pickup of the
    // tool, and the value returns to 0 so that the next pickup has to fill the bar again.
    if (progress.value > 99) {
        progress.active = false;
        changeFixHairStyle();
        progress.setPercent(100);
        QKAudioUtil::getInstance()->playRandomEffect(fixVoices);
        progress.value = 0;
    }
}

void HairStyleScene::changeFixHairStyle() {
    hidd_show5Piece(false);
    HairDataContral* hair = HairDataContral::getInstance();
    hair->setIsUse5Piece(false);
    hair->setFixStyle(static_cast<int>(fixStyleIndex));
    fixStyleShown = true;
    changeBoneSkin("hair", fixedHair(fixStyleIndex));
}

// Showing rebuilds each picture from the arrays, so earlier cuts and curls come back: piece 2 with
// style 5 and length 3 returns just so. The "hair" slot is blanked then, or the fixed hairdo would
// show together with the pieces.
void HairStyleScene::hidd_show5Piece(bool show) {
    for (int n = 1; n <= HairKit::kPieceCount; ++n)
        changeBoneSkin(HairKit::pieceSlot(n), show ? pieceImageOf(n) : HairKit::kBlank);
    if (show)
        changeBoneSkin("hair", HairKit::kBlank);
}

// Turning from page 4 back to page 3 with a fixed hairdo on brings the pieces back and sets the
// record to match. fixStyleShown is then cleared, so further page changes do not redraw them. The
// tick runs on page 4 alone, where the bar is used.
void HairStyleScene::pageChange(long page) {
    MakeUpLayer::pageChange(page);
    if (page < 5 && fixStyleShown) {
        hidd_show5Piece(true);
        HairDataContral::getInstance()->setIsUse5Piece(true);
        fixStyleShown = false;
    }
    if (page == 4)
        startTick();
    else
        stopTick();
}

void HairStyleScene::toolClick(Tool* tool) {
    if (isTool(tool, 4, 2)) {
        stopTick();
        play("sounds/ui/bigstars.mp3");
        GameController::getInstance()->enterHairDyeScene(false);
    }
    MakeUpLayer::toolClick(tool);
}

void HairStyleScene::initNextButton() {
    nextButton = HairKit::makeNextButton(this);
    toolUsed.fill(false);
}

void HairStyleScene::initEffectMusic() {
    // These are file paths, odd spacing and joined words included; a corrected spelling would name
    // a different file.
    cutVoices = {"sounds/hair style/WowI like this length.mp3", "sounds/hair style/Can be shorter.mp3",
                 "sounds/hair style/Is this too short.mp3"};
    growVoices = {"sounds/hair style/I like my look.mp3", "sounds/hair style/youdefinately a magician.mp3",
                  "sounds/hair style/Fantastic.mp3"};
    curlVoices = {"sounds/hair style/Itso fabulous.mp3", "sounds/hair style/ireally like this style.mp3"};
    fixVoices = {"sounds/hair style/You have a good taste.mp3",
                 "sounds/hair style/Should we try another one.mp3",
                 "sounds/hair style/You are reading my mind.mp3"};
}
