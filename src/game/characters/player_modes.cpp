// The player's chase (net) and swatter modes and the one-shot action lock they share.
#include "engine/game_object.h"
#include "engine/render/animator.h"
#include "engine/transform.h"
#include "game/characters/player.h"
#include "game/frame/timer_manager.h"

namespace game {

namespace {
constexpr const char* kNetPool = "Catch";
constexpr const char* kSwatterPool = "CatchLocust";
constexpr int kSwingSound = 43;
constexpr int kInsecticideSound = 44;

CharacterWorld& World() { return CharacterWorld::Current(); }
bool HaveInsecticide() { return World().haveInsecticide && World().haveInsecticide(); }
}  // namespace

void Player::PlayAction(const std::string& action, bool focus) {
  if (_isCapturing) {
    engine::Animator* anim = _animator.Get();
    if (!anim || _isCaptureAction) return;
    std::string name = action == "Capturing" ? action : "Capture" + action;
    if (name == _currentAction) return;
    anim->Play(name, 0, 0.0f);
    _currentAction = name;
    if (name == "Capturing") StartActionLock(false);
    return;
  }
  if (_isDeinsectization) {
    engine::Animator* anim = _animator.Get();
    if (!anim || _isCaptureAction) return;
    bool swing = action == "InsectCatching" || action == "Disinsection";
    std::string name = swing ? action : (HaveInsecticide() ? "Disinsection" : "InsectCatch") + action;
    // A second swing in a row still takes the lock, or the chef would stay caught for good.
    if (name == _currentAction && !swing) return;
    anim->Play(name, 0, 0.0f);
    _currentAction = name;
    if (swing) {
      if (engine::GameObject* sw = _swatter.Get()) sw->SetActive(false);
      StartActionLock(true);
    }
    return;
  }
  Role::PlayAction(action, focus);
}

void Player::StartActionLock(bool swing) {
  _isCaptureAction = true;
  std::weak_ptr<const int> life = _life;
  _lockTimer = TimerManager::Instance().AddTimer(0, 1, kActionLockSeconds, [this, life, swing] {
    if (life.expired()) return;
    _lockTimer = 0;
    _isCaptureAction = false;
    if (!swing) return;
    _isCatching = false;
    if (engine::GameObject* fx = _repel_Effect.Get()) fx->SetActive(false);
    if (engine::GameObject* sw = _swatter.Get()) sw->SetActive(true);
  });
}

void Player::PlaceInFront(engine::GameObject* tool) {
  tool->transform().SetParent(_modelTransform.Get(), false);
  tool->transform().SetLocalPosition({0, 0.1f, 1});
  tool->transform().SetLocalRotation(engine::Quat::Identity());
  tool->transform().SetLocalScale({1, 1, 1});
}

void Player::StartCapture() {
  _isCapturing = true;
  BreakOffWork();
  if (!_net) {
    if (engine::GameObject* net = SpawnFromPool(kNetPool, true)) {
      PlaceInFront(net);
      _net = net;
      if (World().armNet) World().armNet(net, *this);
    }
  }
  Role::SetActiveAttach(false);
  PlayAction("Idle", false);
}

void Player::CatchThielf(IThiefTarget& thielf) {
  engine::Transform* body = _modelTransform.Get();
  engine::Transform* target = thielf.GetRoot();
  if (body && target) body->LookAt(target->position(), body->rotation() * engine::Vec3::Up());
  PlayAction("Capturing", false);
  _isCatching = true;
  thielf.BeCatch();
}

void Player::EndCatch() {
  engine::GameObject* net = _net.Get();
  if (!net) return;
  if (World().disarmNet) World().disarmNet(net);
  RecycleToPool(kNetPool, net);
  _net = nullptr;
}

void Player::EndCapture() {
  _isCapturing = false;
  Role::SetActiveAttach(true);
  PlayAction("Idle", false);
}

void Player::SetDeinsectization() {
  _isDeinsectization = true;
  if (_swatter) return;
  Role::SetActiveAttach(false);
  engine::GameObject* sw = SpawnFromPool(kSwatterPool, true);
  if (!sw) return;
  PlaceInFront(sw);
  _swatter = sw;
  if (World().armSwatter) World().armSwatter(sw, *this, true);
}

void Player::Deinsectization() {
  if (_isCaptureAction) return;  // mid-swing: the swatter is put away
  _isCatching = true;
  if (HaveInsecticide()) {
    PlayAction("Disinsection", false);
    if (engine::GameObject* fx = _repel_Effect.Get()) fx->SetActive(true);
    PlaySceneSound(kInsecticideSound);
  } else {
    PlayAction("InsectCatching", false);
    PlaySceneSound(kSwingSound);
  }
}

void Player::EndDeinsectization() {
  _isDeinsectization = false;
  engine::GameObject* sw = _swatter.Get();
  if (!sw) return;
  Role::SetActiveAttach(true);
  if (World().armSwatter) World().armSwatter(sw, *this, false);
  RecycleToPool(kSwatterPool, sw);
  _swatter = nullptr;
}

}  // namespace game
