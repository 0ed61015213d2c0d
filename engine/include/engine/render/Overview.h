// The render module: everything that puts pixels on a target, over OpenGL ES 2.0.
//
//   renderer->addQuad(globalZ, texture->getName(), program, BlendFunc::ALPHA_PREMULTIPLIED, quad);
//   renderer->render();   // the director does this once a frame
//
// Offers: the headless EGL view, the renderer (a command queue sorted by global z, batching, groups, passes
// into frame buffers, scissor and stencil stacks), textures and their cache, PNG and JPEG images, render
// textures with read-back, programs with a cache and per-program uniforms, frame capture.
// Leaves out: a window (the host's), depth-sorted 3D, compressed textures and texture atlases.
#pragma once
