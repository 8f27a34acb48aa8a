#pragma once
// The behaviour of a screen form: a component on the form template's root that the form service
// calls through the form's life. Game forms derive from it and register their type by name.
#include <any>
#include <string>

#include "engine/component.h"

namespace fw {

class UIForm;

// The data record handed to a form when it is opened or closed (empty when none).
using UserData = std::any;

class UIFormLogic : public engine::Component {
 public:
  UIFormLogic() = default;
  // A copy made by Instantiate belongs to no form until the service opens it.
  UIFormLogic(const UIFormLogic& other) : engine::Component(other) {}

  // The form record while the service holds this instance; null before.
  UIForm* uiForm() const { return form_; }
  const std::string& Name() const;
  // True while the form is open.
  bool Available() const { return available_; }
  bool Visible() const;
  // Shows or hides the form's objects; ignored while the form is not open.
  void SetVisible(bool visible);

  // Called by the form service. OnInit runs once per instance, before its first OnOpen; the form's
  // objects are shown before OnOpen / OnResume and hidden after OnClose / OnPause.
  virtual void OnInit(const UserData& /*userData*/) {}
  virtual void OnRecycle() {}
  virtual void OnOpen(const UserData& /*userData*/) {}
  virtual void OnClose(bool /*isShutdown*/, const UserData& /*userData*/) {}
  virtual void OnPause() {}
  virtual void OnResume() {}
  virtual void OnCover() {}
  virtual void OnReveal() {}
  virtual void OnRefocus(const UserData& /*userData*/) {}
  virtual void OnUpdate(double /*elapseSeconds*/, double /*realElapseSeconds*/) {}
  // `depthInGroup` is the form's 1-based position in its group, counted from the bottom.
  virtual void OnDepthChanged(int /*groupDepth*/, int /*depthInGroup*/) {}

 private:
  friend class FormService;
  UIForm* form_ = nullptr;
  bool available_ = false;
};

}  // namespace fw
