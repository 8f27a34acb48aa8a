/*
 * Makes the start-up components known to the engine's component registry under fixed names, with
 * the members that content may fill in.
 */
#include "game/frame/register_frame.h"

#include "engine/registry.h"
#include "game/frame/constant_component.h"
#include "game/frame/game_entry.h"
#include "game/frame/game_setting.h"
#include "game/frame/ienumerator_tool.h"
#include "game/frame/resource_update_component.h"

namespace game {

void RegisterFrameComponents() {
  auto& r = engine::ComponentRegistry::Instance();
  r.Register<GameEntry>("GameEntry");
  // The quoted names are the keys content files use, so renaming a C++ member must leave its
  // string unchanged.
  r.Register<ConstantComponent>("ConstantComponent").Field("configAsset", &ConstantComponent::configAsset);
  r.Register<ResourceUpdateComponent>("ResourceUpdateComponent")
      .Field("configAsset", &ResourceUpdateComponent::configAsset);
  r.Register<GameSetting>("GameSetting")
      .Field("IsRemove", &GameSetting::IsRemove)
      .Field("IsForceUpdate", &GameSetting::IsForceUpdate);
  r.Register<IEnumeratorTool>("IEnumeratorTool");
}

}  // namespace game
