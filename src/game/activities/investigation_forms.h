#pragma once
// The investigation of an escaped thief: the hire form the tutorial opens, the progress form with
// the countdown, and the result form that pays the stolen money back less the detective's fee.
#include "engine/object.h"
#include "engine/ui/graphic.h"
#include "game/frame/gm_button.h"
#include "game/frame/ugui_form.h"

namespace game {

// What the detective keeps of a stolen amount (5 %, truncated) and what comes back.
struct InvestigationSplit {
  int fee = 0;
  int left = 0;
};
InvestigationSplit SplitStolenMoney(int stolen);

class HireReconnoiterUI : public UGuiForm {
 public:
  static constexpr const char* kFormName = "HireReconnoiterUI";
  engine::Handle<GMButton> BtnHire;

  void OnInit(const fw::UserData& userData) override;
  void OnOpen(const fw::UserData& userData) override;
  void OnClose(bool isShutdown, const fw::UserData& userData) override;
  void OnHire();

 private:
  bool _hired = false;  // once per opening: a tap during the close fade does nothing
};

class ReconnoiterUI : public UGuiForm {
 public:
  static constexpr const char* kFormName = "ReconnoiterUI";
  engine::Handle<engine::Text> LeftTime;
  engine::Handle<GMButton> BtnClose;

  void OnInit(const fw::UserData& userData) override;
  void OnOpen(const fw::UserData& userData) override;
  void OnClose(bool isShutdown, const fw::UserData& userData) override;
  void OnUpdate(double elapseSeconds, double realElapseSeconds) override;
};

class ReconnoiterResultUI : public UGuiForm {
 public:
  static constexpr const char* kFormName = "ReconnoiterResultUI";
  engine::Handle<engine::Text> Money1;
  engine::Handle<engine::Text> Money2;
  engine::Handle<GMButton> GMButtonGot;

  void OnInit(const fw::UserData& userData) override;
  void OnOpen(const fw::UserData& userData) override;
  void OnClose(bool isShutdown, const fw::UserData& userData) override;
  void OnCollect();
  int Left() const { return _left; }

 private:
  int _left = 0;
  bool _collected = false;  // once per opening
};

void RegisterInvestigationForms();

}  // namespace game
