// The scene module: the node tree the director visits every frame.
//
//   Scene* scene = Scene::create();
//   scene->addChild(Sprite::create("content/bg.png"));
//   Director::getInstance()->replaceScene(TransitionFade::create(0.5f, scene, Color3B::WHITE));
//
// Offers: Node (children, transforms, visibility, colour and opacity, enter and exit handlers, clean-up),
// Scene, Layer, LayerColor, Sprite, SpriteFrame, ClippingNode, components, the Director (scene stack, the
// frame's step, the visible size) and the fade transition.
// Leaves out: 3D nodes, cameras, physics bodies and transitions other than the fade.
#pragma once
