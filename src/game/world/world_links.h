#pragma once
// Hooks into parts of the game built elsewhere (characters, pools, widgets, language). Each one
// is a narrow function; until its part is wired in, it logs "not built" once and does nothing.
#include <functional>
#include <string>

namespace engine {
class GameObject;
}

namespace game {

class Role;
class Player;

struct WorldLinks {
  // The character behind a touched object (its model's LinkRole), or null.
  std::function<Role*(const engine::GameObject&)> roleOf;
  std::function<bool(const Role&)> isPlayer;
  // A thief not yet caught; null for any other character.
  std::function<bool(const Role&)> isUncaughtThief;
  std::function<void(Player&, Role& thief)> catchThief;

  // Pooled scene objects by pool name.
  std::function<engine::GameObject*(const std::string& pool, bool active)> spawn;
  std::function<void(const std::string& pool, engine::GameObject*)> recycle;

  // Widgets on world canvases.
  std::function<void(engine::GameObject&, float alpha)> setAlpha;
  std::function<void(engine::GameObject&, float fill)> setFill;
  std::function<void(engine::GameObject&, const std::string& spritePath)> setSprite;
  std::function<void(engine::GameObject&, const std::string& text)> setText;
  // Text of a Words id in the current language.
  std::function<std::string(int wordsId)> getLang;

  // The hooks in use; tests and the parts that land later set their own.
  static WorldLinks& Current();
  // Every hook back to its "not built" default.
  static void Reset();
};

}  // namespace game
