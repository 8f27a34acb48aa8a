#pragma once

namespace engine {

// Registers the widget types (RectTransform, Canvas, Image, Button, ...) with their fields.
// Safe to call twice.
void RegisterUiComponents();

}  // namespace engine
