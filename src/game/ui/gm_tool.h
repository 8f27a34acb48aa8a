#pragma once
// The developer panel: cash, game speed, the big fish, a thief, a rich man or a big eater at once,
// the current scene's unlock progress jumped to an unlock id, and the adverts off or on. It opens
// only when the host allows the developer tools (the `--gm` switch on the desktop).
#include <array>
#include <string>

#include "engine/ui/button.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/graphic.h"
#include "game/frame/ugui_form.h"

namespace game {

class GMTool : public UGuiForm {
 public:
  static constexpr const char* kFormName = "GMTool";
  static constexpr std::array<int, 4> speeds{1, 2, 4, 8};

  engine::Handle<engine::Button> BtnClose;
  engine::Handle<engine::Button> BtnAddCash;
  engine::Handle<engine::Button> BtnGameSpeed;
  engine::Handle<engine::Button> BtnRefreshFish;
  engine::Handle<engine::Button> BtnRefreshThrief;
  engine::Handle<engine::Button> BtnRefreshBoss;
  engine::Handle<engine::Button> BtnFastUnlock;
  engine::Handle<engine::Button> BtnIgroneAd;
  engine::Handle<engine::Button> BtnUseAd;
  engine::Handle<engine::Button> BtnRefreshStomach;
  engine::Handle<engine::Text> Input_Cash;      // the typed text of the cash field
  engine::Handle<engine::Text> Input_UnlockId;  // the typed text of the unlock-id field
  engine::Handle<engine::Dropdown> Drop_Speed;

  void OnInit(const fw::UserData& userData) override;
  // Without the host's leave the panel closes again at once.
  void OnOpen(const fw::UserData& userData) override;

 private:
  void AddCash();
  void SetGameSpeed();
  void FastUnlock();
  void SetNeedCloseAd(bool value);
};

// Registers GMTool for content files. Safe to call twice.
void RegisterGMTool();

}  // namespace game
