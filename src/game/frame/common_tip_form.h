#pragma once
// The always-open tip layer: ordinary tips queue and start at most one per 0.35 s, stay 1.5 s and
// rise and fade over 1 s; special tips are multi-line panels that write a line every 0.1 s.
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/game_object.h"
#include "engine/transform.h"
#include "game/frame/ugui_form.h"
#include "game/frame/ui_func.h"

namespace game {

class CommonTipForm : public UGuiForm {
 public:
  static constexpr double kRepeatWindow = 1.0;
  static constexpr double kTipSpacing = 0.35;
  static constexpr float kRiseTo = 200;
  static constexpr float kLineStep = 70;

  engine::Handle<engine::Transform> mTrans_Content;
  engine::Handle<engine::Transform> mTrans_ContentNode;
  engine::Handle<engine::GameObject> SpcialTipEntity;
  float showTime = 1.5f;
  float moveTime = 1.0f;
  float _specialFadeTime = 1.0f;
  float _specialMoveTime = 1.0f;
  float _specialSToB = 0.3f;

  void OnInit(const fw::UserData& userData) override;
  void OnOpen(const fw::UserData& userData) override;
  void OnUpdate(double elapseSeconds, double realElapseSeconds) override;
  void OnClose(bool isShutdown, const fw::UserData& userData) override;

  void ShowTip(const TipsData& data);
  void ShowSpecialTip(const SpecialData& data);

  // For tests and the developer panel.
  size_t QueuedCount() const { return m_WillShowTips.size(); }
  const std::vector<engine::Handle<engine::Transform>>& UsedTips() const { return m_UsedTips; }
  const std::vector<engine::Handle<engine::Transform>>& UnusedTips() const { return m_UnusedTips; }
  size_t SpecialCount() const { return _specialData.size(); }
  int specialMaxDistance() const { return _specialMaxDistence; }

 private:
  void InternalShowTip(const std::string& text);
  void CleanSpecialTip();

  std::deque<std::string> m_WillShowTips;
  std::vector<engine::Handle<engine::Transform>> m_UnusedTips;
  std::vector<engine::Handle<engine::Transform>> m_UsedTips;
  double m_LastUseTipTime = 0;
  std::map<std::string, double> m_TipLastShowTime;
  std::function<void()> finishAction;
  std::map<int, engine::Handle<engine::GameObject>> _specialData;
  int _nextSpecial = 1;
  int _specialMaxDistence = 0;
};

}  // namespace game
