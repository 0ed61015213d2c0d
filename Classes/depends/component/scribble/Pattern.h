// A region map of a line drawing: every closed transparent area is flood-filled with a colour of its own,
// so that a painter can later tell the area under the finger by its colour.
//
//   Pattern* map = Pattern::create("content/colouring/cat.png");
//   map->setDelegate(this);         // loadPercent every frame, loadEnded once, on the engine thread
//   map->fillPatternAsync();        // the fill runs on a worker thread
//
// The fill runs on the only thread besides the engine's. The worker owns what it touches for the whole fill
// (the pixels, the fill count, the progress and the mutex live in a block it shares), so a pattern may go
// with its scene while the worker runs: the worker then stops at the next row and its completion finds no
// pattern. The mutex is held while the pixels are filled; the engine thread takes it too to read or write
// the pixels (a read during a fill waits for the fill), and reads the progress without it.
#pragma once

#include "BoundaryFillNode.h"

#include "engine/base/Color.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {
class Image;
} // namespace engine

class PatternLoadDelegate;

class Pattern : public BoundaryFillNode {
public:
    static Pattern* create(const std::string& path);

    // The region colours: every opaque (r, g, b) with each channel from the start to the end colour's in
    // steps of the step, red changing fastest.
    static const engine::Color3B _patternStartColor, _patternEndColor;
    static const int _patternColorStep;

    bool init(const std::string& path) override;

    void setDelegate(PatternLoadDelegate* delegate) { _delegate = delegate; }
    PatternLoadDelegate* getDelegate() const { return _delegate; }
    const std::vector<engine::Color4B>& getPalette() const { return *_palette; }
    int getFillCount();
    float getProgress() const;
    bool isAsync() const { return _async; }

    // Starts the fill on a worker thread and lets it run on its own.
    void fillPatternAsync();
    // Fills every transparent area from the second row from the bottom up, the first row and column left
    // out, each with the next palette colour; then has refreshPatternData run on the engine thread at its
    // next frame.
    void fillPattern();
    // The delegate hears the progress (scheduled every frame).
    void loadPercent(float delta);
    // Shows the map and tells the delegate it is done.
    void refreshPatternData(float delta);

    // A new autoreleased picture of the pixels; null (logged) when it cannot be made.
    engine::Image* getPatternImage();
    // The colour channels of the pixels as a PNG.
    bool savePattern(const std::string& path);

protected:
    Pattern();
    ~Pattern() override;
    template <typename T, typename... Args> friend T* engine::createAutoreleased(Args&&...);

    std::unique_lock<std::mutex> lockPixels() override;

private:
    struct Fill;
    static void runFill(const std::shared_ptr<Fill>& fill);

    const std::vector<engine::Color4B>* _palette;
    std::shared_ptr<Fill> _fill;
    bool _async = false;
    PatternLoadDelegate* _delegate = nullptr;
};
