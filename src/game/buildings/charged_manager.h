#pragma once
// Who works a station: one character charges for a second of game time, then becomes the worker.
#include <functional>

namespace game {

class StationWorker;

enum class ChargedStatus { CS_NONE = 0, CS_START = 1, CS_ING = 2, CS_END = 3 };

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
  bool IsCharging() const { return _chargedStatus == ChargedStatus::CS_ING; }
  ChargedStatus Status() const { return _chargedStatus; }
  int ChargedAudioId() const { return _chargedAudioId; }
  int WorkAudioId() const { return _audioId; }

 private:
  int _chargedAudioId = -1;
  int _audioId = -1;
  ChargedStatus _chargedStatus = ChargedStatus::CS_NONE;
};

}  // namespace game
