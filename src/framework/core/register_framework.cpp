/*
 * Makes the framework's root and service classes known to the engine's registry by name, with
 * bound fields for three of them. No service starts here: one joins the Framework list later, when
 * ServiceComponent::Awake runs on an instance.
 */
#include "framework/core/register_framework.h"

#include "engine/registry.h"
#include "framework/core/base_component.h"
#include "framework/core/framework_root.h"
#include "framework/core/shell_components.h"
#include "framework/event/event_component.h"
#include "framework/fsm/fsm_component.h"
#include "framework/pool/object_pool_component.h"
#include "framework/procedure/procedure_component.h"
#include "framework/resource/resource_component.h"
#include "framework/scene/scene_component.h"
#include "framework/setting/setting_component.h"

namespace fw {

void RegisterFrameworkComponents() {
  auto& r = engine::ComponentRegistry::Instance();
  // FrameworkRoot is an engine component but not a Service, so it never appears in the list it
  // drives.
  r.Register<FrameworkRoot>("FrameworkRoot");
  // Game speed has no entry because BaseComponent stores none; it lives in engine::Time.
  r.Register<BaseComponent>("BaseComponent")
      .Field("editorResourceMode", &BaseComponent::editorResourceMode)
      .Field("editorLanguage", &BaseComponent::editorLanguage)
      .Field("language", &BaseComponent::language);
  r.Register<EventComponent>("EventComponent");
  r.Register<FsmComponent>("FsmComponent");
  r.Register<ProcedureComponent>("ProcedureComponent")
      .Field("availableProcedureTypeNames", &ProcedureComponent::availableProcedureTypeNames)
      .Field("entranceProcedureTypeName", &ProcedureComponent::entranceProcedureTypeName);
  r.Register<ResourceComponent>("ResourceComponent").Field("resourceMode", &ResourceComponent::resourceMode);
  r.Register<SceneComponent>("SceneComponent");
  r.Register<ObjectPoolComponent>("ObjectPoolComponent");
  r.Register<SettingComponent>("SettingComponent");
  // ConfigComponent, DataNodeComponent, DebuggerComponent, EntityComponent and FileSystemComponent
  // add no members to ServiceComponent, so they have no fields to bind.
  r.Register<ConfigComponent>("ConfigComponent");
  r.Register<DataNodeComponent>("DataNodeComponent");
  r.Register<DebuggerComponent>("DebuggerComponent");
  r.Register<DownloadComponent>("DownloadComponent");
  r.Register<EntityComponent>("EntityComponent");
  r.Register<FileSystemComponent>("FileSystemComponent");
  r.Register<WebRequestComponent>("WebRequestComponent");
}

}  // namespace fw
