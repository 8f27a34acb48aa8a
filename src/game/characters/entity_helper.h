#pragma once
// Short-lived pooled effects in the world: taken from the pool named like the effect, hung under
// the shared "EffectRoot", and handed back by the component that times them.
#include <functional>
#include <string>

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {

class SimpleEffect;
class AutoFollowEffect;


class EntityHelper {
 public:
  using PlaceEffect = std::function<void(engine::GameObject*)>;

  static constexpr const char* DisapperEffect = "Disappear";
  static constexpr const char* RoleLevelUpEffect = "LevelUp_Characters";
  static constexpr const char* RoleUnlockEffect = "Characters_Unlock";
  static constexpr const char* BuildLevelUpEffect = "Building_LevelUp";
  static constexpr const char* CookingEffect = "CookingEffect";
  static constexpr const char* CookingEffect_Large = "CookingEffect_Large";
  static constexpr const char* CookingEffect_Large2 = "CookingEffect_Large2";
  static constexpr const char* EatingEffect = "EatingEffect";
  static constexpr const char* DancingEffect = "Dancing_Effect";
  static constexpr const char* SpeedUp = "SpeedUp";

  // Made when missing (also after the scene that held it has gone).
  static engine::GameObject* GetEffectRoot();
  // Null, and no callback, when the pool gives no object. The callback places the effect.
  static SimpleEffect* ShowSimpleEffect(const std::string& effectName, float duration, const PlaceEffect& callBack);
  static AutoFollowEffect* ShowAutoFollowEffect(const std::string& effectName, float duration,
                                                engine::Transform* target, const PlaceEffect& callBack);
  // Fills "Sprite1" / "Sprite3" of a level-up effect from attr ("a|b") and plays its state.
  // `roleLevelUp`: a character's level-up, else a building's.
  static void ReloadEffectAttr(engine::GameObject* effect, const std::string& attr, bool roleLevelUp);
  // Where the art-text sprites come from: unset, the player's language and the image loader.
  static std::function<std::string()>& languageArtPrefix();
  static std::function<void(engine::GameObject* spriteObject, const std::string& path)>& loadSprite();
};

}  // namespace game
