#pragma once
// Who works a station: one character charges for a second of game time, then becomes the worker.
#include <functional>
#include <memory>

namespace game {

class StationWorker;

// Shared with the characters, who declare its values.
enum class ChargedStatus;

class ChargedManager {
 public:
  ChargedManager() = default;
  ChargedManager(const ChargedManager&) = delete;
  ChargedManager& operator=(const ChargedManager&) = delete;

  StationWorker* Worker = nullptr;
  StationWorker* StayCharged = nullptr;
  float StayTimer = 0;
  std::function<void()> ClearWorkHandle;
  bool WorkerIsOnTheWay = false;

  // A charge may begin: nobody charges (a worked station can be taken over).
  bool StartCharged() const;
  // The station is free: the staff's test.
  bool CanEnterCharged() const;
  void StartCharged(StationWorker& role);
  void UpdateCharged(float t, const std::function<void()>& success);
  void SuccessCharged(const std::function<void()>& callback);
  void ClearWorkStatus(StationWorker& role, const std::function<void()>& callback);
  void ClearWork();
  void PlayWorkAudio(int audioID);
  void StopWorkAudio();
  void PlayChargedAudio();
  void StopChargedAudio();
  bool IsCharging() const;
  ChargedStatus Status() const { return _chargedStatus; }
  int ChargedAudioId() const { return _chargedAudioId; }
  int WorkAudioId() const { return _audioId; }
  // Lets a worker that outlives the station tell that it is gone.
  std::weak_ptr<const int> LifeToken() const { return _life; }

 private:
  int _chargedAudioId = -1;
  int _audioId = -1;
  ChargedStatus _chargedStatus{};  // CS_NONE
  std::shared_ptr<const int> _life = std::make_shared<const int>(0);
};

}  // namespace game
