// The app module: the application object the host launches, and the harness that drives it without a
// device.
//
//   Harness harness({.frameWidth = 720, .frameHeight = 1280, .resourceRoot = "build/resources"});
//   harness.launch(new GameApp());
//   harness.stepFrames(60);
//
// Offers: the Application base class (context attributes, launch, background and foreground, open URL), the
// Harness (view, simulated clock, fixed steps, scripted touches and keys, pixels, sounds, the log), and a
// finder for the screen standing on stage.
// Leaves out: a window, a real input device and a real clock; those belong to the host.
#pragma once
