#pragma once
// Fixed texts of a form's template: a Text object named "Words_<id>" shows that Words row in the
// current language.
namespace engine {
class Transform;
}

namespace game {

void ShowFormWords(engine::Transform& root);

}  // namespace game
