#pragma once
// The handbook book: four page tabs and a grid of entries. Entry views are reused between pages
// and openings: surplus ones are destroyed, missing ones copied from the template. A locked entry
// shows "???" on a darkened picture; opening an unlocked one marks it viewed and shows its card.
#include <map>
#include <vector>

#include "engine/game_object.h"
#include "engine/math.h"
#include "engine/transform.h"
#include "engine/ui/graphic.h"
#include "engine/ui/slider.h"
#include "game/frame/gm_button.h"
#include "game/frame/ugui_form.h"
#include "game/progress/illustrated_handbook_manager.h"

namespace game {

struct IllustratedHandbookUIData {
  IllustratedHandbookData* Data = nullptr;
  engine::Handle<GMButton> EntityBtn;
  engine::Handle<engine::Text> NameText;
  engine::Handle<engine::Image> Icon;
  engine::Handle<engine::GameObject> SignEntity;
  engine::Handle<engine::GameObject> View;
};

// One page tab: the button, its title ("Text") and its new-entry mark ("Image").
struct IllustratedHandbookTab {
  IllustratedHandbookType Type = IllustratedHandbookType::Point;
  engine::Handle<GMButton> Button;
  engine::Handle<engine::Text> Title;
  engine::Handle<engine::GameObject> Mark;
};

class IllustratedHandbookUI : public UGuiForm {
 public:
  static constexpr const char* kTabOn = "UIArchives/archive_pagtag_boxon";
  static constexpr const char* kTabOff = "UIArchives/archive_pagtag_box";
  static constexpr int kLockedTip = 10003;
  static constexpr const char* kLockedName = "???";

  engine::Handle<engine::Scrollbar> ListScrollbar;
  engine::Handle<engine::GameObject> Item;
  engine::Handle<engine::Transform> ItemContent;
  engine::Handle<engine::Transform> ButtonContent;
  engine::Handle<GMButton> CloseBtn;
  // Where the views sit: `columns` per row, one cell apart (there is no layout component).
  int columns = 4;
  engine::Vec2 cellSize{150, 170};

  void OnInit(const fw::UserData& userData) override;
  void OnOpen(const fw::UserData& userData) override;
  void OnClose(bool isShutdown, const fw::UserData& userData) override;

  void ChoosePage(IllustratedHandbookType type);
  void OnClickEntry(size_t index);

  const std::vector<IllustratedHandbookUIData>& Views() const { return _illustratedHandbookUIDatas; }
  const std::map<IllustratedHandbookType, IllustratedHandbookTab>& Tabs() const { return _chooseBtns; }
  IllustratedHandbookType CurrentPage() const { return _illustratedHandbookType; }

 private:
  void RefreshGrid(IllustratedHandbookType type);
  void DrawView(IllustratedHandbookUIData& view);
  void RefreshTabMark(IllustratedHandbookType type);
  void ScrollTo(float value);
  static bool HasNew(const std::vector<IllustratedHandbookData*>& entries);
  const std::vector<IllustratedHandbookData*>& Entries(IllustratedHandbookType type) const;

  std::map<IllustratedHandbookType, IllustratedHandbookTab> _chooseBtns;
  std::vector<IllustratedHandbookUIData> _illustratedHandbookUIDatas;
  IllustratedHandbookTab* _curBtn = nullptr;
  IllustratedHandbookType _illustratedHandbookType = IllustratedHandbookType::Point;
  engine::Color _unlockColor{1, 1, 1, 1};
  engine::Color _lockColor{0, 0, 0, 0.8f};
};

}  // namespace game
