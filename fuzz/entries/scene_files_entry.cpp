/*
 * Parses the input as JSON, then builds it as a template or as scene roots by the first byte's
 * parity. Text that does not parse ends the run early.
 */
#include <string>

#include "engine/game_object.h"
#include "engine/json/json.h"
#include "engine/scene_file.h"
#include "fuzz/fuzz_entries.h"

namespace game::fuzz {

// Includes resolve from the content's template folder, as a shipped file's would.
void FuzzSceneFiles(const std::uint8_t* data, std::size_t size) {
  // The selector byte is read below, so empty input must leave first.
  if (size == 0) return;
  const std::string_view text = TextAfterSelector(data, size);
  std::optional<engine::json::Json> file = engine::json::Parse(text, "fuzz");
  if (!file) return;
  const std::string fileName = std::string(LADLE_SOURCE_DIR) + "/content/Assets/GameAssets/Prefabs/fuzz.json";
  std::string error;
  // An even byte builds a template, which is saved again if it built.
  if (data[0] % 2 == 0) {
    if (auto root = engine::SceneLoader::BuildTemplate(*file, fileName, error))
      engine::SceneLoader::SaveTemplate(*root);
  } else {
    engine::SceneLoader::BuildSceneRoots(*file, fileName, error);
  }
}

}  // namespace game::fuzz
