#pragma once
// The thief: comes in disguised as a guest, walks to the first register, turns into its own look,
// takes the whole counter and runs for its own exit with the bills on its arms. The player's net
// catches it (the money comes back) or it escapes (the investigation can get most of it back).
// The scene holds it, not the spawner.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/object.h"
#include "game/characters/npc.h"
#include "kit/tween/tween.h"

namespace game {

struct TBCharacterBase;

class Thielf : public Npc, public IThiefTarget {
 public:
  static constexpr int kDisguiseRow = 8888;
  static constexpr int kStackedBills = 15;
  static constexpr float kSwitchDelay = 0.5f;
  static constexpr float kSpinDelay = 0.5f;
  static constexpr float kSpinSeconds = 0.3f;
  static constexpr float kReleasePlayer = 3.0f;

  Thielf(int id, int fakeId);
  ~Thielf() override;

  int Money = 0;
  int TargetBuilding = 0;  // the robbed register's building id
  bool IsBeCatched = false;
  bool IsGotMoney = false;
  // Whatever the register keeps of this thief; it dies with the thief.
  std::shared_ptr<void> RegisterView;

  void PlayAction(const std::string& action, bool focus = false) override;
  std::optional<std::vector<std::string>> GetStateNames() override;
  void Destroy() override;

  using Role::GetRoot;
  engine::Transform* GetRoot() override { return Role::GetRoot(); }

  bool CheckStealChance() const;
  void ReadyToSteal();
  void SwitchMode();
  void ShowMoney();
  void BeCatch() override;
  void FinishSteal();

  bool IsHug() const { return _isHug; }
  bool IsPaid() const { return _paid; }
  const std::vector<engine::Handle<engine::GameObject>>& Moneys() const { return _moneys; }

 private:
  void AfterSpin();
  void CashFly(engine::GameObject& bill, int index);
  void PayCatch();
  void ReturnBills();

  bool _isHug = false;
  bool _paid = false;
  const TBCharacterBase* _row = nullptr;
  std::vector<engine::Handle<engine::GameObject>> _moneys;
  std::string _realPrefab;
  kit::Tween _spin;
};

}  // namespace game
