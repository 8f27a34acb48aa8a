/*
 * Builds the JSON objects for analytics, one function for each event. The ordinary events pass a
 * list of name and text pairs to one helper, which copies them in order and then adds the event's
 * name. The advert events share a second builder, and the failure event extends its result.
 * Numbers go through two text helpers first, so the objects hold only strings. Nothing is sent or
 * stored here; the caller receives the finished object.
 */
#include "game/bridge/analytics_events.h"

#include <charconv>
#include <initializer_list>
#include <utility>

namespace game::analytics {

namespace {

using Member = std::pair<const char*, std::string>;

// Writes the members in the order of the braces and adds "eventId" after them, so the order in
// each caller's list is the order in the event. A member that was itself named "eventId" would be
// overwritten by the last assignment.
Event Ordinary(const char* eventId, std::initializer_list<Member> members) {
  Event event = Event::object();
  for (const auto& [name, value] : members) event[name] = value;
  event["eventId"] = eventId;
  return event;
}

}  // namespace

std::string IntText(int value) { return std::to_string(value); }

// Uses to_chars because its output ignores the locale: the decimal sign is a point everywhere, and
// 2.50f gives "2.5".
std::string FloatText(float value) {
  char buffer[32];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  // Keeps the member present with a numeric text if the conversion fails; 32 characters are enough
  // for the shortest form of any float.
  if (ec != std::errc()) return "0";
  // to_chars writes no terminating zero, so the string must be cut at the returned end.
  return std::string(buffer, end);
}

// The event's name differs from the function's: step 10006 gives step "10006" and then eventId
// "PelmoraStep".
Event GameStep(int step) { return Ordinary("PelmoraStep", {{"step", IntText(step)}}); }

Event EnterGameScene(int totalGold, int sceneId) {
  return Ordinary("EnterGameScene",
                  {{"totalGold", IntText(totalGold)}, {"sceneId", IntText(sceneId)}});
}

// Here sceneId comes before totalGold, while most of the other builders take totalGold first. All
// five parameters are int, so swapped arguments compile without complaint and end up under the
// wrong names.
Event CashChanged(int sceneId, int totalGold, int num, int reason, int debug) {
  return Ordinary("CashChanged", {{"sceneId", IntText(sceneId)},
                                  {"totalGold", IntText(totalGold)},
                                  {"num", IntText(num)},
                                  {"reason", IntText(reason)},
                                  {"debug", IntText(debug)}});
}

// The order is sceneId, level, cost; BuildingLevelUp below takes level before sceneId instead, so
// a call can't be copied from one to the other unchanged.
Event StaffLevelUp(int totalGold, int npcId, int sceneId, int level, int cost, float duration) {
  return Ordinary("StaffLevelUp", {{"totalGold", IntText(totalGold)},
                                   {"npcId", IntText(npcId)},
                                   {"sceneId", IntText(sceneId)},
                                   {"level", IntText(level)},
                                   {"cost", IntText(cost)},
                                   {"duration", FloatText(duration)}});
}

Event NewbieGuide(int step, int totalGold, int sceneId, float duration) {
  return Ordinary("NewbieGuide", {{"step", IntText(step)},
                                  {"totalGold", IntText(totalGold)},
                                  {"sceneId", IntText(sceneId)},
                                  {"duration", FloatText(duration)}});
}

Event UnlockStaff(int totalGold, int npcId, int sceneId, float duration) {
  return Ordinary("UnlockStaff", {{"totalGold", IntText(totalGold)},
                                  {"npcId", IntText(npcId)},
                                  {"sceneId", IntText(sceneId)},
                                  {"duration", FloatText(duration)}});
}

Event UnlockBuilding(int totalGold, int buildingId, int sceneId, float duration) {
  return Ordinary("UnlockBuilding", {{"totalGold", IntText(totalGold)},
                                     {"buildingId", IntText(buildingId)},
                                     {"sceneId", IntText(sceneId)},
                                     {"duration", FloatText(duration)}});
}

Event BuildingLevelUp(int totalGold, int buildingId, int level, int sceneId, float duration) {
  return Ordinary("BuildingLevelUp", {{"totalGold", IntText(totalGold)},
                                      {"buildingId", IntText(buildingId)},
                                      {"level", IntText(level)},
                                      {"sceneId", IntText(sceneId)},
                                      {"duration", FloatText(duration)}});
}

Event BuySkin(int totalGold, int sceneId, int skinId, int way) {
  return Ordinary("BuySkin", {{"totalGold", IntText(totalGold)},
                              {"sceneId", IntText(sceneId)},
                              {"skinId", IntText(skinId)},
                              {"way", IntText(way)}});
}

Event UnlockProgress(int totalGold, int sceneId, int unlockId, float duration) {
  return Ordinary("UnlockProgress", {{"totalGold", IntText(totalGold)},
                                     {"sceneId", IntText(sceneId)},
                                     {"unlockId", IntText(unlockId)},
                                     {"duration", FloatText(duration)}});
}

Event CashTake(int totalGold, int sceneId, int curTakeGold) {
  return Ordinary("CashTake", {{"totalGold", IntText(totalGold)},
                               {"sceneId", IntText(sceneId)},
                               {"curTakeGold", IntText(curTakeGold)}});
}

// gameTime is a whole number here and goes through IntText, unlike the float durations of the
// progress events.
Event BuyMeat(int totalGold, int sceneId, int toolID, int cost, int gameTime) {
  return Ordinary("BuyMeat", {{"totalGold", IntText(totalGold)},
                              {"sceneId", IntText(sceneId)},
                              {"toolID", IntText(toolID)},
                              {"cost", IntText(cost)},
                              {"gameTime", IntText(gameTime)}});
}

// A score of 4.5 is written as "4.5" and a score of 4 as "4", without a trailing ".0".
Event OpenComment(int totalGold, int sceneId, int goods, float score) {
  return Ordinary("OpenComment", {{"totalGold", IntText(totalGold)},
                                  {"sceneId", IntText(sceneId)},
                                  {"goods", IntText(goods)},
                                  {"score", FloatText(score)}});
}

Event UnlockArchives(int totalGold, int sceneId, int archivesId, int gameTime) {
  return Ordinary("UnlockArchives", {{"totalGold", IntText(totalGold)},
                                     {"sceneId", IntText(sceneId)},
                                     {"archivesId", IntText(archivesId)},
                                     {"gameTime", IntText(gameTime)}});
}

// The placement goes out as its number, not its name: GetBigFish gives adPoint "10002". The
// assignments stand in the order the members must have, with eventId in second place, so they
// can't be rearranged freely.
Event Advert(const char* eventId, ADType type, const std::string& levelId) {
  Event event = Event::object();
  event["adPoint"] = IntText(ToInt(type));
  event["eventId"] = eventId;
  event["LevelID"] = levelId;
  return event;
}

// Starts from the common advert event, so its first three members match the other advert events,
// and appends the error code and message unchanged.
Event AdFail(ADType type, const std::string& levelId, const std::string& errCode,
             const std::string& errMsg) {
  Event event = Advert(kAdFail, type, levelId);
  event["errCode"] = errCode;
  event["errMsg"] = errMsg;
  return event;
}

}  // namespace game::analytics
