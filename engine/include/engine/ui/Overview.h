// The ui module: widgets and the layout documents (engine/docs/layout.md) that the game names "*.csb".
//
//   Node* root = CSLoader::createNode("studio/home.csb");
//   ActionTimeline* timeline = CSLoader::createTimeline("studio/home.csb");
//
// Offers: Widget, Button, CheckBox, ImageView, Text, LoadingBar, Layout, ScrollView with touch events; the
// loader with the layout pass (percent positions and sizes, margins), timelines of named animations, audio
// components on nodes.
// Leaves out: text input, rich text, list and page views, and the binary layout format.
#pragma once
