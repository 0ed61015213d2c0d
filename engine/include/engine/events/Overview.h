// The events module: touches, keys and custom events handed to listeners.
//
//   auto* listener = EventListenerTouchOneByOne::create();
//   listener->onTouchBegan = [](Touch* touch, Event*) { return hit(touch); };
//   dispatcher->addEventListenerWithSceneGraphPriority(listener, node);
//
// Offers: one-by-one touch listeners (claim on began, swallowing), keyboard listeners (the back key is code
// 6), custom events with user data; fixed priorities and node-bound listeners in drawing order, paused while
// their node is off stage; nothing dispatched while a transition runs.
// Leaves out: multi-touch (all-at-once) listeners, mouse, accelerometer and controller events.
#pragma once
