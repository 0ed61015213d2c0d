// Recolouring by hue, saturation and brightness: a copy of an RGBA picture with every pixel that is not pure
// black turned by a hue in degrees and moved by a saturation and a brightness in percent, in integer steps
// whose rounding decides the colours the player sees (the hair dye's colour shifts).
//
//   Image* dyed = ImageColorSpace::imageWithHSB(hair, 40, -20, 10); // autoreleased; null on bad input
//   Texture2D* texture = new Texture2D(); texture->initWithImage(dyed);
//
// One pass over the pixels with table-driven exact division; engine thread or any one thread at a time.
#pragma once

namespace engine {
class Image;
} // namespace engine

class ImageColorSpace {
public:
    // All three 0: the image itself. Otherwise a new autoreleased RGBA8888 image marked not premultiplied,
    // alpha unchanged. Null, with a logged message, for a null image, one without pixels ("Create PixelData
    // error!") or one that is not 4 bytes a pixel.
    static engine::Image* imageWithHSB(engine::Image* image, int hue, int saturation, int brightness);

    // The same on raw RGBA pixels in place.
    static void recolour(unsigned char* rgba, long pixelCount, int hue, int saturation, int brightness);
};
