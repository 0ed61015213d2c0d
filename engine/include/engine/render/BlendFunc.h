// Source and destination factors for glBlendFunc (the same factors apply to alpha).
#pragma once

#include <GLES2/gl2.h>

namespace engine {

struct BlendFunc {
    GLenum src;
    GLenum dst;

    bool operator==(const BlendFunc& o) const { return src == o.src && dst == o.dst; }
    bool operator!=(const BlendFunc& o) const { return !(*this == o); }

    // (ONE, ONE_MINUS_SRC_ALPHA): the default for our premultiplied textures.
    static const BlendFunc ALPHA_PREMULTIPLIED;
    // (SRC_ALPHA, ONE_MINUS_SRC_ALPHA): for straight-alpha colour.
    static const BlendFunc ALPHA_NON_PREMULTIPLIED;
    // (SRC_ALPHA, ONE).
    static const BlendFunc ADDITIVE;
    // (ONE, ZERO): the source replaces the destination.
    static const BlendFunc DISABLE;
};

} // namespace engine
