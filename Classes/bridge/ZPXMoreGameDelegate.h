// Hears the more-games host; every operation does nothing unless overridden.
#pragma once

class ZPXMoreGameDelegate {
public:
    virtual ~ZPXMoreGameDelegate() = default;
    // The host has downloaded its promotional images.
    virtual void downloadImagesFinished() {}
    virtual void moreGameDidAppear() {}
    virtual void moreGameDidDisappear() {}
};
