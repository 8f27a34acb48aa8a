#pragma once
// The form service's record of one form instance: which asset it came from, the group it is open
// in, its place there and its serial id for the current opening.
#include <string>

#include "engine/game_object.h"
#include "engine/object.h"
#include "framework/ui/ui_form_logic.h"

namespace fw {

class UIGroup;

class UIForm final : public engine::Object {
 public:
  // Serial id of the current (or last) opening; a reused instance gets a new one at each opening.
  int SerialId() const { return serialId_; }
  const std::string& UIFormAssetName() const { return assetName_; }
  UIGroup* Group() const { return group_; }
  // 1-based position in the group from the bottom (the top form has the highest); 0 when closed.
  int DepthInUIGroup() const { return depthInGroup_; }
  bool PauseCoveredUIForm() const { return pauseCovered_; }
  bool IsOpen() const { return open_; }
  bool IsPaused() const { return paused_; }
  bool IsCovered() const { return covered_; }

  // The form's root object and its logic; null once destroyed.
  engine::GameObject* Handle() const { return root_.Get(); }
  UIFormLogic* Logic() const { return logic_.Get(); }
  template <class T>
  T* LogicAs() const { return dynamic_cast<T*>(Logic()); }

 private:
  friend class FormService;
  friend class UIGroup;

  int serialId_ = 0;
  std::string assetName_;
  UIGroup* group_ = nullptr;
  int depthInGroup_ = 0;
  int notifiedGroupDepth_ = 0;
  bool pauseCovered_ = false;
  bool open_ = false;
  bool paused_ = false;
  bool covered_ = true;
  engine::Handle<engine::GameObject> root_;
  engine::Handle<UIFormLogic> logic_;
};

}  // namespace fw
