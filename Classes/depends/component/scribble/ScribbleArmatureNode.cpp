/*
 * Paints on a canvas that a bone carries. Incoming world points are first taken into the
 * armature's space with the stored armature transform and then handed to the touch painter's own
 * stamping. The node's place in its parent is the bone's transform times the skin transform,
 * recomputed by setSkinData and by the bone's display hook, and used for drawing once it exists.
 * setBone has to come before either of them, because the recomputation reads the bone.
 */
#include "ScribbleArmatureNode.h"

#include "engine/armature/Bone.h"
#include "engine/base/Log.h"
#include "engine/events/EventListenerTouchOneByOne.h"

#include <cmath>
#include <new>

using namespace engine;

ScribbleArmatureNode* ScribbleArmatureNode::create(const Size& size) {
    return engine::createAutoreleasedWith(new (std::nothrow) ScribbleArmatureNode(),
                                          [&](ScribbleArmatureNode* object) { return object->init(size); });
}

bool ScribbleArmatureNode::init(const Size& size) {
    if (!ScribbleTouchNode::init(size))
        return false;
    // Touches this painter takes still go on to the listeners behind it.
    _touchListener->setSwallowTouches(false);
    return true;
}

// Each axis is solved on its own: with a = 2 and tx = 100, a world x of 140 becomes 20. Both a and
// d must be non-zero.
Vec2 ScribbleArmatureNode::positionInArmature(const Vec2& worldPoint) const {
    const AffineTransform& t = _armatureTransform;
    return Vec2((worldPoint.x - t.tx) / t.a, (worldPoint.y - t.ty) / t.d);
}

void ScribbleArmatureNode::paint(const Vec2& point) {
    ScribbleTouchNode::paint(positionInArmature(point));
}

void ScribbleArmatureNode::paint(const Vec2& a, const Vec2& b) {
    ScribbleTouchNode::paint(positionInArmature(a), positionInArmature(b));
}

void ScribbleArmatureNode::paint(const std::vector<Vec2>& points) {
    std::vector<Vec2> mapped;
    mapped.reserve(points.size());
    for (const Vec2& point : points)
        mapped.push_back(positionInArmature(point));
    ScribbleTouchNode::paint(mapped);
}

void ScribbleArmatureNode::setSkinData(const armature::BaseData& data) {
    // The node's own position, scale and rotation are set as well as the matrix, since they place
    // the painter until a bone transform has been computed.
    _skinData = data;
    setPosition(data.x, data.y);
    setScaleX(data.scaleX);
    setScaleY(data.scaleY);
    // Placements turn counter-clockwise; a node's rotation is clockwise.
    setRotation(-data.skewY * kRadiansToDegrees);
    // The placement as the armature reads one: the x axis turned by skewY, the y axis by skewX.
    _skinTransform = AffineTransform{data.scaleX * std::cos(data.skewY),
                                     data.scaleX * std::sin(data.skewY),
                                     -data.scaleY * std::sin(data.skewX),
                                     data.scaleY * std::cos(data.skewX),
                                     data.x,
                                     data.y};
    updateArmatureTransform();
}

void ScribbleArmatureNode::setBone(armature::Bone* bone) {
    ENGINE_ASSERT(bone, "bone can not be null");
    if (bone)
        _bone = bone;
}

void ScribbleArmatureNode::updateArmatureTransform() {
    ENGINE_ASSERT(_bone, "bone can not be null");
    if (!_bone)
        return;
    // Same order as parent times child in visit: a point goes through the skin placement first and
    // the bone second.
    _boneTransform = _bone->getNodeToArmatureAffine() * _skinTransform;
    _placedByBone = true;
}

void ScribbleArmatureNode::updateDisplayTransform(const Mat4&) {
    updateArmatureTransform();
}

AffineTransform ScribbleArmatureNode::getNodeToParentTransform() const {
    // Kept until the bone hands the next one: touches between two armature updates must land where the
    // painter is drawn, scale and skew included.
    return _placedByBone ? _boneTransform : ScribbleTouchNode::getNodeToParentTransform();
}

void ScribbleArmatureNode::updateTransform() {
    if (!_visible) {
        setScale(0);
        return;
    }
    // Position and rotation are copied back for code that reads them; a matrix with a = 0 and b =
    // 1 gives atan2 of 90 degrees, so a rotation of -90.
    const AffineTransform m = getNodeToParentTransform();
    setPosition(m.tx, m.ty);
    setRotation(-std::atan2(m.b, m.a) * kRadiansToDegrees);
}

void ScribbleArmatureNode::visit(Renderer* renderer, const AffineTransform& parentTransform,
                                 uint32_t parentFlags) {
    if (!_visible)
        return;
    const AffineTransform transform = parentTransform * getNodeToParentTransform();
    // The loops below share one index and rely on sorted children: with z orders -1, 0 and 2 the
    // first stops at index 1, the node draws, and the second goes on from there.
    sortAllChildren();
    size_t i = 0;
    const size_t count = _children.size();
    for (; i < count && _children.at(i)->getLocalZOrder() < 0; ++i)
        _children.at(i)->visit(renderer, transform, parentFlags);
    draw(renderer, transform, parentFlags);
    // The matrix for this frame was taken above, so the properties written here do not change what
    // the remaining children are drawn with.
    updateTransform();
    for (; i < count; ++i)
        _children.at(i)->visit(renderer, transform, parentFlags);
}
