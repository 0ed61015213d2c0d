// Reads a layout document's "timeline" object (engine/docs/layout.md). Throws DocumentFault on the first
// fault.
#pragma once

#include "engine/ui/TimelineData.h"

#include <nlohmann/json.hpp>

#include <memory>

namespace engine {
namespace ui {

// A null object (no timeline in the document) gives an empty timeline.
std::shared_ptr<TimelineData> readTimeline(const nlohmann::json* timeline);

} // namespace ui
} // namespace engine
