/*
 * Implements the shared geometry: rectangles, 2D affine transforms and the 4x4 matrices made from
 * them. An affine transform maps x to a*x + c*y + tx and y to b*x + d*y + ty. Matrices are stored
 * by column, so a cell lies at m[col * 4 + row] and the translation at m[12] and m[13].
 */
#include "engine/base/Geometry.h"

#include <algorithm>

namespace engine {

const Vec2 Vec2::ZERO{0, 0};
const Vec2 Vec2::ANCHOR_MIDDLE{0.5f, 0.5f};
const Vec2 Vec2::ANCHOR_BOTTOM_LEFT{0, 0};
const Size Size::ZERO{0, 0};
const Rect Rect::ZERO{0, 0, 0, 0};
const AffineTransform AffineTransform::IDENTITY{};

Rect Rect::intersection(const Rect& r) const {
    float x0 = std::max(getMinX(), r.getMinX());
    float y0 = std::max(getMinY(), r.getMinY());
    float x1 = std::min(getMaxX(), r.getMaxX());
    float y1 = std::min(getMaxY(), r.getMaxY());
    // Rectangles that merely touch don't overlap: x ranges 0 to 10 and 10 to 20 give a result of
    // zero size.
    if (x1 <= x0 || y1 <= y0)
        return Rect(x0, y0, 0, 0);
    return Rect(x0, y0, x1 - x0, y1 - y0);
}

// Under rotation any corner can become an extreme, so all four are mapped and their bounding box
// is returned: 2 by 1 turned by 90 degrees becomes 1 by 2.
Rect AffineTransform::apply(const Rect& r) const {
    Vec2 p[4] = {apply(Vec2(r.getMinX(), r.getMinY())), apply(Vec2(r.getMaxX(), r.getMinY())),
                 apply(Vec2(r.getMinX(), r.getMaxY())), apply(Vec2(r.getMaxX(), r.getMaxY()))};
    float minX = p[0].x, maxX = p[0].x, minY = p[0].y, maxY = p[0].y;
    for (const Vec2& q : p) {
        minX = std::min(minX, q.x);
        maxX = std::max(maxX, q.x);
        minY = std::min(minY, q.y);
        maxY = std::max(maxY, q.y);
    }
    return Rect(minX, minY, maxX - minX, maxY - minY);
}

AffineTransform AffineTransform::inverse() const {
    float det = a * d - b * c;
    // A transform that flattens the plane, such as one with a scale of 0, has no inverse, so
    // callers get the identity.
    if (det == 0)
        return IDENTITY;
    float inv = 1.0f / det;
    // For scale 2 and tx 10, det is 4, the new a is 0.5 and the new tx is -5, which takes 10 back
    // to 0.
    return {d * inv, -b * inv, -c * inv, a * inv, (c * ty - d * tx) * inv, (b * tx - a * ty) * inv};
}

AffineTransform AffineTransform::rotationDegrees(float degrees) {
    float r = degrees * kDegreesToRadians;
    float cs = std::cos(r), sn = std::sin(r);
    return {cs, sn, -sn, cs, 0, 0};
}

Mat4 Mat4::orthographic(float left, float right, float bottom, float top) {
    Mat4 o;
    // Maps left to -1 and right to 1: for 0 to 100, m[0] is 0.02 and m[12] is -1. Opposite edges
    // must differ, or this divides by zero.
    o.m[0] = 2 / (right - left);
    o.m[5] = 2 / (top - bottom);
    o.m[10] = -1;
    o.m[12] = -(right + left) / (right - left);
    o.m[13] = -(top + bottom) / (top - bottom);
    return o;
}

Mat4 Mat4::fromAffine(const AffineTransform& t) {
    Mat4 o;
    o.m[0] = t.a;
    o.m[1] = t.b;
    o.m[4] = t.c;
    o.m[5] = t.d;
    o.m[12] = t.tx;
    o.m[13] = t.ty;
    return o;
}

// The product applies o first and this matrix second.
Mat4 Mat4::operator*(const Mat4& o) const {
    Mat4 r;
    for (int col = 0; col < 4; ++col)
        for (int row = 0; row < 4; ++row) {
            float s = 0;
            for (int k = 0; k < 4; ++k)
                s += m[k * 4 + row] * o.m[col * 4 + k];
            r.m[col * 4 + row] = s;
        }
    return r;
}

} // namespace engine
