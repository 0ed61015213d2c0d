// What the hair style and hair dye scenes share (the make-up scene shows their hair too): the names and the
// recolouring of the hair pictures, the piece a slot name stands for, the hand-over points of the cut and
// pull effects, and the screen furniture both scenes place the same way (the shelf on the table, the item
// grid in its panel, the progress bar and its 0.1 s count).
//
//   int n = HairKit::pieceOf("juanfa3_2_1");                                    // 2; 0 names no piece
//   std::string path = HairKit::pieceImage(HairKit::kPieceFolder, style, n, length);
//   HairProgress progress;  progress.init(uiLayer);  progress.slideIn();  ...  progress.tick();
#pragma once

#include "engine/base/Geometry.h"

#include <string>
#include <vector>

namespace engine {
class Layer;
class Node;
class Sprite;
class Texture2D;
struct spSlot;
namespace ui {
class Button;
class ImageView;
} // namespace ui
} // namespace engine

class GameData;
class GridView;
class MakeUpLayer;
class Tool;
class ToolPageControl;
struct CutLine;
struct HairColorShift;

namespace HairKit {
// The folder name has a blank.
constexpr const char* kPieceFolder = "content/hair/module_style/5_ piece";
constexpr const char* kPieceLightFolder = "content/hair/module_style/5_piece_light";
constexpr const char* kPickPieceFolder = "content/hair/module_dye/pickColor/piece";
constexpr const char* kBlank = "content/public_skin.png";
constexpr int kPieceCount = 5;
constexpr int kGridTag = 11101;

// "juanfa3_<n>_1" for n = 1..5.
std::string pieceSlot(int n);
// The hair picture recoloured by the shift, as an autoreleased texture; null, logged, when the picture does
// not load or cannot be recoloured.
engine::Texture2D* recolouredTexture(const std::string& path, const HairColorShift& shift);
// The digit three characters from the end, when it is 1..5; otherwise 0.
int pieceOf(const std::string& slotName);
// "<folder>/zhifa<s>_<n>_<l>.png" for styles 1..3, "<folder>/juanfa<s-3>_<n>_<l>.png" for 4..6.
std::string pieceImage(const std::string& folder, int style, int n, int length);

// The cut line of piece n (1..5) at its new length, from the slot's screen corners.
CutLine cutLine(const engine::spSlot& slot, int n, int length);
// Where the pull starts: the middle of the slot, two thirds up.
engine::Vec2 growPoint(const engine::spSlot& slot);

// The shelf on the layout's "make_table" at z 50 (on the UI layer, logged, when the layout has none),
// showing page 1 with the page dots.
void placeShelf(MakeUpLayer* layer, ToolPageControl* shelf);
// The layout's "make_popup" (anchor (1, 0.5), hidden) with a vertical one-column grid tagged 11101.
engine::ui::ImageView* makeGridPanel(MakeUpLayer* layer, GridView** grid);
// The hidden Next button at the right top corner, on the UI layer.
engine::ui::Button* makeNextButton(MakeUpLayer* layer);
// The tool's 1-based position on its page, as {page, position}; {0, 0} when it is not on the shelf.
std::pair<int, int> placeOf(const ToolPageControl* shelf, const Tool* tool);
// A random line among the paths, after `delay` seconds, run on the node.
void sayLater(engine::Node* node, const std::vector<std::string>& lines, float delay);
} // namespace HairKit

// The progress bar beside the model and its count: a tool's movement between two ticks of 0.1 s adds one,
// up to 100.
class HairProgress {
public:
    static constexpr float kTick = 0.1f;

    // The frame off the left edge, the fill from the bottom at 0.
    void init(engine::Layer* uiLayer);
    void slideIn();
    void slideOut();
    void setPercent(float percent);
    float getPercent() const;
    // Counts only when a move came since the last tick and the count is active.
    void tick();
    // Inactive, not moved, at 0, fill empty.
    void restart();

    engine::Sprite* getFrame() const { return frame; }

    bool active = false;
    bool moved = false;
    int value = 0;

private:
    void slideTo(float x);

    engine::Sprite* frame = nullptr;
    engine::Sprite* fill = nullptr;
    engine::Rect fillRect;
};
