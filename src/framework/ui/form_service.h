#pragma once
// The form service: opens screen forms from their template files into named groups, keeps every
// instance (a closed one is reused by the next opening of its asset, without a second OnInit), tells
// each form its depth and runs the open forms' OnUpdate once a frame.
//
//   fw::FormService ui({.assetRoot = contentDir});
//   int id = ui.OpenUIForm("Assets/GameAssets/UI/UIForms/MainUI.json", "Default", data);
//   ui.CloseUIForm(ui.GetUIForm("Assets/GameAssets/UI/UIForms/MainUI.json"));
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/game_object.h"
#include "framework/service.h"
#include "framework/ui/ui_form.h"
#include "framework/ui/ui_form_logic.h"
#include "framework/ui/ui_group.h"
#include "framework/ui/ui_group_helper.h"

namespace fw {

struct UIGroupConfig {
  std::string name;
  int depth = 0;
};

// "Low" 1, "Default" 2, "Dialog" 3, "Tip" 4, "Top" 5: stacked in that order.
std::vector<UIGroupConfig> DefaultUIGroups();

struct FormServiceConfig {
  // Asset paths ("Assets/GameAssets/UI/UIForms/X.json") are files under this folder.
  std::filesystem::path assetRoot;
  // Set: asset paths are resolved by this instead (the file, or "" with the error).
  std::function<std::string(const std::string& assetPath, std::string& error)> resolve = nullptr;
  std::vector<UIGroupConfig> groups = DefaultUIGroups();
  // Makes the helper put on each group's object; null gives the plain helper.
  std::function<std::unique_ptr<UIGroupHelper>()> groupHelperFactory = nullptr;
};

class FormService final : public Service {
 public:
  static constexpr const char* kInstanceRootName = "UI Form Instances";

  // Creates the instance root (a root object of the persistent boot scene) and the groups under it.
  // Needs a current engine.
  explicit FormService(FormServiceConfig config);
  ~FormService() override;
  FormService(const FormService&) = delete;
  FormService& operator=(const FormService&) = delete;

  ServiceOrder Order() const override { return ServiceOrder::UI; }
  // Every open form that is not paused gets OnUpdate: groups in depth order from the highest, each
  // group's forms from its top.
  void Update(double elapse, double realElapse) override;
  // Closes every open form (isShutdown true) and destroys every instance.
  void Shutdown() override;

  // False (and logged) for an empty name or a name already used.
  bool AddUIGroup(const std::string& name, int depth);
  bool HasUIGroup(const std::string& name) const { return GetUIGroup(name) != nullptr; }
  UIGroup* GetUIGroup(const std::string& name) const;
  std::vector<UIGroup*> GetAllUIGroups() const;
  engine::GameObject* InstanceRoot() const { return root_.Get(); }

  // Opens the form at once: a kept instance of the asset when there is one, else a new one from the
  // template file (OnInit first). Returns the opening's serial id, or -1 (logged) when the group is
  // unknown, the template cannot be loaded or its root carries no form logic.
  int OpenUIForm(const std::string& assetName, const std::string& groupName, const UserData& userData = {},
                 bool pauseCoveredUIForm = false);

  bool HasUIForm(int serialId) const { return GetUIForm(serialId) != nullptr; }
  bool HasUIForm(const std::string& assetName) const { return GetUIForm(assetName) != nullptr; }
  // Open forms only; by name, the first opened of that asset.
  UIForm* GetUIForm(int serialId) const;
  UIForm* GetUIForm(const std::string& assetName) const;
  std::vector<UIForm*> GetUIForms(const std::string& assetName) const;
  // Every open form, in opening order.
  std::vector<UIForm*> GetAllLoadedUIForms() const;
  bool IsValidUIForm(const UIForm* form) const;

  // Closes an open form at once (OnClose, then its objects hide) and keeps the instance for reuse.
  // False (logged) for a form that is not open.
  bool CloseUIForm(UIForm* form, const UserData& userData = {});
  bool CloseUIForm(int serialId, const UserData& userData = {});
  void CloseAllLoadedUIForms(const UserData& userData = {});
  // Brings an open form to the top of its group and tells it (OnRefocus).
  bool RefocusUIForm(UIForm* form, const UserData& userData = {});

  // Instances of the asset kept closed for reuse.
  size_t FreeInstanceCount(const std::string& assetName) const;

 private:
  UIForm* FindFreeInstance(const std::string& assetName) const;
  UIForm* CreateInstance(const std::string& assetName, UIGroup& group);
  const engine::GameObject* LoadTemplate(const std::string& assetName, std::string& error);
  void ForgetDeadInstances();
  void Close(UIForm& form, bool isShutdown, const UserData& userData);

  FormServiceConfig config_;
  engine::Handle<engine::GameObject> root_;
  std::vector<std::unique_ptr<UIGroup>> groups_;  // highest depth first
  std::vector<std::unique_ptr<UIForm>> instances_;  // open and kept ones
  std::vector<UIForm*> openOrder_;
  std::map<std::string, std::unique_ptr<engine::GameObject>> templates_;
  int nextSerialId_ = 1;
};

}  // namespace fw
