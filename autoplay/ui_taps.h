#pragma once
// Taps on screen widgets the way a finger would: a press and a release at the widget's centre,
// through the engine's input, so the event system decides what was hit.
#include <string>

namespace engine {
class GameObject;
}

namespace autoplay {

// The widget at `path` (from the form's root) of the open form `formName`; null when the form is
// closed or the widget is missing or hidden.
engine::GameObject* FormWidget(const std::string& formName, const std::string& path);
// Whether the form is open.
bool FormOpen(const std::string& formName);
// Presses and releases at the centre of `formName`'s widget `path`; false when it is not shown or
// something else lies on top of it there.
bool TapWidget(const std::string& formName, const std::string& path);

}  // namespace autoplay
