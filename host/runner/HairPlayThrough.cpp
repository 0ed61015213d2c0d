// The play-through's hair style and hair dye: tools dragged off the shelf onto pieces, pages swiped, grid
// items tapped, the fixed hairdo rubbed in, and the finish tools.
#include "PlayThrough.h"
#include "RunnerHelpers.h"

#include "depends/component/runtimetool/tool_core/Tool.h"
#include "depends/component/runtimetool/tool_core/ToolPageControl.h"
#include "manage/HairDataContral.h"
#include "manage/LoadingScene.h"
#include "scene/HairActivityKit.h"
#include "scene/HairDyeScene.h"
#include "scene/HairStyleScene.h"

#include "engine/app/Harness.h"
#include "engine/base/RefPtr.h"
#include "engine/render/Image.h"
#include "engine/scene/Sprite.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/Slot.h"
#include "engine/ui/Button.h"

#include <cstdio>

using engine::Vec2;
using runner::kFrame;
using runner::kSwitchLimit;
using runner::screen;
using runner::worldCentre;

namespace {
// Over the top of the hair, where the rubbing logics count.
const std::vector<Vec2> kHairCrown = {Vec2(240, 800), Vec2(400, 800)};
// Time for the pull or cut effect to play and report.
constexpr double kEffectTime = 1.2;

// Taps item `item` of the open grid when the host counted its icons; the item the scene then applies (1 when
// the grid has none, as a tool used before any pick).
long pickItem(MakeUpLayer* scene, engine::Harness& harness, const char* category, long item) {
    // Items count from 1 and icons from 0, so item 2 needs two icons and taps icons.at(1). With
    // fewer icons nothing is tapped. Callers compare the answer with what the scene stored, so
    // they must use it and not the number they asked for.
    const engine::Vector<engine::Node*> icons = scene->getIconData(category);
    if (static_cast<long>(icons.size()) < item)
        return 1;
    harness.tap(worldCentre(icons.at(static_cast<size_t>(item - 1))));
    harness.runFor(0.3);
    return item;
}

// Built from the style and length the piece has at this moment. Ask again before each drop: a cut
// or a pull changes the length, and with it the picture that dropOn aims by.
std::string pieceNow(HairStyleScene* style, int n) {
    return HairKit::pieceImage(HairKit::kPieceFolder, style->getPieceStyle(n), n, style->getPieceLength(n));
}
} // namespace

// Swipes one way or the other until the wanted page is current, at most six times, so a shelf that
// does not respond ends in false and not in an endless loop. A null shelf is false too.
bool PlayThrough::turnTo(ToolPageControl* shelf, long page) {
    for (int tries = 0; shelf && shelf->getCurPageIndex() != page && tries < 6; ++tries) {
        const Vec2 middle = shelf->convertToWorldSpace(
            Vec2(shelf->getContentSize().width / 2, shelf->getContentSize().height / 2));
        // From page 1 to page 3 way is -1: the drag starts 200 right of the middle and ends 200
        // left of it, which brings in the next page.
        const float way = shelf->getCurPageIndex() < page ? -1.0f : 1.0f;
        _harness.drag(middle - Vec2(way * 200, 0), middle + Vec2(way * 200, 0), 12);
        // Lets the page settle before its index is read again.
        _harness.runFor(0.6);
    }
    return shelf && shelf->getCurPageIndex() == page;
}

// Drags a tool from its place on the shelf to a spot inside a piece of hair, found from the
// piece's picture. It reports nothing: with no tool, slot, readable picture or opaque pixel it
// returns without a touch, and the callers notice through the state they check at the end.
void PlayThrough::dropOn(Tool* tool, engine::SkeletonAnimation* model, const std::string& slotName,
                         const std::string& picture) {
    const engine::spSlot* slot = model ? model->findSlot(slotName) : nullptr;
    engine::RefPtr<engine::Image> image(new engine::Image());
    // The RefPtr holds its own reference, so the one from new is given up here and every return
    // below frees the image.
    image->release();
    if (!tool || !slot || !image->initWithImageFile(picture))
        return;
    // The opaque pixel nearest the middle of the opaque ones: inside the piece, clear of its neighbours.
    const int w = image->getWidth(), h = image->getHeight();
    // Read as four bytes a pixel with alpha last, rows top-down; a picture decoded to another
    // format would be misread.
    const unsigned char* data = image->getData();
    double sumX = 0, sumY = 0, count = 0;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // Soft edges are left out: only fully opaque pixels count.
            if (data[(y * w + x) * 4 + 3] == 255) {
                sumX += x;
                sumY += y;
                ++count;
            }
        }
    }
    // Also keeps the division below from dividing by zero.
    if (count == 0)
        return;
    const double cx = sumX / count, cy = sumY / count;
    // Negative means no pixel found yet. The average itself is not used as the target, since in a
    // curved or forked piece it can fall on a gap.
    double best = -1;
    Vec2 pixel;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // Squared distance is enough for comparing. On a tie the first pixel met stays, the
            // one higher up or further left.
            const double d = (x - cx) * (x - cx) + (y - cy) * (y - cy);
            if (data[(y * w + x) * 4 + 3] == 255 && (best < 0 || d < best)) {
                best = d;
                // Turns the top-down row into a height from the bottom, at the pixel's centre: in
                // a picture 100 high, row 0 gives 99.5 and row 99 gives 0.5.
                pixel = Vec2(static_cast<float>(x) + 0.5f, static_cast<float>(h - y) - 0.5f);
            }
        }
    }
    // Added without scaling, so one picture pixel counts as one unit on screen.
    const Vec2 target = slot->screenBottomLeft + pixel;
    const Vec2 from = worldCentre(tool->getNormalSprite());
    _harness.touchBegan(from);
    // Twenty moves with a frame after each, so that the scene sees the tool travel; the last, 20 /
    // 20, lands exactly on the target.
    for (int i = 1; i <= 20; ++i) {
        _harness.touchMoved(from + (target - from) * (static_cast<float>(i) / 20));
        _harness.step(static_cast<float>(kFrame));
    }
    _harness.touchEnded(target);
    // The next drop reads the piece's style and length, so the effect has to be over by then.
    _harness.runFor(kEffectTime);
}

bool PlayThrough::hairStyle() {
    if (!waitFor([] { return screen<HairStyleScene>() != nullptr; }, kSwitchLimit))
        return false;
    _harness.runFor(1.5);
    return shoot("style",
                 "the hair style: five curly pieces, the scissors and the growing comb on the shelf");
}

// Works through the table in order, turning the shelf where needed, and then checks the outcome in
// the scene's own state. It expects the style scene to be up already, as hairStyle leaves it.
bool PlayThrough::stylePieces() {
    HairStyleScene* style = screen<HairStyleScene>();
    if (!style)
        return false;
    engine::SkeletonAnimation* model = style->getModel();
    ToolPageControl* shelf = style->getToolShelf();
    // The order matters: piece 4 is cut twice before it is pulled back, so it ends as long as
    // piece 2, cut once. Pages, places and pieces count from 1.
    const struct {
        int page, place, piece;
    } works[] = {{1, 1, 2}, {1, 1, 4}, {1, 1, 4}, {1, 2, 4}, {2, 1, 1}, {2, 3, 3}, {3, 2, 5}};
    // Runs parallel to works, as summaries does: a new row there needs an entry in both, null for
    // no picture.
    const char* shots[] = {nullptr, nullptr, nullptr, "style-cut", nullptr, "style-straight", "style-curl"};
    const char* summaries[] = {nullptr,
                               nullptr,
                               nullptr,
                               "page 1: piece 2 cut once, piece 4 cut twice and pulled back once",
                               nullptr,
                               "page 2: pieces 1 and 3 straightened by two straighteners; Next lit",
                               "page 3: the fringe curled tighter"};
    for (size_t i = 0; i < sizeof(works) / sizeof(works[0]); ++i) {
        if (!turnTo(shelf, works[i].page))
            return false;
        dropOn(shelf->getTool(works[i].page, works[i].place), model, HairKit::pieceSlot(works[i].piece),
               pieceNow(style, works[i].piece));
        if (shots[i] && !shoot(shots[i], summaries[i]))
            return false;
    }
    return style->getPieceLength(2) == 2 && style->getPieceLength(4) == 2 && style->getPieceStyle(1) == 1 &&
           style->getPieceStyle(5) == 5 && style->getNextButton()->isVisible();
}

// Leaves the five pieces for a fixed hairdo and comes back, so the state stylePieces made is what
// goes on to the dye.
bool PlayThrough::styleFixed() {
    HairStyleScene* style = screen<HairStyleScene>();
    if (!style || !turnTo(style->getToolShelf(), 4))
        return false;
    Tool* fixed = style->getToolShelf()->getTool(4, 1);
    _harness.tap(worldCentre(fixed->getNormalSprite()));
    _harness.runFor(0.5);
    // Without a host to count the icons the grid stays shut and the first hairdo is the one.
    const long item = pickItem(style, _harness, "fixed_hair", 2);
    // Rubbed long enough to fill the bar; a shorter rub may leave the hairdo unapplied and fail
    // the check below.
    _harness.rub(worldCentre(fixed->getNormalSprite()), kHairCrown, 10.6);
    _harness.runFor(0.6);
    char summary[120];
    std::snprintf(summary, sizeof(summary), "page 4: fixed hairdo %ld rubbed in, the bar filled", item);
    if (!style->isFixStyleShown() || HairDataContral::getInstance()->getFixHairData().style != item ||
        !shoot("style-fixed", summary))
        return false;
    // A page turn gives the five pieces back; Next goes on with them.
    if (!turnTo(style->getToolShelf(), 3) || style->isFixStyleShown())
        return false;
    _harness.runFor(0.5);
    _harness.tap(worldCentre(style->getNextButton()));
    // Only the loading screen is awaited here; hairDye waits for the scene behind it.
    return waitFor([] { return screen<LoadingScene>() != nullptr; }, 2.0);
}

bool PlayThrough::hairDye() {
    if (!waitFor([] { return screen<HairDyeScene>() != nullptr; }, kSwitchLimit))
        return false;
    _harness.runFor(1.5);
    HairDyeScene* dye = screen<HairDyeScene>();
    // Five-piece mode shows that the page turn in styleFixed took the fixed hairdo back.
    return dye->isFivePieceMode() &&
           shoot("dye", "the hair dye in five-piece mode: the styled pieces, uncoloured; colour bottles");
}

bool PlayThrough::dyePieces() {
    HairDyeScene* dye = screen<HairDyeScene>();
    if (!dye)
        return false;
    ToolPageControl* shelf = dye->getToolShelf();
    // A row without a category is a tool with no grid to pick from, so it is dropped straight
    // away.
    const struct {
        int page, place;
        const char* category;
        size_t item;
        int piece;
        const char* shot;
        const char* summary;
    } works[] = {
        {1, 1, "pureColor", 3, 1, nullptr, nullptr},
        {1, 2, "gradeColor", 2, 3, "dye-colour",
         "page 1: piece 1 in a pure colour, piece 3 in a gradient set"},
        {2, 1, "colorful", 1, 4, nullptr, nullptr},
        {2, 2, "pickColor", 2, 5, "dye-sets",
         "page 2: piece 4 in a multicolour set, a pick colour on the fringe"},
        {3, 1, nullptr, 0, 2, "dye-shine", "page 3: the highlight wand's shine on every piece"},
    };
    // One entry for each row with a category, in table order, for the comparison at the end.
    std::vector<long> chosen;
    for (const auto& work : works) {
        if (!turnTo(shelf, work.page))
            return false;
        Tool* tool = shelf->getTool(work.page, work.place);
        if (work.category) {
            _harness.tap(worldCentre(tool->getNormalSprite()));
            _harness.runFor(0.5);
            chosen.push_back(pickItem(dye, _harness, work.category, static_cast<long>(work.item)));
        }
        // Pieces count from 1 in the table and from 0 in the store: piece 5 is entry 4. The stored
        // style and length choose the picture to aim by.
        const PieceHairData piece = HairDataContral::getInstance()->getOnePieceHair(work.piece - 1);
        dropOn(tool, dye->getModel(), HairKit::pieceSlot(work.piece),
               HairKit::pieceImage(HairKit::kPieceFolder, piece.style, work.piece, piece.length));
        if (work.shot && !shoot(work.shot, work.summary))
            return false;
    }
    HairDataContral* hair = HairDataContral::getInstance();
    // The size is tested first, so the indexing after it stays in range. Each pick is looked for
    // in its own field: chosen[1], the gradient, on piece 3, which is entry 2.
    return chosen.size() == 4 && hair->getOnePieceHair(0).pureColor == chosen[0] &&
           hair->getOnePieceHair(2).gradeColor == chosen[1] &&
           hair->getOnePieceHair(3).colorful == chosen[2] && hair->getOnePieceHair(4).pickColor == chosen[3];
}

// Taps a tool on page 3 without turning to it, so it has to follow dyePieces, whose last row
// leaves that page open.
bool PlayThrough::dyeFinish() {
    HairDyeScene* dye = screen<HairDyeScene>();
    if (!dye)
        return false;
    _harness.tap(worldCentre(dye->getToolShelf()->getTool(3, 2)->getNormalSprite()));
    if (!waitFor([] { return screen<LoadingScene>() != nullptr; }, 2.0))
        return false;
    _harness.runFor(0.5);
    return shoot("dye-leave", "the finish star: the loading screen on the way to the tiara");
}
