// The base module: what every other module stands on.
//
//   Sprite* sprite = createAutoreleased<Sprite>();   // one reference, handed to the frame's pool
//   RefPtr<Sprite> held(sprite);                     // kept alive for as long as the holder lives
//
// Offers: reference counting (Ref, the autorelease pool, RefPtr, createAutoreleased, CREATE_FUNC), retaining
// Vector and Map, geometry (Vec2, Size, Rect, AffineTransform, Mat4), colours, the log with a capture sink
// for tests, and debug assertions. Leaves out: threads (the engine runs on one thread), containers beyond the
// two retaining ones.
#pragma once
