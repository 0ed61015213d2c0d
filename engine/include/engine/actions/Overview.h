// The actions module: timed changes to a node, run by the action manager in the scheduler's update.
//
//   node->runAction(Sequence::create(MoveTo::create(0.3f, to), FadeOut::create(0.2f), RemoveSelf::create()));
//
// Offers: moves, scales, rotations, fades, tints, jumps, blinks, shows and hides, delays, calls, removal,
// frame animation (Animate), sequences, spawns, repeats, speed, targeted actions and the easings; tags to
// find and stop them; actions pause and resume with their node and stop at its clean-up. Leaves out: physics,
// Bezier and cardinal-spline paths, grid and 3D actions, reversing of every action.
#pragma once
