/*
 * Runs a screen form's canvas order, alpha and closing. OnInit fetches or adds the components and
 * caches handles that the later callbacks rely on. Opening and resuming restore full alpha, while
 * Close fades in a routine before handing the form to UIExtension.
 */
#include "game/frame/ugui_form.h"

#include "engine/game_object.h"
#include "engine/ui/rect_transform.h"
#include "framework/sound/sound_service.h"
#include "game/frame/asset_utility.h"
#include "game/frame/game_context.h"
#include "game/frame/game_entry.h"
#include "game/frame/ui_extension.h"

namespace game {

namespace {
struct MainFontTag;
std::string& MainFont() { return ContextValue<MainFontTag, std::string>(); }

template <class T>
T* GetOrAdd(engine::GameObject& obj) {
  if (T* c = obj.GetComponent<T>()) return c;
  return obj.AddComponent<T>();
}
}  // namespace

void StretchOverParent(engine::GameObject& obj) {
  auto* rect = GetOrAdd<engine::RectTransform>(obj);
  rect->SetAnchorMin({0, 0});
  rect->SetAnchorMax({1, 1});
  rect->SetAnchoredPosition({0, 0});
  rect->SetSizeDelta({0, 0});
}

void UGuiForm::Close(bool atOnce) {
  // Stopping a fade already under way keeps a repeated Close from running two routines that would
  // both close the form.
  StopAllRoutines();
  if (atOnce) {
    UIExtension::CloseUIForm(GameEntry::UI(), *this);
    return;
  }
  StartRoutine(CloseCo(kFadeTime));
}

engine::Routine UGuiForm::CloseCo(float duration) {
  // The close follows only if the fade completes; reopening or resuming stops this routine and so
  // cancels the close.
  co_await UIExtension::FadeToAlpha(m_CanvasGroup, 0, duration);
  UIExtension::CloseUIForm(GameEntry::UI(), *this);
}

void UGuiForm::OnInit(const fw::UserData& userData) {
  fw::UIFormLogic::OnInit(userData);
  engine::GameObject& root = gameObject();
  engine::Canvas* canvas = GetOrAdd<engine::Canvas>(root);
  canvas->overrideSorting = true;
  m_CachedCanvas = canvas;
  // Read before any depth change, because OnDepthChanged later adds to sortingOrder and needs the
  // starting value.
  OriginalDepth = canvas->sortingOrder;
  UICamera = canvas->worldCamera;
  m_CanvasGroup = GetOrAdd<engine::CanvasGroup>(root);
  StretchOverParent(root);
  GetOrAdd<engine::GraphicRaycaster>(root);
}

void UGuiForm::ShowAtFullAlpha() {
  if (m_CanvasGroup) m_CanvasGroup->alpha = 0;
  // Routines stop before alpha becomes 1; a closing fade left running would pull it down again.
  StopAllRoutines();
  if (m_CanvasGroup) m_CanvasGroup->alpha = 1;
}

void UGuiForm::OnOpen(const fw::UserData& userData) {
  fw::UIFormLogic::OnOpen(userData);
  ShowAtFullAlpha();
}

void UGuiForm::OnResume() {
  fw::UIFormLogic::OnResume();
  ShowAtFullAlpha();
}

void UGuiForm::OnDepthChanged(int groupDepth, int depthInGroup) {
  int old = Depth();
  fw::UIFormLogic::OnDepthChanged(groupDepth, depthInGroup);
  m_CachedCanvasContainer = gameObject().GetComponentsInChildren<engine::Canvas>(true);
  // Moves the form to 1000 x group + 100 x position + OriginalDepth. With original 5, group 2 and
  // position 3, the first delta is 2300, giving 2305; position 4 then adds 100. Nested canvases
  // get the same delta and keep their offsets.
  int delta = kGroupDepthFactor * groupDepth + kDepthFactor * depthInGroup - old + OriginalDepth;
  for (engine::Canvas* c : m_CachedCanvasContainer) c->sortingOrder += delta;
  m_CachedCanvasContainer.clear();
}

void UGuiForm::PlayUISound(const std::string& name) {
  if (fw::SoundService* sound = GameEntry::Sound()) sound->PlaySound(AssetUtility::GetUISoundAsset(name), "UI");
}

void UGuiForm::SetMainFont(const std::string& font) {
  if (!font.empty()) MainFont() = font;
}

}  // namespace game
