// The skeleton module: our skeleton runtime and its nodes, for Spine JSON exports in the subset that
// engine/docs/skeleton.md lists.
//
//   SkeletonAnimation* girl = SkeletonAnimation::createWithFile("animation/girl.json",
//   "animation/girl.atlas"); girl->setAnimation(0, "idle", true);
//
// Offers: atlases, bones and world transforms, slots, region, mesh and weighted-mesh attachments, skins,
// bone and slot timelines on track 0, the renderer and animation nodes (each loads its own data and atlas).
// Leaves out: constraints (IK, transform, path), events, mixing between tracks and the binary format.
#pragma once
