/*
 * Maps each placement code to its enumerator's name through a switch, so a new enumerator needs
 * its own case here to be printed by name.
 */
#include "game/bridge/ad_type.h"

namespace game {

std::string ToString(ADType type) {
  switch (type) {
    case ADType::RichManTip: return "RichManTip";
    case ADType::GetBigFish: return "GetBigFish";
    case ADType::MakeWine: return "MakeWine";
    case ADType::ClickInvestigation: return "ClickInvestigation";
    case ADType::StaffLvUp: return "StaffLvUp";
    case ADType::BuildingLvUp: return "BuildingLvUp";
    case ADType::WineTime: return "WineTime";
    case ADType::UnlockSkin: return "UnlockSkin";
    case ADType::SummerPlay: return "SummerPlay";
    case ADType::SingerPlay: return "SingerPlay";
    case ADType::FirePlay: return "FirePlay";
    case ADType::OfflineAwardOne: return "OfflineAwardOne";
    case ADType::OfflineAwardTwo: return "OfflineAwardTwo";
    case ADType::BigEater: return "BigEater";
    case ADType::Insecticide: return "Insecticide";
    case ADType::SonicWave: return "SonicWave";
  }
  // Reached when no case matched: the value 10017 cast to ADType comes back as the text "10017",
  // so the caller never gets an empty string.
  return std::to_string(ToInt(type));
}

}  // namespace game
