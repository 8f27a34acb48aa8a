/*
 * Walks a form's object tree depth first and fills in the texts whose object names carry a row id.
 * A badly named object is logged and the walk goes on into its children.
 */
#include "game/activities/form_words.h"

#include <string>
#include <string_view>

#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/text/number_parse.h"
#include "engine/transform.h"
#include "engine/ui/graphic.h"
#include "game/frame/language_tool.h"

namespace game {

namespace {
constexpr std::string_view kPrefix = "Words_";
}

void ShowFormWords(engine::Transform& root) {
  const std::string& name = root.gameObject().name();
  // Searching from position 0 only makes this a prefix test; "Words_65" leaves "65" to parse.
  if (name.rfind(kPrefix, 0) == 0) {
    auto* text = root.gameObject().GetComponent<engine::Text>();
    std::optional<int> id = engine::ParseInt(std::string_view(name).substr(kPrefix.size()));
    if (text && id) text->text = LanguageTool::GetLang(*id);
    else LOG_ERROR("'{}' names no Words row on a text", name);
  }
  for (int i = 0; i < root.childCount(); ++i)
    if (engine::Transform* child = root.GetChild(i)) ShowFormWords(*child);
}

}  // namespace game
