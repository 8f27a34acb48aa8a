#pragma once
// Analytics events: flat JSON objects whose members are all text, in a fixed order, with
// "eventId" naming the event (last for the ordinary events, second for the advert events).
#include <string>

#include "engine/json/json.h"
#include "game/bridge/ad_type.h"

namespace game::analytics {

using Event = engine::json::Json;

// Integers as decimal text; floats in their shortest general form ("12.5", "3", "0.1").
std::string IntText(int value);
std::string FloatText(float value);

inline constexpr const char* kAdRequest = "AdRequest";
inline constexpr const char* kAdShow = "AdShow";
inline constexpr const char* kAdClick = "AdClick";
inline constexpr const char* kAdSuccess = "AdSuccess";
inline constexpr const char* kAdFail = "AdFail";

Event GameStep(int step);
Event EnterGameScene(int totalGold, int sceneId);
Event CashChanged(int sceneId, int totalGold, int num, int reason, int debug);
Event StaffLevelUp(int totalGold, int npcId, int sceneId, int level, int cost, float duration);
Event NewbieGuide(int step, int totalGold, int sceneId, float duration);
Event UnlockStaff(int totalGold, int npcId, int sceneId, float duration);
Event UnlockBuilding(int totalGold, int buildingId, int sceneId, float duration);
Event BuildingLevelUp(int totalGold, int buildingId, int level, int sceneId, float duration);
Event BuySkin(int totalGold, int sceneId, int skinId, int way);
Event UnlockProgress(int totalGold, int sceneId, int unlockId, float duration);
Event CashTake(int totalGold, int sceneId, int curTakeGold);
Event BuyMeat(int totalGold, int sceneId, int toolID, int cost, int gameTime);
Event OpenComment(int totalGold, int sceneId, int goods, float score);
Event UnlockArchives(int totalGold, int sceneId, int archivesId, int gameTime);

// "AdRequest", "AdShow", "AdClick" or "AdSuccess" for a placement and the request's scene id.
Event Advert(const char* eventId, ADType type, const std::string& levelId);
Event AdFail(ADType type, const std::string& levelId, const std::string& errCode,
             const std::string& errMsg);

}  // namespace game::analytics
