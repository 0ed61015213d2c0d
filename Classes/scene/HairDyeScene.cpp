/*
 * Dyes the model's hair in one of two modes, chosen by isFivePiece when the model is set up. With
 * fixed hair, "logic_move" events feed the progress bar and the colour is applied to the whole
 * hair once the count is full. With five pieces, "logic_done" names the piece and places the pull
 * effect, and "AfterEffectDone" then colours that piece. In both modes the tool's place on the
 * shelf decides the kind of colour, the grid click sets the index for that kind, and the result is
 * written to HairDataContral as well as shown on the model.
 */
#include "scene/HairDyeScene.h"

#include "commonlayer/UIButtonLayer.h"
#include "depends/component/gridview/GridView.h"
#include "depends/component/gridview/ItemAdapter.h"
#include "depends/component/runtimetool/tool_core/LogicData.h"
#include "depends/component/runtimetool/tool_core/Tool.h"
#include "depends/component/runtimetool/tool_core/ToolPageControl.h"
#include "depends/module/makeup/ToolTable.h"
#include "manage/GameController.h"
#include "manage/GameData.h"
#include "manage/HairDataContral.h"
#include "manage/QKAudioUtil.h"
#include "myeffect/HairChooserLogic.h"
#include "scene/SceneWith.h"
#include "util/SpineUtils.h"
#include "util/UtilSet.h"

#include "engine/base/Log.h"
#include "engine/render/Texture2D.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/ui/ActionTimeline.h"

#include <cstdio>

namespace {
// The logic name given to the colour tools in five-piece mode; toolAdded looks for the class of
// the same name to hand over the piece pictures.
constexpr const char* kChooser = "MySpineLogic_1";
constexpr const char* kFixedAfterEffect = "AfterShadow_4";

std::string fixedHair(int style) {
    char path[256];
    std::snprintf(path, sizeof(path), "content/hair/module_style/fixed_hair/%d.png", style);
    return path;
}

// "<root>/<set>/..." of a gradient or multicolour set.
std::string setFolder(int kind, long set) {
    // Kind 3 selects "colorful" and any other value selects "gradeColor", the same numbering as
    // imageKind. For example, kind 3 and set 2 with style 4 make setFix return
    // "content/hair/module_dye/colorful/2/fix_4.png".
    char path[256];
    std::snprintf(path, sizeof(path), "content/hair/module_dye/%s/%ld", kind == 3 ? "colorful" : "gradeColor",
                  set);
    return path;
}

std::string setFix(int kind, long set, int style) {
    return setFolder(kind, set) + "/fix_" + std::to_string(style) + ".png";
}

std::string pickFix(int style) {
    return "content/hair/module_dye/pickColor/fix/fix_" + std::to_string(style) + ".png";
}

void play(const char* sound) {
    QKAudioUtil::getInstance()->playEffect(sound);
}

// Changes the caller's index in place. Colour and set numbers start at 1, so an index still at 0,
// with nothing chosen yet, turns into the first entry, and the later drawing and saving steps see
// that same value.
long atLeastOne(long& index) {
    if (index < 1)
        index = 1;
    return index;
}
} // namespace

engine::Scene* HairDyeScene::scene() {
    return sceneWith<HairDyeScene>("HairDyeScene");
}

// This body runs before the base destructor, so the display textures are cleared before the base
// class asks the cache to drop unused ones.
HairDyeScene::~HairDyeScene() {
    SpineUtils::clearDisplayTexs();
}

bool HairDyeScene::init() {
    // The loader applies applyModeRule, which reads isFivePiece, so initModel has to have set the
    // mode by the time the shelf is loaded.
    if (!initActivity([this] { return dyeLoadTool(kToolTable, 200, 20); }))
        return false;
    if (getActionTimeLine())
        getActionTimeLine()->play("in", false);
    progress.init(getUILayer());
    colorfulIndex = 0;
    gradeColorIndex = 0;
    pureColorIndex = 1;
    pickColorIndex = 0;
    initEffects();
    GameData::getInstance()->setInModeule();
    // Only fixed hair is coloured by the progress count; with five pieces the tick would have
    // nothing to drive.
    if (!isFivePiece)
        startTick();
    return true;
}

void HairDyeScene::initModel() {
    // The mode is read once here and kept, so the tool rules, the slots and the event handlers all
    // work from the same answer.
    isFivePiece = HairDataContral::getInstance()->getIsUse5Piece();
    HairActivityLayer::initModel();
}

// Pieces are numbered from 1 but stored from 0, so n = 2 reads entry 1. The picture is the undyed
// one in the piece's style and length.
std::string HairDyeScene::plainPieceImage(int n) {
    const PieceHairData piece = HairDataContral::getInstance()->getOnePieceHair(n - 1);
    return HairKit::pieceImage(HairKit::kPieceFolder, piece.style, n, piece.length);
}

// Clears the make-up, jewellery, overlay and light slots first, then dresses the model. The slots
// starting with "t" are filled later by the pick colour, and those starting with "g" by the
// highlight; without the blanks the skeleton's own pictures could show there.
void HairDyeScene::replaceModel() {
    for (const char* slot : {"t", "g", "crown", "headwear", "eye shadow1", "eyelash1", "eye1", "earrings",
                             "Eyeliner1", "blusher1", "lipstick1"})
        changeBoneSkin(slot, HairKit::kBlank);
    for (int n = 1; n <= HairKit::kPieceCount; ++n)
        changeBoneSkin("g" + HairKit::pieceSlot(n), HairKit::kBlank);
    for (const char* slot :
         {"tjuanfa3_1_1", "tjuanfa3_5_1", "tjuanfa3_2_1", "tjuanfa3_4_1", "tjuanfa3_3_1", "fufasu"})
        changeBoneSkin(slot, HairKit::kBlank);
    // Exactly one of the two hair sets is filled and the other is blanked, so whole hair and
    // pieces are not drawn together.
    if (!isFivePiece) {
        for (int n = 1; n <= HairKit::kPieceCount; ++n)
            changeBoneSkin(HairKit::pieceSlot(n), HairKit::kBlank);
        changeBoneSkin("hair", fixedHair(HairDataContral::getInstance()->getFixHairData().style));
    } else {
        changeBoneSkin("hair", HairKit::kBlank);
        for (int n = 1; n <= HairKit::kPieceCount; ++n)
            changeBoneSkin(HairKit::pieceSlot(n), plainPieceImage(n));
    }
    const int id = GameData::getInstance()->getModelId();
    changeBoneSkin("model", "animation/model_clothes/model" + std::to_string(id) + ".png");
    changeBoneSkin("dress1", "animation/model_clothes/" + std::to_string(id) + ".png");
    changeBoneSkin("cloak", "content/hairSpa/spa/cloak.png");
}

// Adjusts a table row before its tool is built. In five-piece mode the rows outside page 3 get the
// chooser logic and lose their sound loop, but keep the after-effect from the table. Page 3, with
// the highlight and finish tools, and every row in fixed mode keep their own logic and get the
// fixed after-effect.
void HairDyeScene::applyModeRule(ToolRow& row, bool fivePiece) {
    const bool chooser = fivePiece && row.page != 3;
    if (chooser) {
        row.soundLoop.clear();
        row.logic = kChooser;
    } else {
        row.afterEffect = kFixedAfterEffect;
    }
}

ToolPageControl* HairDyeScene::dyeLoadTool(const std::string& tablePath, float shelfHeight,
                                           float marginBottom) {
    return loadTools(tablePath, shelfHeight, marginBottom,
                     [this](ToolRow& row) { applyModeRule(row, isFivePiece); });
}

void HairDyeScene::toolAdded(Tool* tool) {
    if (masksFed)
        return;
    // Set before the logic is examined, so just the first tool added is considered, whether or not
    // it has the chooser logic. The paths go in piece order, with piece 1 at position 0.
    masksFed = true;
    if (auto* chooser = dynamic_cast<MySpineLogic_1*>(tool ? tool->getLogic() : nullptr)) {
        std::vector<std::string> paths;
        for (int n = 1; n <= HairKit::kPieceCount; ++n)
            paths.push_back(plainPieceImage(n));
        chooser->updataImageDatas(paths);
    }
}

void HairDyeScene::onEnter() {
    enterActivity("kelda2.0_core_hairdye", "sounds/bg/hair_spa_hair_dye_tiara_make.mp3",
                  "sounds/hair dye/guide.mp3");
}

void HairDyeScene::onEnterTransitionDidFinish() {
    if (buttonLayer)
        buttonLayer->playEnterAction();
}

// Turns the 1-based shelf place into a colour kind: page 2, position 1 is Colorful. A tool that is
// not on the shelf has place {0, 0}, which the range check turns into None before the table is
// indexed. Moving a tool in the shelf table therefore means changing kByPlace too.
HairDyeScene::Colour HairDyeScene::colourOf(Tool* tool) const {
    const auto [page, position] = HairKit::placeOf(toolShelf, tool);
    static const Colour kByPlace[3][2] = {
        {Colour::Pure, Colour::Grade}, {Colour::Colorful, Colour::Pick}, {Colour::Highlight, Colour::Finish}};
    if (page < 1 || page > 3 || position < 1 || position > 2)
        return Colour::None;
    return kByPlace[page - 1][position - 1];
}

void HairDyeScene::itemClick(GridView* grid, long index) {
    if (!gridTool || !gridHasItems)
        return;
    play("sounds/tools/tweezers_pick.mp3");
    if (!grid || grid->getTag() != HairKit::kGridTag)
        return;
    if (itemAdapter)
        itemAdapter->setChoose(index);
    // The index is stored as the grid reports it, separately for each kind, so every colour tool
    // remembers its own choice. A 0 is raised to 1 only when the colour is applied.
    switch (colourOf(gridTool)) {
    case Colour::Pure:
        pureColorIndex = index;
        break;
    case Colour::Grade:
        gradeColorIndex = index;
        break;
    case Colour::Colorful:
        colorfulIndex = index;
        break;
    case Colour::Pick:
        pickColorIndex = index;
        break;
    default:
        break;
    }
}

void HairDyeScene::toolBegin(Tool* tool) {
    // Compared before the base class handles the new tool. Picking up the same tool again keeps
    // the count, so a bar at 40 goes on from 40; a different tool starts from 0.
    if (!isFivePiece && tool != gridTool)
        progress.restart();
    MakeUpLayer::toolBegin(tool);
    const Colour colour = colourOf(tool);
    if (!isFivePiece && isColourTool(colour)) {
        progress.active = true;
        progress.slideIn();
    }
    if (colour == Colour::Highlight)
        play("sounds/hair dye/Final Step.mp3");
}

void HairDyeScene::toolEnd(Tool* tool) {
    MakeUpLayer::toolEnd(tool);
    if (!isFivePiece && isColourTool(colourOf(tool))) {
        progress.slideOut();
        // Pauses the count without clearing it; the value is left for the next toolBegin to keep
        // or reset.
        progress.active = false;
    }
}

void HairDyeScene::toolClick(Tool* tool) {
    if (!isFivePiece && tool != gridTool)
        progress.restart();
    MakeUpLayer::toolClick(tool);
    if (colourOf(tool) == Colour::Finish) {
        play("sounds/ui/button_next.mp3");
        // The screen is locked before the closing animation and the scene change start, so that a
        // second tap cannot trigger them again.
        UtilSet::getInstance()->lockScreen();
        if (buttonLayer)
            buttonLayer->playUIAction("out", false);
        GameController::getInstance()->enterCrownScene(false);
    }
}

void HairDyeScene::logicMove(engine::EventCustom* event) {
    if (isFivePiece)
        return;
    const LogicData* data = LogicData::of(event);
    if (!data || !data->tool || data->tool != gridTool || !progress.active)
        return;
    progress.moved = true;
    if (progress.value <= 99)
        return;
    // Switching the count off keeps the following moves from applying the colour again. The bar
    // stays full on screen while the value returns to 0, so picking up the same tool again starts
    // a new round.
    progress.active = false;
    progress.setPercent(100);
    progress.value = 0;
    switch (colourOf(data->tool)) {
    case Colour::Pure:
        atLeastOne(pureColorIndex);
        imageKind = 1;
        changeFixPureColor();
        break;
    case Colour::Grade:
        atLeastOne(gradeColorIndex);
        imageKind = 2;
        changeFixImg();
        break;
    case Colour::Colorful:
        atLeastOne(colorfulIndex);
        imageKind = 3;
        changeFixImg();
        break;
    case Colour::Pick:
        // imageKind is left alone here because the pick colour goes to its own overlay slot and
        // does not choose between the gradient and multicolour sets.
        atLeastOne(pickColorIndex);
        changeFixPickColor();
        break;
    default:
        break;
    }
}

// The highlight is shown at once in both modes. For the other tools, fixed hair gets only the
// praise, since logicMove does its colouring. With five pieces this step settles the index and
// imageKind and places the effect; the picture itself changes in afterEffectDone.
void HairDyeScene::logicDone(engine::EventCustom* event) {
    int n = 0;
    const LogicData* data = keepReport(event, n);
    if (!data)
        return;
    const Colour colour = colourOf(data->tool);
    if (colour == Colour::Highlight) {
        showHightLight();
        return;
    }
    QKAudioUtil::getInstance()->playRandomEffect(praiseVoices);
    if (!isFivePiece)
        return;
    if (isColourTool(colour)) {
        switch (colour) {
        case Colour::Pure:
            atLeastOne(pureColorIndex);
            imageKind = 1;
            break;
        case Colour::Grade:
            atLeastOne(gradeColorIndex);
            imageKind = 2;
            break;
        case Colour::Colorful:
            atLeastOne(colorfulIndex);
            imageKind = 3;
            break;
        default:
            atLeastOne(pickColorIndex);
            break;
        }
        if (n > 0)
            setGrowEffectPos(data->name, n);
        else
            engine::log("HairDyeScene: \"%s\" names no hair piece; nothing is coloured", data->name.c_str());
    }
    play("sounds/tools/towel_use.mp3");
}

// The event is not read: the piece and tool are the ones keepReport stored at the last
// "logic_done". A name without a piece digit stops here, because the setters below use n - 1 as
// their index.
void HairDyeScene::afterEffectDone(engine::EventCustom*) {
    if (!isFivePiece)
        return;
    const int n = HairKit::pieceOf(lastPieceName);
    if (n == 0) {
        engine::log("HairDyeScene: an effect ended without a piece to colour");
        return;
    }
    switch (colourOf(lastPieceTool)) {
    case Colour::Pure:
        change5PPureColor(n);
        break;
    // Both kinds share one function, which tells them apart by the imageKind set in logicDone.
    case Colour::Grade:
    case Colour::Colorful:
        change5PImg(n);
        break;
    case Colour::Pick:
        change5PPickColor(n);
        break;
    default:
        break;
    }
}

// The index counts from 1 and the colour tables from 0, so index 1 reads entry 0. Anything outside
// 1..kColorCount is logged and gives null before a table is touched. The pick flag selects which
// of the two shift tables is used.
engine::Texture2D* HairDyeScene::recoloured(const std::string& path, long index, bool pick) const {
    if (index < 1 || index > HairDataContral::kColorCount) {
        engine::log("HairDyeScene: colour %ld is not one of the %d in the table; nothing is coloured", index,
                    HairDataContral::kColorCount);
        return nullptr;
    }
    HairDataContral* hair = HairDataContral::getInstance();
    const HairColorShift shift = pick ? hair->getPickColorOne(static_cast<int>(index - 1))
                                      : hair->getPureColorOne(static_cast<int>(index - 1));
    return HairKit::recolouredTexture(path, shift);
}

// The result tells the callers whether to save the colour: when no texture could be made, the slot
// keeps its picture and the stored hair data stays unchanged.
bool HairDyeScene::showRecoloured(const std::string& slotName, const std::string& path, long index,
                                  bool pick) {
    engine::Texture2D* texture = recoloured(path, index, pick);
    if (texture)
        SpineUtils::changeDisplay(model, slotName, texture);
    return texture != nullptr;
}

// Recolouring starts from the plain picture file, not from what the slot shows, so a second colour
// replaces the first instead of mixing with it. For n = 3 the colour is saved under piece 2, while
// the colour number itself stays 1-based.
void HairDyeScene::change5PPureColor(int n) {
    if (showRecoloured(lastPieceName, plainPieceImage(n), pureColorIndex, false))
        HairDataContral::getInstance()->set5PiecePureColor(n - 1, static_cast<int>(pureColorIndex));
}

// These sets are ready-made pictures, so no recolouring is needed. With imageKind 3, set 2, style
// 5, piece 3 and length 1 the path ends in "colorful/2/juanfa2_3_1.png", as styles above 3 are
// numbered from 1 again.
void HairDyeScene::change5PImg(int n) {
    const PieceHairData piece = HairDataContral::getInstance()->getOnePieceHair(n - 1);
    HairDataContral* hair = HairDataContral::getInstance();
    std::string image;
    if (imageKind == 3) {
        image = HairKit::pieceImage(setFolder(3, colorfulIndex), piece.style, n, piece.length);
        hair->set5PieceColorful(n - 1, static_cast<int>(colorfulIndex));
    } else if (imageKind == 2) {
        image = HairKit::pieceImage(setFolder(2, gradeColorIndex), piece.style, n, piece.length);
        hair->set5PieceGradeColor(n - 1, static_cast<int>(gradeColorIndex));
    } else {
        return;
    }
    changeBoneSkin(lastPieceName, image);
}

// Works on the overlay slot, for example "tjuanfa3_2_1" for "juanfa3_2_1", so the base colour in
// the piece's own slot is kept.
void HairDyeScene::change5PPickColor(int n) {
    const PieceHairData piece = HairDataContral::getInstance()->getOnePieceHair(n - 1);
    const std::string overlay = HairKit::pieceImage(HairKit::kPickPieceFolder, piece.style, n, piece.length);
    if (showRecoloured("t" + lastPieceName, overlay, pickColorIndex, true))
        HairDataContral::getInstance()->set5PiecePickColor(n - 1, static_cast<int>(pickColorIndex));
}

// As with the pieces, the undyed picture is the source, so repeated dyeing does not add up.
void HairDyeScene::changeFixPureColor() {
    const int style = HairDataContral::getInstance()->getFixHairData().style;
    if (showRecoloured("hair", fixedHair(style), pureColorIndex, false))
        HairDataContral::getInstance()->setFixPureColor(static_cast<int>(pureColorIndex));
}

void HairDyeScene::changeFixImg() {
    HairDataContral* hair = HairDataContral::getInstance();
    const int style = hair->getFixHairData().style;
    if (imageKind == 3) {
        changeBoneSkin("hair", setFix(3, colorfulIndex, style));
        hair->setFixColorful(static_cast<int>(colorfulIndex));
    } else if (imageKind == 2) {
        changeBoneSkin("hair", setFix(2, gradeColorIndex, style));
        hair->setFixGradeColor(static_cast<int>(gradeColorIndex));
    }
}

void HairDyeScene::changeFixPickColor() {
    const int style = HairDataContral::getInstance()->getFixHairData().style;
    // The overlay goes in slot "t", leaving the picture in "hair" as it is, and is saved only when
    // it could be shown.
    if (showRecoloured("t", pickFix(style), pickColorIndex, true))
        HairDataContral::getInstance()->setFixPickColor(static_cast<int>(pickColorIndex));
}

void HairDyeScene::showHightLight() {
    HairDataContral* hair = HairDataContral::getInstance();
    if (!isFivePiece) {
        changeBoneSkin("g", "content/hair/module_style/fixed_hair_light/" +
                                std::to_string(hair->getFixHairData().style) + ".png");
        return;
    }
    for (int n = 1; n <= HairKit::kPieceCount; ++n) {
        const PieceHairData piece = hair->getOnePieceHair(n - 1);
        // Styles 1 to 3 take their light pictures from the pick colour folder, the others from the
        // light folder. Style 2, piece 1, length 3 puts "zhifa2_1_3.png" from the first folder
        // into slot "gjuanfa3_1_1".
        const char* folder = piece.style < 4 ? HairKit::kPickPieceFolder : HairKit::kPieceLightFolder;
        changeBoneSkin("g" + HairKit::pieceSlot(n),
                       HairKit::pieceImage(folder, piece.style, n, piece.length));
    }
}

// The counterpart of settingOpenCallback: opening the grid closes the settings. An empty grid
// stays shut, so the settings are then left open.
void HairDyeScene::showGrid() {
    HairActivityLayer::showGrid();
    if (gridHasItems && buttonLayer && buttonLayer->isSettingOpen())
        buttonLayer->closeSetting();
}

void HairDyeScene::initEffects() {
    praiseVoices = {"sounds/hair style/You have a good taste.mp3", "sounds/make/Great_choice.mp3",
                    "sounds/hair dye/you_have_great_eye_for_fashion.mp3",
                    "sounds/make/this_is_perfect_for_me.mp3"};
}
