#pragma once
// The start-up chain: Launch -> Splash -> Preload -> Main (in an updatable resource mode Splash
// hands over to the resource-update road, which ends in Preload). Main owns the one Game.
#include <any>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/object.h"
#include "framework/event/event_args.h"
#include "framework/procedure/procedure_base.h"
#include "framework/resource/resource_component.h"
#include "game/frame/game.h"

namespace engine {
class Transform;
}

namespace game {

class ProcedureLaunch : public fw::ProcedureBase {
 public:
  void OnEnter(fw::ProcedureOwner& owner) override;
  void OnUpdate(fw::ProcedureOwner& owner, double elapse, double realElapse) override;

  // The resource variant of a language value ("zh-cn" for any value not listed).
  static const char* VariantOf(int language);
};

class ProcedureSplash : public fw::ProcedureBase {
 public:
  void OnEnter(fw::ProcedureOwner& owner) override;
  void OnUpdate(fw::ProcedureOwner& owner, double elapse, double realElapse) override;

 private:
  void StartUpdateRoad(fw::ProcedureOwner& owner, fw::ResourceComponent& res);
  bool initRequested_ = false;
};

class ProcedurePreload : public fw::ProcedureBase {
 public:
  static const std::vector<std::string>& DataTableNames();
  static const std::vector<std::string>& Preloads();

  void OnEnter(fw::ProcedureOwner& owner) override;
  void OnUpdate(fw::ProcedureOwner& owner, double elapse, double realElapse) override;
  void OnLeave(fw::ProcedureOwner& owner, bool isShutdown) override;

  // Load keys: asset paths for tables, template names for templates.
  const std::map<std::string, bool>& LoadedFlags() const { return m_LoadedFlag; }
  bool Failed() const { return failed_; }

 private:
  void OnLoadDataTableSuccess(const void* sender, const fw::GameEventArgs& e);
  void OnLoadDataTableFailure(const void* sender, const fw::GameEventArgs& e);
  void RequestTemplate(const std::string& name, const std::string& assetPath);
  void OnTemplateLoaded(const std::string& assetName, const fw::Asset& asset, const std::any& userData);
  void OnTemplateFailed(const std::string& assetName, fw::LoadResourceStatus status, const std::string& error);
  void Fail(const std::string& message);

  std::map<std::string, bool> m_LoadedFlag;
  engine::Handle<engine::Transform> _pool;
  fw::LoadAssetCallbacks callbacks_;
  bool failed_ = false;
};

class ProcedureMain : public fw::ProcedureBase {
 public:
  void OnInit(fw::ProcedureOwner& owner) override;
  void OnEnter(fw::ProcedureOwner& owner) override;
  void OnUpdate(fw::ProcedureOwner& owner, double elapse, double realElapse) override;
  void OnLeave(fw::ProcedureOwner& owner, bool isShutdown) override;

  Game* GetGame() const { return _game.get(); }

 private:
  std::unique_ptr<Game> _game;
};

// Registers the four procedure types by name ("game::ProcedureLaunch", ...). Safe to call twice.
void RegisterGameProcedures();

// The running game: the current procedure taken as the main procedure; null before it is entered.
Game* CurrentGame();

}  // namespace game
