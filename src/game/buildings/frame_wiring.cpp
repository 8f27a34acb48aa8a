/*
 * Connects the hooks of the building code to the running game: data tables, sound, pools, events,
 * timers and the player profile. WireBuildingFrameServices fills only hooks that are still empty,
 * so one set earlier wins and a second call changes nothing already wired. The hooks look their
 * services up when called, so a service may come or go after the wiring; the table service is the
 * exception, held as a pointer. ResetBuildingServices empties both worlds again.
 */
#include "game/buildings/frame_wiring.h"

#include "engine/engine.h"
#include "engine/log.h"
#include "framework/data_table/data_table_service.h"
#include "framework/event/event_component.h"
#include "game/buildings/building_world.h"
#include "game/buildings/farm_world.h"
#include "framework/sound/sound_service.h"
#include "game/data/item_rows.h"
#include "game/data/text_rows.h"
#include "game/frame/asset_utility.h"
#include "game/frame/constant_component.h"
#include "game/frame/event_extension.h"
#include "game/frame/game.h"
#include "game/frame/game_entry.h"
#include "game/frame/procedures.h"
#include "game/frame/simple_pool.h"
#include "game/frame/timer_manager.h"
#include "game/progress/building_module.h"
#include "game/progress/global.h"

namespace game {

namespace {
// F is deduced from both arguments, so the value must have exactly the hook's type. That is why
// each lambda is wrapped in std::function, and why its parameters and return type must match the
// hook's signature.
template <class F>
void SetIfEmpty(F& hook, F value) {
  if (!hook) hook = std::move(value);
}

// A std::function cannot be compared, so a subscription is found again by its owner and event id.
// The same pair has to be used for subscribing and unsubscribing.
fw::HandlerKey KeyOf(const void* owner, int eventId) {
  return fw::HandlerKey::Tagged(owner, static_cast<unsigned>(eventId));
}
}  // namespace

void WireBuildingFrameServices(const fw::DataTableService* tables) {
  auto& w = BuildingWorld::Current();
  // The pointer is kept in the hook, so the table service must outlive it. With no table service
  // this hook and playSound stay empty.
  if (tables) SetIfEmpty(w.itemTable, std::function([tables] { return tables->GetDataTable<TBItemBase>(); }));
  SetIfEmpty(w.sceneId, std::function([] {
    Game* game = CurrentGame();
    return game ? game->SceneId() : 0;
  }));
  if (tables) SetIfEmpty(w.playSound, std::function([tables](int audioId, const std::string& group) {
    const auto* audio = tables->GetDataTable<TBAudio>();
    const TBAudio* row = audio ? audio->GetRow(audioId) : nullptr;
    fw::SoundService* sound = GameEntry::Sound();
    if (!row || !sound) {
      LOG_ERROR("buildings: sound {} cannot play (no Audio row or sound service)", audioId);
      // Stands in for the serial number when nothing plays.
      return -1;
    }
    return sound->PlaySound(AssetUtility::GetSoundAsset(row->AudioName), group);
  }));
  SetIfEmpty(w.stopSound, std::function([](int serialId) {
    if (fw::SoundService* sound = GameEntry::Sound()) sound->StopSound(serialId);
  }));
  SetIfEmpty(w.constText, std::function([](int id, std::string& text) {
    text = Game::GetConstValue(id);
    // An empty text is reported as no value.
    return !text.empty();
  }));
  SetIfEmpty(w.spawn, std::function([](const std::string& pool, bool active) -> engine::GameObject* {
    SPool* p = SimplePool::Instance().GetPool(pool);
    if (!p) {
      LOG_ERROR("buildings: no pool named '{}'", pool);
      return nullptr;
    }
    return p->Spawn(active);
  }));
  SetIfEmpty(w.recycle, std::function([](const std::string& pool, engine::GameObject* go) {
    if (SPool* p = SimplePool::Instance().GetPool(pool)) {
      p->Recycle(go);
      return;
    }
    LOG_ERROR("buildings: no pool named '{}' to take back '{}'; destroyed", pool, go ? go->name() : "");
    // With no pool to take it, the object would stay in the scene, so it is destroyed.
    engine::Destroy(go);
  }));
  SetIfEmpty(w.fire, std::function([](int id, std::any param, const void* sender) {
    const auto type = static_cast<CustomEventType>(id);
    // Events without a payload, such as the pier's guide events, take their own path; a payload
    // such as the bool of kEventFishPlay is wrapped in EventParams below.
    if (!param.has_value()) {
      EventExtension::FireWithoutData(GameEntry::Event(), type, sender);
      return;
    }
    fw::EventComponent* events = GameEntry::Event();
    if (!events) {
      LogNotBuilt("event service");
      return;
    }
    events->Fire(sender, GameEventBase::Create(type, EventParams{std::move(param)}));
  }));
  SetIfEmpty(w.subscribe, std::function([](int id, const void* owner, std::function<void()> handler) {
    fw::EventComponent* events = GameEntry::Event();
    if (!events) {
      LogNotBuilt("event service");
      return;
    }
    fw::EventHandler h;
    h.key = KeyOf(owner, id);
    // Building handlers take no arguments, so the sender and the event data are dropped here.
    h.callback = [handler = std::move(handler)](const void*, const fw::GameEventArgs&) { handler(); };
    events->Subscribe(id, std::move(h));
  }));
  SetIfEmpty(w.unsubscribe, std::function([](int id, const void* owner) {
    fw::EventComponent* events = GameEntry::Event();
    // Checked first, so an owner that never subscribed, or has already unsubscribed, can call this
    // without effect. A missing event service is passed over silently, unlike in subscribe.
    if (events && events->Check(id, KeyOf(owner, id))) events->Unsubscribe(id, KeyOf(owner, id));
  }));
  SetIfEmpty(w.addTimer, std::function([](double delay, std::function<void()> fn) {
    TimerManager::Instance().AddTimer(0, 1, delay, std::move(fn));
  }));
  SetIfEmpty(w.buildingLevel, std::function([](int id) { return BuildingModule::Instance().GetBuildingLv(id); }));
  SetIfEmpty(w.buildBaseData, std::function([](int id, int lv) { return BuildingModule::Instance().GetBuildBaseData(id, lv); }));
  SetIfEmpty(w.getString, std::function([](const std::string& key, std::string& value) {
    value = Global::Instance().GetStringCache(key, "");
    // The answer is true on every call, so a caller such as DeserilizeItem has to look at the text
    // itself.
    return true;
  }));
  SetIfEmpty(w.setString, std::function([](const std::string& key, const std::string& value) {
    Global::Instance().SetStringCache(key, value);
  }));
  SetIfEmpty(w.guideStep, std::function([] { return Global::Instance().GuideStape(); }));
  SetIfEmpty(w.needShowCoconutChicken, std::function([] { return Global::Instance().NeedShowCoconutChicken(); }));
  SetIfEmpty(w.clearNeedShowCoconutChicken, std::function([] { Global::Instance().SetNeedShowCoconutChicken(false); }));
  SetIfEmpty(w.delaySleep, std::function([] {
    ConstantComponent* c = GameEntry::Constant();
    // The fallback equals the pier's own kDefaultDelaySleep, so a missing constants component acts
    // like an unwired hook.
    return c ? c->constantData.DelaySleep : 2.0f;
  }));
  SetIfEmpty(w.buildLvUpEffectDuration, std::function([] {
    ConstantComponent* c = GameEntry::Constant();
    return c ? c->constantData.BuildLvUpEffectDuration : 2.0f;
  }));
  WireProducerServices();
}

void ResetBuildingServices() {
  // Replacing the whole world also drops the hooks that hold a table service pointer. This must
  // happen before wiring to another table service, since filled hooks are not overwritten.
  BuildingWorld::Current() = BuildingWorld{};
  ProducerWorld::Current() = ProducerWorld{};
}

}  // namespace game
