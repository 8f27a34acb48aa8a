#pragma once
// One guest-tax bubble over a seated rich man or big eater: a countdown with its time text and
// fill, placed over the guest each frame, and a button that asks for a rewarded video (the rich
// man's tip, or the big eater's big-stomach order). The guest is held by handle: once it has gone
// the bubble stops moving and its marker goes, and nothing of the guest is touched.
#include <memory>
#include <string>

#include "engine/object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "game/frame/gm_button.h"

namespace engine {
class GameObject;
}

namespace game {

class Role;

class TaxUI {
 public:
  static constexpr int kRichManDurationConst = 15;
  static constexpr int kStomachDurationConst = 32;
  static constexpr float kRichManDefault = 15;
  static constexpr float kStomachDefault = 20;
  static constexpr int kDefaultRichManPay = 1000;
  static constexpr int kCollectSound = 26;

  TaxUI();
  ~TaxUI();
  TaxUI(const TaxUI&) = delete;
  TaxUI& operator=(const TaxUI&) = delete;

  std::string prefabName;
  bool NeedRemove = false;

  void Init(engine::GameObject* originGo, Role& owner, engine::RectTransform* root);
  void InitStomach(engine::GameObject* originGo, Role& owner, engine::RectTransform* root);
  void Update(float elapseSeconds, float realElapseSeconds);
  void Shut();

  engine::GameObject* Bubble() const { return _bubbleObject.Get(); }
  int Money() const { return _money; }
  float Duration() const { return _duration; }
  bool IsTimeOver() const { return _isTimeOver; }
  int BubbleId() const { return _bubbleId; }
  bool OwnerAlive() const { return _owner && !_ownerLife.expired(); }
  // The button's action, as a tap runs it.
  void Click();

 private:
  // What the video result and the time-out reach; it outlives the bubble so that a late result
  // still pays the rich man once.
  struct Shared {
    int money = kDefaultRichManPay;
    bool paid = false;
    bool ended = false;
    bool* needRemove = nullptr;
  };

  void Place(const std::string& pool, Role& owner, engine::RectTransform* root, int durationConst, float fallback);
  void FindWidgets(bool withMoney);
  void MakeMarker(const std::string& icon);
  void RichManClick();
  void StomachClick();
  Role* Owner() const { return OwnerAlive() ? _owner : nullptr; }

  engine::Handle<engine::GameObject> _bubbleObject;
  Role* _owner = nullptr;
  std::weak_ptr<const int> _ownerLife;
  engine::Handle<engine::Text> _taxText;
  engine::Handle<engine::Text> _timeText;
  engine::Handle<engine::Image> _progress;
  engine::Handle<GMButton> _btn;
  float _timer = 0;
  float _duration = 0;
  bool _isTimeOver = false;
  int _money = kDefaultRichManPay;
  engine::Handle<engine::RectTransform> _root;
  int _bubbleId = -1;
  bool _isStomach = false;
  std::shared_ptr<Shared> _shared = std::make_shared<Shared>();
};

// The lifetime in seconds from a Const row: whole and above 0, else the fallback (logged).
float TaxDuration(int constId, float fallback);
// The rich man's tip from a TipPrice text: a whole number, else 1000 (logged).
int TaxTip(const std::string& tipPrice, int unlockId);

}  // namespace game
