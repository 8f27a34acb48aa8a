/*
 * Ties the component names used in content files to C++ types, and their field names to members,
 * in the shared ComponentRegistry. Types registered here list their fields inline, while two pads
 * and triggers go through their own register functions.
 */
#include "game/world/register_world.h"

#include "engine/registry.h"
#include "engine/render/animator.h"
#include "game/world/blackboard_prompt.h"
#include "game/world/comment_building.h"
#include "game/world/scene_building.h"
#include "game/world/scene_switch.h"
#include "game/world/stop_signal_receiver.h"
#include "game/world/trade_area.h"
#include "game/world/trriger_behaiver.h"
#include "game/world/trigger_area.h"
#include "game/world/wait_area.h"
#include "game/world/wonder_unlock_point.h"
#include "game/world/wonders.h"

namespace game {

void RegisterWorldComponents() {
  auto& r = engine::ComponentRegistry::Instance();
  // The strings are the names that content refers to: a C++ member can be renamed freely as long
  // as its string stays, but changing a string breaks the match with existing content.
  r.Register<WaitArea>("WaitArea").Field("Points", &WaitArea::Points);
  r.Register<TriggerArea>("TriggerArea");
  r.Register<BuildingPlaceholder>("BuildingPlaceholder")
      .Field("BuildingId", &BuildingPlaceholder::BuildingId)
      .Field("BuildingType", &BuildingPlaceholder::BuildingType);
  r.Register<CaptureArea>("CaptureArea");
  r.Register<OpenUiFormTrigger>("OpenUiFormTrigger")
      .Field("NameText", &OpenUiFormTrigger::NameText)
      .Field("StayTime", &OpenUiFormTrigger::StayTime)
      .Field("_biaoshiAni", &OpenUiFormTrigger::_biaoshiAni);
  r.Register<SceneSwitch>("SceneSwitch").Field("SwitchSceneID", &SceneSwitch::SwitchSceneID);
  r.Register<StopSignalReceiver>("StopSignalReceiver");
  // These two calls register through functions of their own, so fields for them are added there
  // and not in this list.
  RegisterTrrigerBehaiver();
  RegisterTradeArea();
  r.Register<BlackboardPrompt>("BlackboardPrompt");
  r.Register<CommentBuilding>("CommentBuilding");
  r.Register<Wonders>("Wonders").Field("WonderID", &Wonders::WonderID);
  r.Register<WonderTrriger>("WonderTrriger");
  r.Register<WonderUnlockPoint>("WonderUnlockPoint")
      .Field("_cashText", &WonderUnlockPoint::_cashText)
      .Field("_progressImage", &WonderUnlockPoint::_progressImage)
      .Field("_notEnoughImage", &WonderUnlockPoint::_notEnoughImage)
      .Field("NameText", &WonderUnlockPoint::NameText);
}

}  // namespace game
