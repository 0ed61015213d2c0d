// The particles module: quad particle systems from the usual .plist property lists.
//
//   ParticleSystemQuad* sparks = ParticleSystemQuad::create("particles/sparks.plist");
//   node->addChild(sparks);
//
// Offers: gravity and radius emitter modes, duration, emission rate, colours, sizes and spins with variance,
// auto-remove, the texture named by the file (or embedded in it).
// Leaves out: batch nodes, particle physics beyond the two modes, and other file formats.
#pragma once
