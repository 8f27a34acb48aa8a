#pragma once
// The language form: one item per language (Simplified Chinese, English); choosing another one
// switches the language and closes the form at once.
#include <vector>

#include "engine/game_object.h"
#include "engine/transform.h"
#include "engine/ui/graphic.h"
#include "game/frame/gm_button.h"
#include "game/frame/ugui_form.h"

namespace game {

struct LangugeUIData {
  int Language = 0;
  engine::Handle<GMButton> Entity;
  engine::Handle<engine::Image> Icon;
  engine::Handle<engine::GameObject> Choose;
};

class LangueUI : public UGuiForm {
 public:
  engine::Handle<engine::Transform> Content;
  engine::Handle<engine::GameObject> Item;
  engine::Handle<GMButton> CloseBtn;

  void OnInit(const fw::UserData& userData) override;
  void OnOpen(const fw::UserData& userData) override;
  void OnclickBtn(size_t index);

  const std::vector<LangugeUIData>& items() const { return _langugeUIDatas; }
  // The item of the current language, or -1.
  int currentIndex() const { return _current; }

 private:
  void InitList();
  void RefreshList();

  std::vector<LangugeUIData> _langugeUIDatas;
  int _current = -1;
};

}  // namespace game
