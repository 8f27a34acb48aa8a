#include "game/frame/game_entry.h"

#include "framework/core/base_component.h"
#include "framework/core/framework.h"
#include "framework/core/shell_components.h"
#include "framework/data_table_hook.h"
#include "framework/event/event_component.h"
#include "framework/fsm/fsm_component.h"
#include "framework/pool/object_pool_component.h"
#include "framework/procedure/procedure_component.h"
#include "framework/resource/resource_component.h"
#include "framework/scene/scene_component.h"
#include "framework/setting/setting_component.h"
#include "game/frame/constant_component.h"
#include "game/frame/game.h"
#include "game/frame/procedures.h"
#include "game/frame/resource_update_component.h"

namespace game {

GameEntry::Slots GameEntry::s;

void GameEntry::InitBuiltinComponents() {
  using fw::Framework;
  s.base = Framework::Get<fw::BaseComponent>();
  s.config = Framework::Get<fw::ConfigComponent>();
  s.dataNode = Framework::Get<fw::DataNodeComponent>();
  if (!s.dataTable) s.dataTable = Framework::Get<fw::DataTableHook>();
  s.debugger = Framework::Get<fw::DebuggerComponent>();
  s.download = Framework::Get<fw::DownloadComponent>();
  s.entity = Framework::Get<fw::EntityComponent>();
  s.event = Framework::Get<fw::EventComponent>();
  s.fileSystem = Framework::Get<fw::FileSystemComponent>();
  s.fsm = Framework::Get<fw::FsmComponent>();
  // Localization, Sound and UI keep what their setters put in their slots.
  s.objectPool = Framework::Get<fw::ObjectPoolComponent>();
  s.procedure = Framework::Get<fw::ProcedureComponent>();
  s.resource = Framework::Get<fw::ResourceComponent>();
  s.scene = Framework::Get<fw::SceneComponent>();
  s.setting = Framework::Get<fw::SettingComponent>();
  s.webRequest = Framework::Get<fw::WebRequestComponent>();
  s.resourceUpdate = Framework::Get<ResourceUpdateComponent>();
  s.constant = Framework::Get<ConstantComponent>();
}

void GameEntry::ClearAll() { s = Slots{}; }

void GameEntry::Start() { InitBuiltinComponents(); }

void GameEntry::OnDestroy() { ClearAll(); }

void GameEntry::OnApplicationPause(bool paused) {
  if (Game* game = CurrentGame()) game->OnApplicationPause(paused);
}

}  // namespace game
