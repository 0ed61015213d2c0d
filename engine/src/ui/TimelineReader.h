// Reads a layout document's "timeline" object (engine/docs/layout.md). Throws JsonFault on the first
// fault.
#pragma once

#include "engine/ui/TimelineData.h"

#include "../base/JsonReader.h"

#include <memory>

namespace engine {
namespace ui {

// A null object (no timeline in the document) gives an empty timeline.
std::shared_ptr<TimelineData> readTimeline(const Json* timeline);

} // namespace ui
} // namespace engine
