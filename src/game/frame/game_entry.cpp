/*
 * Fills the running game's table of service pointers from the framework and empties it again.
 * Start, on the component, runs the fill once; the header's accessors then read the table, and
 * OnDestroy resets it. The table sits in the live game context, not in the component, so the
 * static accessors work without an instance. Pause notices go straight to the current game and
 * don't touch the table.
 */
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
#include "game/frame/game_context.h"
#include "game/frame/resource_update_component.h"

namespace game {

// Made on first use with every pointer null, so an accessor called before Start returns null, and
// a new context begins with an empty table.
GameEntry::Slots& GameEntry::S() { return GameContext::Current<Slots>(); }

void GameEntry::InitBuiltinComponents() {
  using fw::Framework;
  S().base = Framework::Get<fw::BaseComponent>();
  S().config = Framework::Get<fw::ConfigComponent>();
  S().dataNode = Framework::Get<fw::DataNodeComponent>();
  // A hook put in earlier through SetDataTable wins; the framework is asked only while the slot is
  // empty.
  if (!S().dataTable) S().dataTable = Framework::Get<fw::DataTableHook>();
  S().debugger = Framework::Get<fw::DebuggerComponent>();
  S().download = Framework::Get<fw::DownloadComponent>();
  S().entity = Framework::Get<fw::EntityComponent>();
  S().event = Framework::Get<fw::EventComponent>();
  S().fileSystem = Framework::Get<fw::FileSystemComponent>();
  S().fsm = Framework::Get<fw::FsmComponent>();
  // Localization, Sound and UI keep what their setters put in their slots.
  S().objectPool = Framework::Get<fw::ObjectPoolComponent>();
  S().procedure = Framework::Get<fw::ProcedureComponent>();
  S().resource = Framework::Get<fw::ResourceComponent>();
  S().scene = Framework::Get<fw::SceneComponent>();
  S().setting = Framework::Get<fw::SettingComponent>();
  S().webRequest = Framework::Get<fw::WebRequestComponent>();
  S().resourceUpdate = Framework::Get<ResourceUpdateComponent>();
  S().constant = Framework::Get<ConstantComponent>();
}

// This also drops what the setters stored, so those services must be set again afterwards. The
// slots are plain pointers: nothing they point to is freed.
void GameEntry::ClearAll() { S() = Slots{}; }

void GameEntry::Start() { InitBuiltinComponents(); }

void GameEntry::OnDestroy() { ClearAll(); }

void GameEntry::OnApplicationPause(bool paused) {
  if (Game* game = CurrentGame()) game->OnApplicationPause(paused);
}

}  // namespace game
