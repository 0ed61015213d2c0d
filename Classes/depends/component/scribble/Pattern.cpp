/*
 * Turns a line drawing into a region map by flood filling each still transparent area with the
 * next palette colour. The work runs on a detached thread or on the caller's, and touches only the
 * shared Fill record, never the pattern itself. A fill holds the record's mutex from start to end,
 * so whoever needs the pixels waits for it, while progress can be read without waiting. The result
 * goes back through the engine thread queue, where refreshPatternData() updates the image and then
 * tells the delegate.
 */
#include "Pattern.h"

#include "PatternLoadDelegate.h"
#include "ScanLineFill.h"
#include "ScribbleUtil.h"

#include "engine/base/Log.h"
#include "engine/platform/Clock.h"
#include "engine/platform/EngineThreadQueue.h"
#include "engine/render/Image.h"

#include <atomic>
#include <system_error>
#include <thread>

using namespace engine;

// Each channel runs 10, 15, ... 250, which is 49 levels and 117,649 colours, with red changing
// fastest. None of them equals the black used as the fill boundary.
const Color3B Pattern::_patternStartColor(10, 10, 10);
const Color3B Pattern::_patternEndColor(250, 250, 250);
const int Pattern::_patternColorStep = 5;

namespace {

const std::vector<Color4B>* regionPalette() {
    // Made once and never freed: a worker may still read it while the process ends.
    static const std::vector<Color4B>* palette = [] {
        auto* colours = new std::vector<Color4B>();
        const int start = Pattern::_patternStartColor.r, end = Pattern::_patternEndColor.r;
        const int step = Pattern::_patternColorStep;
        for (int b = start; b <= end; b += step)
            for (int g = start; g <= end; g += step)
                for (int r = start; r <= end; r += step)
                    colours->emplace_back(static_cast<uint8_t>(r), static_cast<uint8_t>(g),
                                          static_cast<uint8_t>(b), 255);
        return colours;
    }();
    return palette;
}

void logClock(const char* label) {
    long seconds = 0, microseconds = 0;
    Clock::getInstance()->now(seconds, microseconds);
    log("%s %ld %ld", label, static_cast<long>(ScribbleUtil::getInstance()->getCurrentTimeByMicroseconds()),
        seconds);
}

} // namespace

// What the fill touches, shared by the pattern and every worker filling it.
struct Pattern::Fill {
    // Shared ownership keeps the buffer alive for a worker that outlasts the pattern.
    std::shared_ptr<std::vector<uint32_t>> pixels;
    int width = 0, height = 0;
    const std::vector<Color4B>* palette = nullptr;
    std::mutex mutex;
    // Guarded by the mutex, as the pixels are.
    int tolerance = 0;
    int fillCount = 0;
    // Atomic and outside the mutex, so that loadPercent() can report while a fill holds the lock.
    std::atomic<float> progress{0};
    // Set when the pattern goes; the worker then stops.
    std::atomic<bool> abandoned{false};
    // Read and written on the engine thread only.
    Pattern* owner = nullptr;
};

Pattern* Pattern::create(const std::string& path) {
    return createAutoreleased<Pattern>(path);
}

Pattern::Pattern() : _palette(regionPalette()), _fill(std::make_shared<Fill>()) {
    _fill->owner = this;
    _fill->palette = _palette;
}

Pattern::~Pattern() {
    // Clearing the owner turns a refresh that is already queued into a no-op; the abandoned flag
    // ends a running fill at its next row.
    _fill->owner = nullptr;
    _fill->abandoned = true;
    unschedule(schedule_selector(Pattern::loadPercent));
    log("Pattern::~Pattern()");
}

bool Pattern::init(const std::string& path) {
    if (!BoundaryFillNode::init(path))
        return false;
    _fill->pixels = _pixels;
    _fill->width = _width;
    _fill->height = _height;
    schedule(schedule_selector(Pattern::loadPercent));
    return true;
}

// Blocks until a running fill has finished. The mutex is not recursive, so a caller holding this
// lock must not call getFillCount() or getPatternImage().
std::unique_lock<std::mutex> Pattern::lockPixels() {
    return std::unique_lock<std::mutex>(_fill->mutex);
}

int Pattern::getFillCount() {
    std::lock_guard<std::mutex> lock(_fill->mutex);
    return _fill->fillCount;
}

float Pattern::getProgress() const {
    return _fill->progress.load();
}

void Pattern::fillPatternAsync() {
    _async = true;
    {
        std::lock_guard<std::mutex> lock(_fill->mutex);
        _fill->tolerance = _boundaryTolerance;
    }
    try {
        // The thread gets its own shared pointer to the record, so it can be detached without
        // having to outlive or be joined by the pattern.
        std::thread(runFill, _fill).detach();
    } catch (const std::system_error& error) {
        log("Pattern: no worker thread (%s); filling on this thread", error.what());
        runFill(_fill);
    }
}

void Pattern::fillPattern() {
    {
        std::lock_guard<std::mutex> lock(_fill->mutex);
        _fill->tolerance = _boundaryTolerance;
    }
    // The pixels are done when this returns, but the delegate still hears of it through the engine
    // thread queue.
    runFill(_fill);
}

void Pattern::runFill(const std::shared_ptr<Fill>& fill) {
    {
        // Also when not on a worker: an earlier worker may still be filling.
        std::lock_guard<std::mutex> lock(fill->mutex);
        fill->fillCount = 0;
        logClock("start     ");
        const int width = fill->width, height = fill->height;
        const std::vector<Color4B>& palette = *fill->palette;
        const int paletteSize = static_cast<int>(palette.size());
        uint32_t* pixels = fill->pixels->data();
        ScanLineFill filler(pixels, width, height);
        filler.setTolerance(fill->tolerance);
        const uint32_t boundary = ScanLineFill::pack(Color4B(0, 0, 0, 255));
        for (int y = 1; y < height && !fill->abandoned; ++y) {
            // Rows are visited from the last one down to 1: with a height of 100, y = 1 gives row
            // 99 and y = 99 gives row 1. Row 0 and column 0 are never used as seeds.
            const int row = height - y;
            const uint32_t* line = pixels + static_cast<size_t>(row) * width;
            // Once the palette is used up no further area is filled, so a colour is never given
            // out twice.
            for (int x = 1; x < width && fill->fillCount < paletteSize; ++x) {
                // Filled pixels are opaque, so a pixel an earlier fill reached is no seed.
                if ((line[x] >> 24) == 0)
                    filler.fill(x, row, ScanLineFill::pack(palette[fill->fillCount++]), boundary);
            }
            // The last value is (height - 1) / height, 0.99 for 100 rows, so loadEnded() marks
            // completion and not a progress of 1.
            fill->progress = static_cast<float>(y) / static_cast<float>(height);
        }
        log("pre fill number %d", fill->fillCount);
        logClock("middle    ");
    }
    // Queued after the lock is released, because the delegate may call getPatternImage(), which
    // takes it again. The owner is tested inside the task, as the pattern may be destroyed before
    // it runs.
    EngineThreadQueue::getInstance()->performInEngineThread([fill]() {
        if (fill->owner)
            fill->owner->refreshPatternData(0);
    });
}

void Pattern::loadPercent(float) {
    if (_delegate)
        _delegate->loadPercent(this, getProgress());
}

void Pattern::refreshPatternData(float) {
    updateImage();
    if (_delegate)
        _delegate->loadEnded(this);
}

Image* Pattern::getPatternImage() {
    auto* image = new Image();
    image->autorelease();
    // Held while the image is made, so that no fill changes the pixels halfway through.
    auto lock = lockPixels();
    const size_t bytes = static_cast<size_t>(_width) * _height * 4;
    if (!image->initWithRawData(reinterpret_cast<const unsigned char*>(pixelsLocked()), bytes, _width,
                                _height, 8, true)) {
        log("Pattern: no picture of the %d x %d map", _width, _height);
        return nullptr;
    }
    return image;
}

bool Pattern::savePattern(const std::string& path) {
    Image* image = getPatternImage();
    return image && image->saveToFile(path, true);
}
