// The scripted play-through of the headless runner: launch, home, the play button, the loading screen, the
// reception (a model is chosen, then chosen again), the loading screen, the map, and the hair spa page by
// page up to the switch to the hair style, the hair style (cuts, pulls, straighteners, curlers, a fixed
// hairdo and back), the hair dye (each colour tool on a piece, the highlight, the finish), the tiara workshop
// from the choice to the save, and the make-up: face painted, dressed, a photo taken and saved into the album
// (copied into the output folder), and the finish to the reception. At each screen it writes a screenshot
// into the output folder and prints one summary line.
#pragma once

#include <functional>
#include <string>

#include "engine/base/Geometry.h"

#include <vector>

namespace engine {
class Harness;
class SkeletonAnimation;
namespace ui {
class Button;
}
} // namespace engine
class Tool;
class ToolPageControl;

class PlayThrough {
public:
    PlayThrough(engine::Harness& harness, std::string outFolder, std::string storageFolder);

    // Answers whether every screen was reached; the log says where it stopped otherwise.
    bool run();

private:
    bool launch();
    bool home();
    bool quitQuestion();
    bool reception();
    bool chooseModel();
    bool map();
    bool settings();
    bool hairSpa();
    // Rubs each tool of each page in turn, with a screenshot after each step's work.
    bool spaPages();
    bool spaFinish();
    bool hairStyle();
    bool stylePieces();
    bool styleFixed();
    bool hairDye();
    bool dyePieces();
    bool dyeFinish();
    // Swipes the shelf until it shows the page; false when it does not get there.
    bool turnTo(ToolPageControl* shelf, long page);
    // Drags the tool off the shelf onto an opaque point of the picture shown in the slot and lets go there.
    void dropOn(Tool* tool, engine::SkeletonAnimation* model, const std::string& slot,
                const std::string& picture);
    // Presses the spa's Next button once it is lit.
    bool spaNext();
    // Into the tiara workshop at the end of the hair dye.
    bool tiara();
    // Chooses a tiara and works each page over with its tool, a screenshot after each.
    bool tiaraPages();
    // Jewels dragged onto the stones, then the save with yes, on the way to the make-up.
    bool tiaraJewels();
    bool tiaraSave();
    // Waits for the button to show, lets it grow in, presses it and waits `settle` seconds.
    bool pressWhenShown(engine::ui::Button* button, double settle);
    // Presses the workshop's Next (or save) button once it is lit.
    bool tiaraNext();
    bool makeUp();
    bool makeUpFace();
    bool makeUpDress();
    bool photo();
    bool makeUpFinish();
    // Takes the spa's tool off the shelf and rubs it to and fro through the points for `seconds`.
    void rubTool(Tool* tool, const std::vector<engine::Vec2>& points, double seconds);

    // Steps frames until `reached` answers true, at most `limit` seconds.
    bool waitFor(const std::function<bool()>& reached, double limit);
    // Writes the frame as <index>-<name>.png and prints the summary line.
    bool shoot(const std::string& name, const std::string& summary);

    engine::Harness& _harness;
    std::string _out;
    std::string _storage;
    int _shots = 0;
};
