/*
 * Turns an event id into its enumerator's spelling through one switch, for messages such as the
 * log line in EventExtension::MissingService. The results are string literals: they live as long
 * as the program, must not be freed and are never null, so a caller can format them without a
 * check. Nothing is allocated and no state is kept.
 */
#include "game/frame/custom_event_type.h"

namespace game {

const char* CustomEventName(CustomEventType type) {
  // There is no default case, so a compiler that warns about unhandled enumerators can point at an
  // id added to the enum but not here. With a default that hint would be lost.
  switch (type) {
    case CustomEventType::Unlock: return "Unlock";
    case CustomEventType::RefreshCash: return "RefreshCash";
    case CustomEventType::UnlockBuilding: return "UnlockBuilding";
    case CustomEventType::CE_FishPlay: return "CE_FishPlay";
    case CustomEventType::FreeUnlockSkin: return "FreeUnlockSkin";
    // The text repeats the enumerator letter for letter, odd spellings included, so a name seen in
    // a log can be searched for in the code. The compiler does not tie the two together: renaming
    // an enumerator means changing its string by hand.
    case CustomEventType::SceneSwitchTrri: return "SceneSwitchTrri";
    case CustomEventType::CheckPointUnlock: return "CheckPointUnlock";
    case CustomEventType::ShowStomachTaxUI: return "ShowStomachTaxUI";
    case CustomEventType::StealStart: return "StealStart";
    case CustomEventType::StealSucced: return "StealSucced";
    case CustomEventType::DetectiveComing: return "DetectiveComing";
    case CustomEventType::StartInvestigation: return "StartInvestigation";
    case CustomEventType::EndInvestigation: return "EndInvestigation";
    case CustomEventType::SunBathing: return "SunBathing";
    case CustomEventType::ShowBigFishAnimation: return "ShowBigFishAnimation";
    case CustomEventType::GotTax: return "GotTax";
    case CustomEventType::ShowTaxUI: return "ShowTaxUI";
    case CustomEventType::GotStayTax: return "GotStayTax";
    case CustomEventType::ChangeScene: return "ChangeScene";
    case CustomEventType::OpenMainUI: return "OpenMainUI";
    case CustomEventType::LoadedResource: return "LoadedResource";
    case CustomEventType::GuideFishing: return "GuideFishing";
    case CustomEventType::GuideFishingADD: return "GuideFishingADD";
    case CustomEventType::GuideTakeFishing: return "GuideTakeFishing";
    case CustomEventType::GuidePutFishing: return "GuidePutFishing";
    case CustomEventType::GuideCook: return "GuideCook";
    case CustomEventType::GuideEatEnd: return "GuideEatEnd";
    case CustomEventType::GuideClean: return "GuideClean";
    case CustomEventType::GuideCashing: return "GuideCashing";
    case CustomEventType::GuideTakeMoney: return "GuideTakeMoney";
    case CustomEventType::ShowGuild: return "ShowGuild";
    case CustomEventType::CreateBubble: return "CreateBubble";
    case CustomEventType::RemoveBubble: return "RemoveBubble";
    case CustomEventType::CreateArrow: return "CreateArrow";
    case CustomEventType::RemoveArrow: return "RemoveArrow";
    case CustomEventType::ShowWonderPanel: return "ShowWonderPanel";
    case CustomEventType::WonderUnlock: return "WonderUnlock";
    case CustomEventType::FireWork: return "FireWork";
    case CustomEventType::FireWorkProgress: return "FireWorkProgress";
    case CustomEventType::DayAndNightIsInit: return "DayAndNightIsInit";
    case CustomEventType::DayAndNightSwitch: return "DayAndNightSwitch";
    case CustomEventType::SpecailPlayUnlock: return "SpecailPlayUnlock";
    case CustomEventType::BuildingChangeModel: return "BuildingChangeModel";
    case CustomEventType::FoodContainerUnlock: return "FoodContainerUnlock";
    case CustomEventType::LangugeChange: return "LangugeChange";
    case CustomEventType::GrasshopperWarming: return "GrasshopperWarming";
    case CustomEventType::BuyMeat: return "BuyMeat";
    case CustomEventType::UnlockIllustratedHandbook: return "UnlockIllustratedHandbook";
    case CustomEventType::IllustratedHandbookSign: return "IllustratedHandbookSign";
  }
  // Reached by a value that matches no enumerator. The enum has a fixed 32-bit base, so a cast
  // from any such integer is valid: 99 or 149 ends up here and gives an empty name.
  return "";
}

}  // namespace game
