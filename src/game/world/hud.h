#pragma once
// World markers that float over an object and face the camera: the work marker of the player and
// of staff, the fill marker over a kitchen shelf, the wine bucket's panel.
#include <functional>
#include <map>
#include <vector>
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

// The wine bucket's marker: one row per needed item with its count ("needRes"), the brewing time
// left ("time") or the wine-ready sign ("gotWine"), by the bucket's state (1, 2, 3; nothing else).
class HUDWineMaking : public HUD {
 public:
  struct NeedRow {
    int itemId = 0;
    int num = 0;
    int needNum = 0;
  };
  void Initialize(const std::function<void(HUD&)>& callback) override;
  void Shut() override;
  void SetState(int state);
  void SetWineRes(const std::vector<NeedRow>& needs);
  void RefreshResText(const NeedRow& need);
  void SetLeftTime(int seconds);
  int State() const { return _state; }
  // The row's label text; empty when the item has no row.
  std::string RowText(int itemId) const;
  std::string TimeText() const { return _timeText; }

 private:
  void ClearRows();
  engine::Handle<engine::GameObject> _needRes, _rowTemplate, _rows, _gotWine, _time, _timeLabel;
  std::map<int, engine::Handle<engine::GameObject>> _rowsById;
  std::map<int, std::string> _rowTexts;
  std::string _timeText;
  int _state = 0;
};

}  // namespace game
