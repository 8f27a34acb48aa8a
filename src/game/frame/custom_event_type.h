/*
 * Numbers the game's events without gaps from 100 to 148 and publishes both ends of that run.
 * EventExtension casts these values to int when it subscribes and checks handlers.
 */
#pragma once
// The game's event ids. Stored and routed as 32-bit integers.
#include <cstdint>

namespace game {

enum class CustomEventType : int32_t {
  // Each value is written out, so adding or moving a line does not shift the other ids.
  Unlock = 100,
  RefreshCash = 101,
  UnlockBuilding = 102,
  CE_FishPlay = 103,
  FreeUnlockSkin = 104,
  SceneSwitchTrri = 105,
  CheckPointUnlock = 106,
  ShowStomachTaxUI = 107,
  StealStart = 108,
  StealSucced = 109,
  DetectiveComing = 110,
  StartInvestigation = 111,
  EndInvestigation = 112,
  SunBathing = 113,
  ShowBigFishAnimation = 114,
  GotTax = 115,
  ShowTaxUI = 116,
  GotStayTax = 117,
  // Fired by Game::SwitchScene with the new scene id as its one parameter.
  ChangeScene = 118,
  OpenMainUI = 119,
  LoadedResource = 120,
  GuideFishing = 121,
  GuideFishingADD = 122,
  GuideTakeFishing = 123,
  GuidePutFishing = 124,
  GuideCook = 125,
  GuideEatEnd = 126,
  GuideClean = 127,
  GuideCashing = 128,
  GuideTakeMoney = 129,
  ShowGuild = 130,
  CreateBubble = 131,
  RemoveBubble = 132,
  CreateArrow = 133,
  RemoveArrow = 134,
  ShowWonderPanel = 135,
  WonderUnlock = 136,
  FireWork = 137,
  FireWorkProgress = 138,
  DayAndNightIsInit = 139,
  DayAndNightSwitch = 140,
  SpecailPlayUnlock = 141,
  BuildingChangeModel = 142,
  FoodContainerUnlock = 143,
  LangugeChange = 144,
  GrasshopperWarming = 145,
  BuyMeat = 146,
  UnlockIllustratedHandbook = 147,
  IllustratedHandbookSign = 148,
};

inline constexpr int kFirstCustomEvent = 100;
// Inclusive, and not derived from the enum: it must be raised by hand with a new last id. The
// range now spans 148 - 100 + 1 = 49 ids.
inline constexpr int kLastCustomEvent = 148;

// The id's name ("Unlock"), or "" outside the range.
const char* CustomEventName(CustomEventType type);

}  // namespace game
