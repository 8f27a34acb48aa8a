/*
 * Plays two kinds of tips, chosen in OnOpen by the type of the user data. Ordinary texts go from
 * ShowTip into a queue; OnUpdate takes them out one at a time and InternalShowTip plays each on a
 * pooled copy of the content node, which returns to the unused list when its tween completes.
 * Special tips skip the queue: each gets its own panel, a timer that adds its lines and a tween
 * that ends by destroying it. Closing the form destroys the special panels still open.
 */
#include "game/frame/common_tip_form.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "game/frame/timer_manager.h"
#include "kit/tween/sequence.h"
#include "kit/tween/tweens.h"

namespace game {

namespace {
void SetChildText(engine::Transform& parent, const std::string& text) {
  if (engine::Transform* child = parent.Find("Text"))
    if (auto* label = child->gameObject().GetComponent<engine::Text>()) label->text = text;
}

// Adds the group on first use, so a template need not carry one to be faded.
engine::CanvasGroup* GroupOf(engine::GameObject& obj) {
  if (auto* g = obj.GetComponent<engine::CanvasGroup>()) return g;
  return obj.AddComponent<engine::CanvasGroup>();
}
}  // namespace

void CommonTipForm::OnInit(const fw::UserData& userData) {
  UGuiForm::OnInit(userData);
  _specialData.clear();
  int screenHeight = engine::Engine::HasCurrent() ? engine::Engine::Current().screenHeight : 0;
  // For a height of 1920, 1920 * 0.12 is 230.4, cut to 230, which leaves 510. Without an engine
  // the height is 0 and the result 740.
  _specialMaxDistence = 740 - static_cast<int>(screenHeight * 0.12);
}

void CommonTipForm::OnOpen(const fw::UserData& userData) {
  UGuiForm::OnOpen(userData);
  // The content node is the template for copies, so it stays invisible itself; InternalShowTip
  // sets each copy's alpha back to 1.
  if (mTrans_Content) GroupOf(mTrans_Content->gameObject())->alpha = 0;
  if (const auto* tip = std::any_cast<TipsData>(&userData)) ShowTip(*tip);
  else if (const auto* special = std::any_cast<SpecialData>(&userData)) ShowSpecialTip(*special);
}

void CommonTipForm::ShowTip(const TipsData& data) {
  double now = engine::Time::time();
  auto it = m_TipLastShowTime.find(data.content);
  // The same text again within the window is dropped whole, its finish action too.
  if (it != m_TipLastShowTime.end() && now - it->second < kRepeatWindow) return;
  m_WillShowTips.push_back(data.content);
  // A dropped repeat does not renew this time. Accepted at 10.0, a text is dropped at 10.6 and
  // accepted again at 11.0.
  m_TipLastShowTime[data.content] = now;
  finishAction = data.finishAction;
}

void CommonTipForm::OnUpdate(double elapseSeconds, double realElapseSeconds) {
  UGuiForm::OnUpdate(elapseSeconds, realElapseSeconds);
  // One call starts a single tip, so a burst of three needs more than 0.7 s from its first start
  // to its third.
  if (m_WillShowTips.empty() || engine::Time::time() - m_LastUseTipTime <= kTipSpacing) return;
  std::string text = std::move(m_WillShowTips.front());
  m_WillShowTips.pop_front();
  InternalShowTip(text);
}

void CommonTipForm::InternalShowTip(const std::string& text) {
  m_LastUseTipTime = engine::Time::time();
  // Handles to destroyed objects test false; dropping them first makes front() below a live tip.
  std::erase_if(m_UnusedTips, [](const auto& h) { return !h; });
  engine::Transform* tip = nullptr;
  if (!m_UnusedTips.empty()) {
    tip = m_UnusedTips.front().Get();
    m_UnusedTips.erase(m_UnusedTips.begin());
  } else {
    if (!mTrans_Content || !mTrans_ContentNode) return;
    tip = &engine::Instantiate(mTrans_Content->gameObject(), mTrans_ContentNode.Get())->transform();
  }
  m_UsedTips.push_back(tip);
  // A recycled tip ended its last run raised and faded out, so its placement and alpha must be
  // reset before it plays again.
  tip->SetLocalPosition({0, 0, 0});
  tip->SetLocalScale({1, 1, 1});
  if (auto* rect = tip->gameObject().GetComponent<engine::RectTransform>()) rect->SetAnchoredPosition({0, 0});
  SetChildText(*tip, text);
  engine::CanvasGroup* group = GroupOf(tip->gameObject());
  group->alpha = 1;

  engine::Handle<engine::Transform> handle(tip);
  // Join runs the fade alongside the rise, so with the default times the tip is back in the pool
  // 2.5 s after its start.
  kit::NewSequence()
      .AppendInterval(showTime)
      .Append(kit::LocalMoveY(*tip, kRiseTo, moveTime))
      .Join(kit::Fade(*group, 0, moveTime))
      .OnComplete([this, handle, self = engine::Handle<CommonTipForm>(this)] {
        // The form may be gone by now; no member may be touched before this check.
        if (!self) return;
        std::erase_if(m_UsedTips, [&](const auto& h) { return h == handle || !h; });
        if (handle) m_UnusedTips.push_back(handle);
        if (finishAction) {
          // The field is emptied before the call, so an action that shows another tip does not
          // have its new finish action wiped afterwards.
          auto action = std::move(finishAction);
          finishAction = nullptr;
          action();
        }
      });
}

void CommonTipForm::ShowSpecialTip(const SpecialData& data) {
  if (!SpcialTipEntity) return;
  engine::GameObject* panel = engine::Instantiate(*SpcialTipEntity, &transform());
  panel->SetActive(true);
  // Keys only count up, so a finishing panel erases its own entry and no newer one.
  int key = _nextSpecial++;
  _specialData[key] = panel;
  engine::Handle<engine::GameObject> panelHandle(panel);
  engine::Transform* lineTemplate = panel->transform().Find("Bg");
  engine::Handle<engine::Transform> lineHandle(lineTemplate);

  if (!data.Words.empty() && lineTemplate) {
    // The counter must outlive this call and be shared by copies of the callback, hence the shared
    // pointer; the words are copied for the same lifetime reason.
    auto index = std::make_shared<int>(0);
    std::vector<std::string> words = data.Words;
    TimerManager::Instance().AddTimer(0.1, static_cast<int>(words.size()), 0, [panelHandle, lineHandle, index, words] {
      // A panel gone with the form makes no more lines.
      if (!panelHandle || !lineHandle || *index >= static_cast<int>(words.size())) return;
      engine::GameObject* line = engine::Instantiate(lineHandle->gameObject(), &panelHandle->transform());
      line->SetActive(true);
      // Lines stack downwards: the third, with index 2, sits at y -140.
      line->transform().SetLocalPosition({0, -kLineStep * static_cast<float>(*index), 0});
      SetChildText(line->transform(), words[static_cast<size_t>(*index)]);
      line->transform().SetLocalScale({0, 0, 0});
      kit::NewSequence()
          .Append(kit::Scale(line->transform(), 1.1f, 0.2f).SetEase(kit::Ease::OutSine))
          .Append(kit::Scale(line->transform(), 1.0f, 0.2f).SetEase(kit::Ease::OutSine));
      ++*index;
    });
  }

  engine::CanvasGroup* group = GroupOf(*panel);
  group->alpha = 1;
  std::function<void()> action = data.finishAction;
  auto self = engine::Handle<CommonTipForm>(this);
  kit::NewSequence()
      .Append(kit::LocalMoveY(panel->transform(), static_cast<float>(_specialMaxDistence), _specialMoveTime)
                  .SetEase(kit::Ease::OutSine))
      .Append(kit::Fade(*group, 0, _specialFadeTime))
      .OnComplete([this, self, key, panelHandle, action] {
        // The action was captured by value and needs nothing from the form, so it runs outside the
        // self check that guards the map.
        if (action) action();
        if (panelHandle) engine::Destroy(panelHandle.Get());
        if (self) _specialData.erase(key);
      });
}

void CommonTipForm::CleanSpecialTip() {
  for (auto& [key, panel] : _specialData)
    if (panel) engine::Destroy(panel.Get());
  _specialData.clear();
}

void CommonTipForm::OnClose(bool isShutdown, const fw::UserData& userData) {
  CleanSpecialTip();
  UGuiForm::OnClose(isShutdown, userData);
}

}  // namespace game
