#pragma once
// The game's static accessors for the framework's services, filled once when the framework root
// starts (InitBuiltinComponents), in a fixed order. Network is never filled.
#include "engine/component.h"
#include "framework/service.h"

namespace fw {
class BaseComponent;
class ConfigComponent;
class DataNodeComponent;
class DataTableHook;
class DebuggerComponent;
class DownloadComponent;
class EntityComponent;
class EventComponent;
class FileSystemComponent;
class FormService;
class FsmComponent;
class LocalizationService;
class ObjectPoolComponent;
class ProcedureComponent;
class ResourceComponent;
class SceneComponent;
class SettingComponent;
class SoundService;
class WebRequestComponent;
}  // namespace fw

namespace game {

class ResourceUpdateComponent;
class ConstantComponent;

class GameEntry : public engine::Component {
 public:
  // The first procedure is entered at the end of the first frame, after every Start has run.
  void Start() override;
  void OnDestroy() override;
  void OnApplicationPause(bool paused) override;

  static void InitBuiltinComponents();
  // Empties every slot (the framework root is gone, or a test starts afresh).
  static void ClearAll();

  static fw::BaseComponent* Base() { return S().base; }
  static fw::ConfigComponent* Config() { return S().config; }
  static fw::DataNodeComponent* DataNode() { return S().dataNode; }
  static fw::DataTableHook* DataTable() { return S().dataTable; }
  static fw::DebuggerComponent* Debugger() { return S().debugger; }
  static fw::DownloadComponent* Download() { return S().download; }
  static fw::EntityComponent* Entity() { return S().entity; }
  static fw::EventComponent* Event() { return S().event; }
  static fw::FileSystemComponent* FileSystem() { return S().fileSystem; }
  static fw::FsmComponent* Fsm() { return S().fsm; }
  static fw::LocalizationService* Localization() { return S().localization; }
  static fw::Service* Network() { return nullptr; }
  static fw::ObjectPoolComponent* ObjectPool() { return S().objectPool; }
  static fw::ProcedureComponent* Procedure() { return S().procedure; }
  static fw::ResourceComponent* Resource() { return S().resource; }
  static fw::SceneComponent* Scene() { return S().scene; }
  static fw::SettingComponent* Setting() { return S().setting; }
  static fw::SoundService* Sound() { return S().sound; }
  static fw::FormService* UI() { return S().ui; }
  static fw::WebRequestComponent* WebRequest() { return S().webRequest; }
  static ResourceUpdateComponent* ResourceUpdate() { return S().resourceUpdate; }
  static ConstantComponent* Constant() { return S().constant; }

  // Slots for the services made in code rather than in the boot scene (forms, sound, localization)
  // and for the design-table hook when no registered service implements it.
  static void SetLocalization(fw::LocalizationService* service) { S().localization = service; }
  static void SetSound(fw::SoundService* service) { S().sound = service; }
  static void SetUI(fw::FormService* service) { S().ui = service; }
  static void SetDataTable(fw::DataTableHook* tables) { S().dataTable = tables; }

 private:
  struct Slots {
    fw::BaseComponent* base = nullptr;
    fw::ConfigComponent* config = nullptr;
    fw::DataNodeComponent* dataNode = nullptr;
    fw::DataTableHook* dataTable = nullptr;
    fw::DebuggerComponent* debugger = nullptr;
    fw::DownloadComponent* download = nullptr;
    fw::EntityComponent* entity = nullptr;
    fw::EventComponent* event = nullptr;
    fw::FileSystemComponent* fileSystem = nullptr;
    fw::FsmComponent* fsm = nullptr;
    fw::LocalizationService* localization = nullptr;
    fw::ObjectPoolComponent* objectPool = nullptr;
    fw::ProcedureComponent* procedure = nullptr;
    fw::ResourceComponent* resource = nullptr;
    fw::SceneComponent* scene = nullptr;
    fw::SettingComponent* setting = nullptr;
    fw::SoundService* sound = nullptr;
    fw::FormService* ui = nullptr;
    fw::WebRequestComponent* webRequest = nullptr;
    ResourceUpdateComponent* resourceUpdate = nullptr;
    ConstantComponent* constant = nullptr;
  };
  // The running game's slots (see game_context.h).
  static Slots& S();
};

}  // namespace game
