// The scheduler module: timers and per-frame updates for any target.
//
//   node->schedule(schedule_selector(MyNode::tick), 0.5f);
//   node->scheduleOnce([](float) { ... }, 1.0f, "later");
//
// Offers: timers with interval, repeat, delay and key, scheduled again to update them; per-frame updates by
// priority; pausing by target; as many firings as whole intervals elapsed, the remainder kept.
// Leaves out: threads and real-time deadlines: everything runs in the frame's step.
#pragma once
