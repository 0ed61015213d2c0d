// The armature module: bone armatures read from our own JSON document (engine/docs/armature.md).
//
//   ArmatureDataManager::getInstance()->addArmatureFileInfo("animation/dancer/dancer.ExportJson");
//   Armature* dancer = Armature::create("dancer");
//   dancer->getAnimation()->play("dance");
//
// Offers: the data manager by file, armatures with bones, displays switched by index (sprites or any node),
// animations by name with movement events, the per-update transform callback of custom displays.
// Leaves out: skinned meshes, inverse kinematics, tweened colours and the binary export format.
#pragma once
