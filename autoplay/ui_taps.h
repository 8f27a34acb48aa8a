#pragma once
// Where the bot finds the widgets it taps: by form and path, shown, and the topmost thing under
// their centre (what a finger would hit). The taps themselves go through the one Tapper.
#include <optional>
#include <string>

#include "engine/math.h"
#include "engine/ui/rect_transform.h"

namespace engine {
class GameObject;
}

namespace autoplay {

// The widget at `path` (from the form's root) of the open form `formName`; null when the form is
// closed or the widget is missing or hidden.
engine::GameObject* FormWidget(const std::string& formName, const std::string& path);
// Whether the form is open.
bool FormOpen(const std::string& formName);
// The centre of `widget` on the screen, when it is shown and nothing else lies on top of it there.
std::optional<engine::Vec2> TapPoint(engine::GameObject& widget);
// The widget's rectangle on the screen (pixels), as drawn now; none while it is hidden.
std::optional<engine::Rect> WidgetBox(engine::GameObject& widget);

}  // namespace autoplay
