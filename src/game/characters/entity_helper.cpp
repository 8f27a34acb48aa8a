/*
 * Shows pooled effects under one shared root and fills in the art of level-up effects. Both Show
 * methods spawn the object, give it a new timing component, set that up and run the caller's
 * callback last, so the callback has the final say on placement. The root and the two loading
 * hooks are held in context slots and handed out by reference, which is how callers replace the
 * hooks.
 */
#include "game/characters/entity_helper.h"

#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/render/animator.h"
#include "engine/transform.h"
#include "game/characters/timed_effect.h"
#include "game/frame/language_tool.h"
#include "game/frame/load_image_tool.h"
#include "game/frame/game_context.h"
#include "game/frame/simple_pool.h"
#include "game/frame/tool.h"
#include "game/frame/transform_utility.h"

namespace game {

std::function<std::string()>& EntityHelper::languageArtPrefix() {
  return ContextValue<struct LanguageArtPrefixTag, std::function<std::string()>>();
}
std::function<void(engine::GameObject*, const std::string&)>& EntityHelper::loadSprite() {
  return ContextValue<struct LoadSpriteTag, std::function<void(engine::GameObject*, const std::string&)>>();
}

namespace {
struct EffectRootTag;
// Held as a handle, so a destroyed root reads as empty and GetEffectRoot makes another.
engine::Handle<engine::GameObject>& EffectRootSlot() {
  return ContextValue<EffectRootTag, engine::Handle<engine::GameObject>>();
}

engine::GameObject* SpawnEffect(const std::string& name) {
  SPool* pool = SimplePool::Instance().GetPool(name);
  if (!pool) {
    LOG_ERROR("no effect pool named '{}'", name);
    return nullptr;
  }
  engine::GameObject* go = pool->Spawn(true);
  if (!go) return nullptr;
  go->transform().SetParent(&EntityHelper::GetEffectRoot()->transform(), false);
  // A reused object may still carry the rotation and scale of its last showing. Position is not
  // reset here; that is left to the callback or the follow target.
  go->transform().SetLocalRotation(engine::Quat::Identity());
  go->transform().SetLocalScale({1, 1, 1});
  return go;
}

template <class T>
T* FreshComponent(engine::GameObject* go) {
  // A component left from an earlier showing would keep its old timer and particle list.
  if (T* old = go->GetComponent<T>()) go->RemoveComponent(old);
  return go->AddComponent<T>();
}
}  // namespace

engine::GameObject* EntityHelper::GetEffectRoot() {
  auto& root = EffectRootSlot();
  if (!root) root = engine::GameObject::Create("EffectRoot");
  return root.Get();
}

SimpleEffect* EntityHelper::ShowSimpleEffect(const std::string& effectName, float duration,
                                             const PlaceEffect& callBack) {
  engine::GameObject* go = SpawnEffect(effectName);
  if (!go) return nullptr;
  auto* fx = FreshComponent<SimpleEffect>(go);
  fx->Name = effectName;
  fx->SetDruation(duration);
  // The only step that places a simple effect; without a callback it stays where the pool object
  // was.
  if (callBack) callBack(go);
  return fx;
}

AutoFollowEffect* EntityHelper::ShowAutoFollowEffect(const std::string& effectName, float duration,
                                                     engine::Transform* target, const PlaceEffect& callBack) {
  engine::GameObject* go = SpawnEffect(effectName);
  if (!go) return nullptr;
  // Puts the effect on its target at once, before the component's first update; with no target the
  // position is left alone.
  if (target) go->transform().SetPosition(target->position());
  auto* fx = FreshComponent<AutoFollowEffect>(go);
  fx->Target = target;
  fx->SetDruation(duration);
  fx->resident = false;
  fx->Name = effectName;
  if (callBack) callBack(go);
  return fx;
}

// The number of parts in attr, at most 2, picks the animation state. For a character, "a|b" loads
// both sprites and plays "LevelUp_Characters2", "a" loads Sprite1 and plays "LevelUp_Characters1",
// and an empty attr leaves the sprites as they were and plays "LevelUp_Characters0".
void EntityHelper::ReloadEffectAttr(engine::GameObject* effect, const std::string& attr, bool roleLevelUp) {
  if (!effect) return;
  engine::Transform* sprite1 = TransformUtility::FindChild(&effect->transform(), "Sprite1");
  engine::Transform* sprite3 = TransformUtility::FindChild(&effect->transform(), "Sprite3");
  // The first call fetches the hook, the second runs it.
  std::string prefix = languageArtPrefix() ? languageArtPrefix()() : LanguageTool::GetLanguageDic();
  int n = 0;
  if (!attr.empty()) {
    std::vector<std::string_view> parts = Tool::Split(attr, '|');
    auto load = [&](engine::Transform* sprite, std::string_view part) {
      if (!sprite) return;
      if (loadSprite()) loadSprite()(&sprite->gameObject(), prefix + std::string(part));
      else LoadImageTool::LoadSprite(&sprite->gameObject(), prefix + std::string(part));
    };
    load(sprite1, parts[0]);
    // Counts parts of the text, not sprites found, so a missing child does not change the state
    // played.
    n = 1;
    if (parts.size() >= 2) {
      load(sprite3, parts[1]);
      n = 2;
    }
  }
  if (auto* anim = effect->GetComponentInChildren<engine::Animator>(true))
    anim->Play((roleLevelUp ? "LevelUp_Characters" : "Building_LevelUp") + std::to_string(n), 0, 0.0f);
}

}  // namespace game
