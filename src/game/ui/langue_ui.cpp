/*
 * Builds one button per language from a template and keeps a mark on the item of the language in
 * use. OnInit fills the list, every later open marks the current language's item, and a click
 * moves the mark, sets the language and closes the form. The item vector and _current tie these
 * steps together, so the list must exist before the form opens.
 */
#include "game/ui/langue_ui.h"

#include "engine/engine.h"
#include "game/frame/language_tool.h"
#include "game/frame/load_image_tool.h"
#include "game/ui/setting_form.h"

namespace game {

void LangueUI::OnInit(const fw::UserData& userData) {
  UGuiForm::OnInit(userData);
  InitList();
  if (CloseBtn) CloseBtn->onClick.AddListener([this] { Close(); });
}

void LangueUI::InitList() {
  _langugeUIDatas.clear();
  if (!Item || !Content) return;
  for (int language : {kLanguageChinese, kLanguageEnglish}) {
    engine::GameObject* clone = engine::Instantiate(*Item, Content.Get());
    clone->SetActive(true);
    LangugeUIData data;
    data.Language = language;
    data.Entity = clone->GetComponent<GMButton>();
    if (engine::Transform* icon = clone->transform().Find("Icon")) data.Icon = icon->gameObject().GetComponent<engine::Image>();
    if (engine::Transform* choose = clone->transform().Find("Choose")) data.Choose = &choose->gameObject();
    size_t index = _langugeUIDatas.size();
    // The listener keeps the position the item is about to take (0 for the first, 1 for the
    // second), not a pointer to it, because push_back may move the elements.
    if (data.Entity) data.Entity->onClick.AddListener([this, index] { OnclickBtn(index); });
    if (data.Icon) LoadImageTool::LoadImage(data.Icon.Get(), LanguageIconPath(language), true);
    _langugeUIDatas.push_back(data);
  }
}

void LangueUI::OnOpen(const fw::UserData& userData) {
  UGuiForm::OnOpen(userData);
  RefreshList();
}

void LangueUI::RefreshList() {
  int language = LanguageTool::CurrentLanguage();
  for (size_t i = 0; i < _langugeUIDatas.size(); ++i) {
    if (_langugeUIDatas[i].Language != language) continue;
    _current = static_cast<int>(i);
    if (_langugeUIDatas[i].Choose) _langugeUIDatas[i].Choose->SetActive(true);
  }
}

void LangueUI::OnclickBtn(size_t index) {
  if (index >= _langugeUIDatas.size() || static_cast<int>(index) == _current) return;
  // _current stays -1 until a refresh finds a match, so it is tested before it is used as an
  // index.
  if (_current >= 0 && _langugeUIDatas[static_cast<size_t>(_current)].Choose)
    _langugeUIDatas[static_cast<size_t>(_current)].Choose->SetActive(false);
  LangugeUIData& item = _langugeUIDatas[index];
  if (item.Choose) item.Choose->SetActive(true);
  _current = static_cast<int>(index);
  LanguageTool::SetLanguage(item.Language);
  Close(true);
}

}  // namespace game
