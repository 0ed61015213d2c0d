// The audio module: one music track and any number of effects behind one engine.
//
//   AudioEngine::getInstance()->playBackgroundMusic("sounds/bg/home.mp3", true);
//   unsigned id = AudioEngine::getInstance()->playEffect("sounds/ui/click.mp3");
//
// Offers: music with loop, pause, resume, stop and volume; effects with ids, loop, pause, stop by id or all
// and volume; paths resolved through FileUtils. The one backend records every call (tests, the headless
// runner). Leaves out: decoding and mixing sound (a playing backend is the host's), 3D audio and streaming
// control.
#pragma once
