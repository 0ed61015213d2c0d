/*
 * Loads a picture into an array of packed pixels, lets fills change that array, and shows the
 * result through a sprite whose texture is a separate copy. A fill therefore stays unseen until
 * updateImage is called, and several fills can share one upload. Pixel access goes through
 * lockPixels, which a subclass can override to return a real lock when another thread fills. Such
 * a lock is on a std::mutex, which is not recursive, so code that holds it must not call another
 * method that takes it.
 */
#include "BoundaryFillNode.h"

#include "ScanLineFill.h"

#include "engine/base/Log.h"
#include "engine/render/Image.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Sprite.h"

#include <cmath>
#include <cstring>

using namespace engine;

// Pairs of x and y steps. Rows run top-down, so a y step of 1 goes down the picture, and the table
// circles from the left neighbour through the one below to the right and back over the top.
const int BoundaryFillNode::direction_8[8][2] = {{-1, 0}, {-1, 1}, {0, 1},  {1, 1},
                                                 {1, 0},  {1, -1}, {0, -1}, {-1, -1}};

namespace {
const Color4B kOpaqueBlack(0, 0, 0, 255);
} // namespace

BoundaryFillNode* BoundaryFillNode::create(const std::string& path) {
    return createAutoreleased<BoundaryFillNode>(path);
}

bool BoundaryFillNode::init(const std::string& path) {
    if (!Node::init())
        return false;
    auto* image = new Image();
    // Released by the pool later, so the early returns below need no clean-up and the image data
    // stays usable until the end of this method.
    image->autorelease();
    if (!image->initWithImageFile(path) || image->getWidth() <= 0 || image->getHeight() <= 0) {
        log("BoundaryFillNode: line art \"%s\" did not load", path.c_str());
        return false;
    }
    _width = image->getWidth();
    _height = image->getHeight();
    // Widened before the multiplication, so that the product is not computed in int, where a very
    // large picture could overflow.
    const size_t count = static_cast<size_t>(_width) * _height;
    _pixels->resize(count);
    const unsigned char* data = image->getData();
    if (image->getBitPerPixel() == 32) {
        std::memcpy(_pixels->data(), data, count * 4);
    } else {
        // Three bytes a pixel: widened, so that every fill reads and writes whole pixels.
        for (size_t i = 0; i < count; ++i)
            (*_pixels)[i] = ScanLineFill::pack(Color4B(data[i * 3], data[i * 3 + 1], data[i * 3 + 2], 255));
    }
    auto* texture = new Texture2D();
    texture->autorelease();
    if (!texture->initWithData(_pixels->data(), _width, _height))
        return false;
    _lineArt = Sprite::createWithTexture(texture);
    if (!_lineArt)
        return false;
    const Size size = _lineArt->getContentSize();
    // With the sprite's centre at half its size, its lower left corner lies on the node's origin.
    // fill relies on this when it reads node space as picture coordinates.
    _lineArt->setPosition(size.width / 2, size.height / 2);
    addChild(_lineArt);
    setContentSize(size);
    log("Size %f %f %s", size.width, size.height, path.c_str());
    return true;
}

Color4B BoundaryFillNode::getPixelColor(int x, int y) {
    if (!checkBounds(x, y)) {
        log("BoundaryFillNode: pixel (%d, %d) is outside the %d x %d picture", x, y, _width, _height);
        return Color4B(0, 0, 0, 0);
    }
    auto lock = lockPixels();
    return ScanLineFill::unpack(pixelsLocked()[static_cast<size_t>(y) * _width + x]);
}

void BoundaryFillNode::setPixelColor(int x, int y, const Color4B& colour) {
    if (!checkBounds(x, y)) {
        log("BoundaryFillNode: pixel (%d, %d) is outside the %d x %d picture", x, y, _width, _height);
        return;
    }
    auto lock = lockPixels();
    pixelsLocked()[static_cast<size_t>(y) * _width + x] = ScanLineFill::pack(colour);
}

bool BoundaryFillNode::checkBounds(const Color4B& a, const Color4B& b) const {
    // With a tolerance of 10 and opaque black as the boundary, a black pixel of alpha 250 differs
    // by 5 and counts as boundary, while one of alpha 200 differs by 55 and can be filled. The
    // tolerance never applies to red, green or blue.
    return a.r != b.r || a.g != b.g || a.b != b.b || std::abs(a.a - b.a) > _boundaryTolerance;
}

bool BoundaryFillNode::checkBounds(int x, int y, const Color4B& boundary) {
    return checkBounds(getPixelColor(x, y), boundary);
}

bool BoundaryFillNode::IsPixelValid(int x, int y, const Color4B& fill, const Color4B& boundary) {
    // Tested first so that a point outside is refused quietly, without the log line getPixelColor
    // would write.
    if (!checkBounds(x, y))
        return false;
    const Color4B colour = getPixelColor(x, y);
    return checkBounds(colour, boundary) && colour != fill;
}

size_t BoundaryFillNode::boundarySeedFill(int x, int y, const Color4B& fill, const Color4B& boundary) {
    auto lock = lockPixels();
    uint32_t* pixels = pixelsLocked();
    const uint32_t fillPixel = ScanLineFill::pack(fill);
    // Repeats the test of IsPixelValid on the raw array. Calling that method here would take the
    // lock a second time through getPixelColor.
    auto valid = [&](int px, int py) {
        if (!checkBounds(px, py))
            return false;
        const uint32_t pixel = pixels[static_cast<size_t>(py) * _width + px];
        return pixel != fillPixel && checkBounds(ScanLineFill::unpack(pixel), boundary);
    };
    // An explicit stack in place of one call per pixel, which would overflow on a large area.
    std::vector<std::pair<int, int>> stack;
    if (valid(x, y))
        stack.emplace_back(x, y);
    size_t count = 0;
    while (!stack.empty()) {
        const auto [px, py] = stack.back();
        stack.pop_back();
        uint32_t& pixel = pixels[static_cast<size_t>(py) * _width + px];
        // A pixel can be pushed by several neighbours before it is set. In an empty 3 by 3 picture
        // filled from the centre, the left pixel pushes four that are already waiting; skipping
        // the repeats keeps the count at 9.
        if (pixel == fillPixel)
            continue;
        // Set before the neighbours are tested, so valid turns this pixel down from now on and the
        // loop comes to an end.
        pixel = fillPixel;
        ++count;
        // Pushed in reverse so that the neighbours are taken in the table's order.
        for (int k = 7; k >= 0; --k) {
            // Diagonal steps are included, so the fill slips between two boundary pixels that
            // touch only at their corners.
            const int nx = px + direction_8[k][0], ny = py + direction_8[k][1];
            if (valid(nx, ny))
                stack.emplace_back(nx, ny);
        }
    }
    return count;
}

size_t BoundaryFillNode::ScanLineSeedFill(int x, int y, const Color4B& fill, const Color4B& boundary) {
    // Held until the return, because the filler works directly on the array for the whole fill.
    auto lock = lockPixels();
    ScanLineFill filler(pixelsLocked(), _width, _height);
    filler.setTolerance(_boundaryTolerance);
    return filler.fill(x, y, ScanLineFill::pack(fill), ScanLineFill::pack(boundary));
}

size_t BoundaryFillNode::fill(const Color4B& colour, const Vec2& worldPoint) {
    const Vec2 p = convertToNodeSpace(worldPoint);
    // Node space counts y upwards and the rows count downwards, hence the flip. At a height of
    // 100, a y of 99.5 gives row 0 and 0.5 gives row 99, while exactly 0 gives 100, which is
    // outside and fills nothing.
    const double x = std::trunc(p.x), y = std::trunc(_height - static_cast<double>(p.y));
    // Out of the picture (NaN included) before the conversion to int.
    if (!(x >= 0 && x < _width && y >= 0 && y < _height))
        return 0;
    return ScanLineSeedFill(static_cast<int>(x), static_cast<int>(y), colour, kOpaqueBlack);
}

void BoundaryFillNode::updateImage() {
    if (!_lineArt || !_lineArt->getTexture())
        return;
    // Keeps a fill that uses the same lock from changing pixels halfway through the upload.
    auto lock = lockPixels();
    _lineArt->getTexture()->updateWithData(pixelsLocked(), 0, 0, _width, _height);
}
