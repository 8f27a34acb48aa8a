#pragma once
// A named layer of forms with a depth. Its forms are kept bottom to top (the latest opened on
// top); every change tells each form its depth and covers, pauses, reveals or resumes it.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/game_object.h"
#include "framework/ui/ui_form.h"
#include "framework/ui/ui_group_helper.h"

namespace fw {

class UIGroup {
 public:
  UIGroup(std::string name, int depth, engine::GameObject& object, UIGroupHelper& helper);
  UIGroup(const UIGroup&) = delete;
  UIGroup& operator=(const UIGroup&) = delete;

  const std::string& Name() const { return name_; }
  int Depth() const { return depth_; }
  // Tells the helper and every form of the group.
  void SetDepth(int depth);
  // A paused group pauses all its forms.
  bool Pause() const { return pause_; }
  void SetPause(bool pause);

  size_t UIFormCount() const { return forms_.size(); }
  // The top form, or null.
  UIForm* CurrentUIForm() const { return forms_.empty() ? nullptr : forms_.back(); }
  // Bottom to top.
  const std::vector<UIForm*>& UIForms() const { return forms_; }
  bool Contains(const UIForm* form) const;

  engine::GameObject* Object() const { return object_.Get(); }
  UIGroupHelper* Helper() const { return helper_.Get(); }

 private:
  friend class FormService;

  void AddOnTop(UIForm* form);
  void Remove(UIForm* form);
  void MoveToTop(UIForm* form);
  void Refresh();

  std::string name_;
  int depth_;
  bool pause_ = false;
  uint64_t version_ = 0;  // bumps on every change of the list, so a refresh can tell it was overtaken
  std::vector<UIForm*> forms_;
  engine::Handle<engine::GameObject> object_;
  engine::Handle<UIGroupHelper> helper_;
};

}  // namespace fw
