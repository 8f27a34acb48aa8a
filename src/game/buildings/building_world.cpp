/*
 * Wraps the service hooks of the current BuildingWorld, so that buildings can call them without
 * testing each one. Every wrapper looks up the world afresh, reports an unset hook and returns a
 * harmless result such as null, -1 or the caller's default. Flights are the exception: without
 * their hook the landing is carried out at once.
 */
#include "game/buildings/building_world.h"

#include <charconv>
#include <memory>
#include <set>

#include "engine/log.h"
#include "engine/transform.h"
#include "framework/data_table/data_table.h"
#include "game/data/item_rows.h"
#include "game/frame/game_context.h"

namespace game {

BuildingWorld& BuildingWorld::Current() {
  return GameContext::Current<BuildingWorld>();
}

// The text itself is the key, so Spawn and Recycle, which both report "object pools", share a
// single log line.
void LogNotBuilt(const std::string& what) {
  if (GameContext::Current<ToldOnce<struct BuildingsNotBuilt>>().First(what)) LOG_ERROR("buildings: {} not built", what);
}

namespace bworld {

const TBItemBase* ItemRow(int itemId) {
  auto& w = BuildingWorld::Current();
  if (!w.itemTable) {
    LogNotBuilt("item table");
    return nullptr;
  }
  const auto* table = w.itemTable();
  // Null can mean an unset hook, a table that isn't there or an unknown id; callers treat them
  // alike.
  return table ? table->GetRow(itemId) : nullptr;
}

engine::GameObject* Spawn(const std::string& pool, bool active) {
  auto& w = BuildingWorld::Current();
  if (!w.spawn) {
    LogNotBuilt("object pools");
    return nullptr;
  }
  engine::GameObject* go = w.spawn(pool, active);
  if (!go) LOG_ERROR("buildings: pool '{}' gave no object", pool);
  return go;
}

void Recycle(const std::string& pool, engine::GameObject* go) {
  if (!go) return;
  auto& w = BuildingWorld::Current();
  if (!w.recycle) {
    LogNotBuilt("object pools");
    return;
  }
  w.recycle(pool, go);
}

int PlaySound(int audioId, const std::string& group) {
  auto& w = BuildingWorld::Current();
  if (!w.playSound) {
    LogNotBuilt("sounds");
    return -1;
  }
  return w.playSound(audioId, group);
}

void StopSound(int serialId) {
  auto& w = BuildingWorld::Current();
  if (!w.stopSound) {
    LogNotBuilt("sounds");
    return;
  }
  w.stopSound(serialId);
}

void Fire(int eventId, std::any param, const void* sender) {
  auto& w = BuildingWorld::Current();
  if (!w.fire) {
    LogNotBuilt("events");
    return;
  }
  w.fire(eventId, std::move(param), sender);
}

int Fly(BuildingFlight flight) {
  auto& w = BuildingWorld::Current();
  // The flight is moved away only on this returning path, so the fallback below still has its
  // fields.
  if (w.fly) return w.fly(std::move(flight));
  LogNotBuilt("item flights");
  if (flight.trans) {
    // The end transform wins over endPos, and height is added only to it: an end at y 1 with
    // height 0.5 places the model at y 1.5.
    engine::Vec3 end = flight.end ? flight.end->position() + engine::Vec3{0, flight.height, 0} : flight.endPos;
    flight.trans->SetPosition(end);
  }
  // Runs even without a flight, because the caller may finish its transfer in this callback; here
  // it runs before Fly returns, so the caller has no flight id yet.
  if (flight.onLand) flight.onLand();
  return -1;
}

void CancelFly(int flightId) {
  // Negative ids mean no flight, as Fly returns in its fallback, so they can be passed here
  // freely.
  if (flightId < 0) return;
  auto& w = BuildingWorld::Current();
  if (!w.cancelFly) {
    LogNotBuilt("item flights");
    return;
  }
  w.cancelFly(flightId);
}

static bool ConstTextOf(int constId, std::string& text) {
  auto& w = BuildingWorld::Current();
  if (!w.constText) {
    LogNotBuilt("design constants");
    return false;
  }
  return w.constText(constId, text);
}

// An unset hook or unknown constant gives def without a parse error. The text "12" gives 12;
// "abc", an empty text or a number too large for int is logged and gives def.
int ConstInt(int constId, int def) {
  std::string text;
  if (!ConstTextOf(constId, text)) return def;
  int v = 0;
  auto r = std::from_chars(text.data(), text.data() + text.size(), v);
  if (r.ec != std::errc()) {
    LOG_ERROR("buildings: design constant {} '{}' is not a whole number", constId, text);
    return def;
  }
  return v;
}

float ConstFloat(int constId, float def) {
  std::string text;
  if (!ConstTextOf(constId, text)) return def;
  float v = 0;
  // from_chars ignores the locale, so "0.5" reads the same on every device.
  auto r = std::from_chars(text.data(), text.data() + text.size(), v);
  if (r.ec != std::errc()) {
    LOG_ERROR("buildings: design constant {} '{}' is not a number", constId, text);
    return def;
  }
  return v;
}

}  // namespace bworld
}  // namespace game
