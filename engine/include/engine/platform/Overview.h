// The platform module: what the engine asks of the machine.
//
//   std::string text = FileUtils::getInstance()->getStringFromFile("tables/tools.csv");
//   UserDefault::getInstance()->setBoolForKey("AllAudio", false);   // written through, atomically
//
// Offers: the wall clock (real or simulated), files and search paths with the resource root and the writable
// path (named by the application), the key-value store, the engine-thread hand-off queue, the Android log
// stand-in.
// Leaves out: network, archives, and any platform but Linux.
#pragma once
