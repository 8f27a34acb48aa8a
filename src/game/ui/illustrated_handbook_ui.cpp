/*
 * Shows one page of handbook entries at a time and tracks which unlocked entries are still
 * unviewed. OnInit builds the tabs, and OnOpen and tab clicks both go through ChoosePage, which
 * swaps the tab pictures and rebinds the pooled grid views to the page's entries. The entries
 * belong to the manager and the views only point at them, so clearing a flag here changes the
 * shared state from which the tab marks and the closing event are worked out.
 */
#include "game/ui/illustrated_handbook_ui.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/ui/rect_transform.h"
#include "framework/ui/form_service.h"
#include "game/frame/asset_utility.h"
#include "game/frame/event_extension.h"
#include "game/frame/game_entry.h"
#include "game/frame/language_tool.h"
#include "game/frame/load_image_tool.h"
#include "game/frame/ui_func.h"
#include "game/frame/ui_group_names.h"

namespace game {

namespace {

struct TabSpec {
  const char* name;
  IllustratedHandbookType type;
  int title;
};
// The child name must match the template's button names, since a tab whose child is not found is
// skipped. The last number is the language id of the title.
constexpr TabSpec kTabs[] = {{"PointBtn", IllustratedHandbookType::Point, 100},
                             {"CropBtn", IllustratedHandbookType::Crop, 101},
                             {"DishesBtn", IllustratedHandbookType::Dishes, 102},
                             {"ImageBtn", IllustratedHandbookType::Image, 103}};

// Gives an empty handle when the child or its component is missing, so callers test the handle
// instead of the path.
template <class T>
engine::Handle<T> ChildComponent(engine::Transform& parent, const char* path) {
  engine::Transform* child = parent.Find(path);
  return child ? engine::Handle<T>(child->gameObject().GetComponent<T>()) : engine::Handle<T>();
}

engine::Image* TabBox(const IllustratedHandbookTab& tab) {
  return tab.Button ? tab.Button->gameObject().GetComponent<engine::Image>() : nullptr;
}

}  // namespace

void IllustratedHandbookUI::OnInit(const fw::UserData& userData) {
  UGuiForm::OnInit(userData);
  if (CloseBtn) CloseBtn->onClick.AddListener([this] { Close(); });
  if (ButtonContent) {
    for (const TabSpec& spec : kTabs) {
      engine::Transform* t = ButtonContent->Find(spec.name);
      if (!t) continue;
      IllustratedHandbookTab tab;
      tab.Type = spec.type;
      tab.Button = t->gameObject().GetComponent<GMButton>();
      tab.Title = ChildComponent<engine::Text>(*t, "Text");
      if (engine::Transform* mark = t->Find("Image")) tab.Mark = &mark->gameObject();
      if (tab.Button) tab.Button->onClick.AddListener([this, type = spec.type] { ChoosePage(type); });
      // Later code keeps a pointer to the stored tab. That works because std::map does not move
      // its elements when others are inserted.
      _chooseBtns[spec.type] = tab;
    }
  }
}

const std::vector<IllustratedHandbookData*>& IllustratedHandbookUI::Entries(IllustratedHandbookType type) const {
  // Static, so the reference returned for a page without entries stays valid after the call.
  static const std::vector<IllustratedHandbookData*> kNone;
  const HandbookPages& pages = IllustratedHandbookManager::Instance().GetDataFromType();
  auto it = pages.find(type);
  return it == pages.end() ? kNone : it->second;
}

// An entry counts as new only when it is both unlocked and flagged IsShow; a locked one with the
// flag set does not light the mark.
bool IllustratedHandbookUI::HasNew(const std::vector<IllustratedHandbookData*>& entries) {
  return std::any_of(entries.begin(), entries.end(), [](auto* e) { return e->IsUnlock && e->IsShow; });
}

void IllustratedHandbookUI::OnOpen(const fw::UserData& userData) {
  UGuiForm::OnOpen(userData);
  // _curBtn survives closing, so the book reopens on the page last chosen; the first opening falls
  // back to Point.
  ChoosePage(_curBtn ? _curBtn->Type : IllustratedHandbookType::Point);
  for (const TabSpec& spec : kTabs) {
    RefreshTabMark(spec.type);
    auto it = _chooseBtns.find(spec.type);
    if (it != _chooseBtns.end() && it->second.Title) it->second.Title->text = LanguageTool::GetLang(spec.title);
  }
}

void IllustratedHandbookUI::RefreshTabMark(IllustratedHandbookType type) {
  auto it = _chooseBtns.find(type);
  if (it != _chooseBtns.end() && it->second.Mark) it->second.Mark->SetActive(HasNew(Entries(type)));
}

void IllustratedHandbookUI::ChoosePage(IllustratedHandbookType type) {
  auto it = _chooseBtns.find(type);
  IllustratedHandbookTab* tab = it == _chooseBtns.end() ? nullptr : &it->second;
  // Pictures are swaped only on a real change of tab. A type without a tab leaves the old tab lit,
  // yet its grid is still shown below.
  if (tab && tab != _curBtn) {
    if (_curBtn) LoadImageTool::LoadImage(TabBox(*_curBtn), kTabOff, true);
    LoadImageTool::LoadImage(TabBox(*tab), kTabOn, true);
    _curBtn = tab;
  }
  // Runs even when the tab is already chosen, which is how a reopened book picks up entries
  // unlocked or viewed in the meantime.
  RefreshGrid(type);
  _illustratedHandbookType = type;
}

void IllustratedHandbookUI::RefreshGrid(IllustratedHandbookType type) {
  const std::vector<IllustratedHandbookData*>& entries = Entries(type);
  auto& views = _illustratedHandbookUIDatas;
  // Surplus views go from the back, so the remaining ones keep the index their position and click
  // handler were built with.
  while (views.size() > entries.size()) {
    if (engine::GameObject* view = views.back().View.Get()) engine::Destroy(view);
    views.pop_back();
  }
  while (views.size() < entries.size() && Item && ItemContent) {
    engine::GameObject* copy = engine::Instantiate(*Item, ItemContent.Get());
    copy->SetActive(true);
    IllustratedHandbookUIData view;
    view.View = copy;
    view.EntityBtn = copy->GetComponent<GMButton>();
    view.NameText = ChildComponent<engine::Text>(copy->transform(), "Name");
    view.Icon = ChildComponent<engine::Image>(copy->transform(), "Icon");
    if (engine::Transform* sign = copy->transform().Find("Sign")) view.SignEntity = &sign->gameObject();
    // Taken before push_back, so it equals the slot the view is about to fill. The handler
    // captures this slot and not the entry, because the slot's entry changes with the page.
    const size_t index = views.size();
    if (view.EntityBtn) view.EntityBtn->onClick.AddListener([this, index] { OnClickEntry(index); });
    if (auto* rect = copy->GetComponent<engine::RectTransform>()) {
      // At least one column, which avoids a division by zero. With 4 columns and 150 by 170 cells,
      // index 5 falls in column 1 of row 1 and lands at (150, -170); y is negative because rows
      // grow downwards.
      const int cols = std::max(1, columns);
      rect->SetAnchoredPosition({static_cast<float>(static_cast<int>(index) % cols) * cellSize.x,
                                 -static_cast<float>(static_cast<int>(index) / cols) * cellSize.y});
    }
    views.push_back(view);
  }
  // The loop runs over the views, not the entries: without a template or a content parent there
  // may be fewer views than entries, and the rest are simply not drawn.
  for (size_t k = 0; k < views.size(); ++k) {
    views[k].Data = entries[k];
    DrawView(views[k]);
  }
  ScrollTo(1);
}

void IllustratedHandbookUI::DrawView(IllustratedHandbookUIData& view) {
  const IllustratedHandbookData& data = *view.Data;
  LoadImageTool::LoadImage(view.Icon.Get(), "ArchivesIcon/" + data.Row.PicIId, true);
  if (view.Icon) view.Icon->color = data.IsUnlock ? _unlockColor : _lockColor;
  if (view.NameText) view.NameText->text = data.IsUnlock ? LanguageTool::GetLang(data.Row.ItemName) : kLockedName;
  if (view.SignEntity) view.SignEntity->SetActive(data.IsUnlock && data.IsShow);
}

void IllustratedHandbookUI::ScrollTo(float value) {
  if (ListScrollbar) ListScrollbar->SetValue(value);
}

void IllustratedHandbookUI::OnClickEntry(size_t index) {
  // Rejects a slot that no longer exists or has no entry bound to it.
  if (index >= _illustratedHandbookUIDatas.size() || !_illustratedHandbookUIDatas[index].Data) return;
  IllustratedHandbookUIData& view = _illustratedHandbookUIDatas[index];
  IllustratedHandbookData& data = *view.Data;
  if (!data.IsUnlock) {
    UIFunc::ShowTip(LanguageTool::GetLang(kLockedTip));
    return;
  }
  // Cleared before the tab mark is refreshed, because RefreshTabMark scans the flags again.
  // Viewing the last new entry of a page therefore turns its mark off at once.
  data.IsShow = false;
  if (view.SignEntity) view.SignEntity->SetActive(false);
  RefreshTabMark(_illustratedHandbookType);
  IllustratedHandbookManager::Instance().SaveUnlockList(data.ID);
  if (fw::FormService* ui = GameEntry::UI())
    ui->OpenUIForm(AssetUtility::GetUIFormAsset(IllustratedHandbookManager::kCardForm), UIGroupNames::DefaultGroup,
                   fw::UserData(data.Row));
  Close(true);
}

void IllustratedHandbookUI::OnClose(bool isShutdown, const fw::UserData& userData) {
  UGuiForm::OnClose(isShutdown, userData);
  if (isShutdown) return;
  bool anyNew = false;
  // Once one page has a new entry the remaining pages are not scanned. The event carries false as
  // well as true, so a listener can also switch its sign off.
  for (const TabSpec& spec : kTabs) anyNew = anyNew || HasNew(Entries(spec.type));
  EventExtension::Fire(GameEntry::Event(), CustomEventType::IllustratedHandbookSign, this, anyNew);
}

}  // namespace game
