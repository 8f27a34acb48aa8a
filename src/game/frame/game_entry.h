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

  static fw::BaseComponent* Base() { return s.base; }
  static fw::ConfigComponent* Config() { return s.config; }
  static fw::DataNodeComponent* DataNode() { return s.dataNode; }
  static fw::DataTableHook* DataTable() { return s.dataTable; }
  static fw::DebuggerComponent* Debugger() { return s.debugger; }
  static fw::DownloadComponent* Download() { return s.download; }
  static fw::EntityComponent* Entity() { return s.entity; }
  static fw::EventComponent* Event() { return s.event; }
  static fw::FileSystemComponent* FileSystem() { return s.fileSystem; }
  static fw::FsmComponent* Fsm() { return s.fsm; }
  static fw::LocalizationService* Localization() { return s.localization; }
  static fw::Service* Network() { return nullptr; }
  static fw::ObjectPoolComponent* ObjectPool() { return s.objectPool; }
  static fw::ProcedureComponent* Procedure() { return s.procedure; }
  static fw::ResourceComponent* Resource() { return s.resource; }
  static fw::SceneComponent* Scene() { return s.scene; }
  static fw::SettingComponent* Setting() { return s.setting; }
  static fw::SoundService* Sound() { return s.sound; }
  static fw::FormService* UI() { return s.ui; }
  static fw::WebRequestComponent* WebRequest() { return s.webRequest; }
  static ResourceUpdateComponent* ResourceUpdate() { return s.resourceUpdate; }
  static ConstantComponent* Constant() { return s.constant; }

  // Slots for the services made in code rather than in the boot scene (forms, sound, localization)
  // and for the design-table hook when no registered service implements it.
  static void SetLocalization(fw::LocalizationService* service) { s.localization = service; }
  static void SetSound(fw::SoundService* service) { s.sound = service; }
  static void SetUI(fw::FormService* service) { s.ui = service; }
  static void SetDataTable(fw::DataTableHook* tables) { s.dataTable = tables; }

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
  static Slots s;
};

}  // namespace game
