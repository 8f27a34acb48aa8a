#pragma once
// World markers that float over an object and face the camera: the work marker of the player and
// of staff, the fill marker over a kitchen shelf, the wine bucket's panel.
#include <functional>
#include <string>

#include "engine/math.h"
#include "engine/object.h"

namespace engine {
class Camera;
class GameObject;
}  // namespace engine

namespace game {

class HUD {
 public:
  virtual ~HUD() = default;

  engine::Handle<engine::GameObject> Owner;
  engine::Handle<engine::GameObject> GO;
  engine::Handle<engine::Camera> MainCamera;
  std::string AssetName;
  float Height = 1.8f;
  bool NeedRemove = false;

  virtual void Initialize(const std::function<void(HUD&)>& callback);
  virtual void Update(float elapseSeconds);
  virtual void Shut() {}
  virtual void SetWorkProgress(bool /*active*/, float /*t*/) {}
  virtual void SetWorkIcon(const std::string& /*name*/) {}

  void SetOwner(engine::GameObject* owner) { Owner = owner; }

 protected:
  // Takes the canvas from its pool and hangs it under the shared root.
  engine::GameObject* TakeCanvas(const std::string& pool);
  void ReturnCanvas(const std::string& pool);
  engine::Vec3 _lastPos{};
};

// The work marker: an icon of the current work and a filling ring.
class HUDWorker : public HUD {
 public:
  void Initialize(const std::function<void(HUD&)>& callback) override;
  void Shut() override;
  void SetWorkProgress(bool active, float t) override;
  void SetWorkIcon(const std::string& name) override;
  const std::string& WorkIconName() const { return _workIconName; }

 protected:
  virtual const char* PoolName() const = 0;

 private:
  engine::Handle<engine::GameObject> work;
  engine::Handle<engine::GameObject> _workIcon;
  engine::Handle<engine::GameObject> _workCharged;
  std::string _workIconName;
};

class HUDPlayer : public HUDWorker {
 protected:
  const char* PoolName() const override { return "PlayerCanvas"; }
};

class HUDNpc : public HUDWorker {
 protected:
  const char* PoolName() const override { return "NpcCanvas"; }
};

class HUDCapacity : public HUD {
 public:
  void Initialize(const std::function<void(HUD&)>& callback) override;
  void Shut() override;
  void SetCapacity(int cur, int max, float height);
  void SetActive(bool active);

 private:
  engine::Handle<engine::GameObject> _content;
  engine::Handle<engine::GameObject> _capacity;
};

// The wine bucket's panel; its own parts belong to wine making.
class HUDWineMaking : public HUD {
 public:
  void Initialize(const std::function<void(HUD&)>& callback) override;
  void Shut() override;
};

}  // namespace game
