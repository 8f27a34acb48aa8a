/*
 * Connects the scene's hooks for sound, guide steps, moods and character effects to the modules
 * that do the work. Each hook is a small lambda that fetches its module when called, so linking
 * does not itself start any of them.
 */
#include "game/world/scene_manager_links.h"

#include "engine/game_object.h"
#include "engine/transform.h"
#include "game/characters/entity_helper.h"
#include "game/frame/constant_component.h"
#include "game/frame/game_entry.h"
#include "game/frame/sound_volume_module.h"
#include "game/progress/global.h"
#include "game/progress/guide_manager.h"
#include "game/progress/emotion_module.h"
#include "game/world/scene_links.h"

namespace game {

// Writes into the current table, so it must run before the scene uses these hooks and again after
// SceneLinks::Reset(). It also sets emotionSave, which has no default.
void LinkSceneManagers() {
  SceneLinks& s = SceneLinks::Current();
  s.soundInit = [](int sceneId) { SoundVolumeModule::Instance().Init(sceneId); };
  // The cut scene's sounds play at the player's stored effects volume.
  s.effectsVolume = [] { return SoundVolumeModule::Instance().GetData().SoundVolume; };
  s.investigationGuideStep = [] { return Global::Instance().InvestigationGuideStep(); };
  // The hook carries a plain int to keep GuideStep out of the links header; the cast does not
  // check the range, so the caller must pass a valid step.
  s.sendGuideStep = [](int step) { GuideManager::Instance().SendGuideStepEvent(static_cast<GuideStep>(step)); };
  s.emotionInit = [] { EmotionModule::Instance().Init(); };
  s.emotionUpdate = [](float elapse, float real) { EmotionModule::Instance().Update(elapse, real); };
  s.emotionShut = [] { EmotionModule::Instance().Shut(); };
  s.emotionSave = [] { EmotionModule::Instance().SerilizeItem(); };
  s.showFollowEffect = [](const std::string& effect, engine::Transform* target, float seconds) {
    if (!target) return;
    // The callback may run after the target is gone, so it holds a handle and tests it instead of
    // keeping the raw pointer.
    engine::Handle<engine::Transform> at(target);
    EntityHelper::ShowAutoFollowEffect(effect, seconds, target, [at](engine::GameObject* go) {
      if (go && at) go->transform().SetPosition(at->position());
    });
  };
  s.roleLvUpEffectDuration = [] {
    // Without the constants component the effect lasts 2 seconds.
    ConstantComponent* c = GameEntry::Constant();
    return c ? c->constantData.RoleLvUpEffectDuration : 2.0f;
  };
}

}  // namespace game
