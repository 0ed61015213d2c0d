// PNG and JPEG decoding (the two targets differ in their seeds and dictionaries).
#include "FuzzInput.h"

#include "engine/render/Image.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::Image image;
    if (image.initWithImageData(data, size) && image.getDataLen() > 0) {
        // Every decoded byte is read, so that a length that overstates the pixels shows.
        size_t sum = 0;
        for (size_t i = 0; i < image.getDataLen(); ++i)
            sum += image.getData()[i];
        fuzz::consume(sum);
    }
    return 0;
}
