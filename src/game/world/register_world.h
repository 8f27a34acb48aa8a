#pragma once

namespace game {

// Registers the world's scene components (queues, zones, pads) for content files. Safe to call twice.
void RegisterWorldComponents();

}  // namespace game
