// Texture coordinates of mesh vertices from their place in the image and the region's range on the page.
#pragma once

namespace engine {

// `count` floats: (ru, rv) pairs in, (u, v) pairs out. A turned region was packed 90 degrees
// counter-clockwise: the image's left edge lies along the range's bottom.
inline void computeMeshUVs(const float* regionUVs, int count, float u, float v, float u2, float v2,
                           int rotate, float* uvs) {
    float across = u2 - u, down = v2 - v;
    for (int i = 0; i + 1 < count; i += 2) {
        float ru = regionUVs[i], rv = regionUVs[i + 1];
        if (rotate) {
            uvs[i] = u + rv * across;
            uvs[i + 1] = v + (1 - ru) * down;
        } else {
            uvs[i] = u + ru * across;
            uvs[i + 1] = v + rv * down;
        }
    }
}

} // namespace engine
