/*
 * Hands a station to one character at a time through a short charge. StartCharged(role) opens the
 * charge, UpdateCharged adds up game time, and at kChargeSeconds SuccessCharged moves StayCharged
 * into Worker. ClearWork releases the worker, while ClearWorkStatus takes a given character off
 * the station whether it was charging or working. Both sound ids use -1 for no sound to stop.
 */
#include "game/buildings/charged_manager.h"

#include "game/buildings/building_world.h"
#include "game/buildings/station_worker.h"
#include "game/characters/role.h"

namespace game {

namespace {
constexpr int kChargeSound = 25;
constexpr float kChargeSeconds = 1.0f;
}  // namespace

bool ChargedManager::IsCharging() const { return _chargedStatus == ChargedStatus::CS_ING; }

bool ChargedManager::StartCharged() const {
  return _chargedStatus == ChargedStatus::CS_NONE && StayCharged == nullptr;
}

bool ChargedManager::CanEnterCharged() const {
  return _chargedStatus == ChargedStatus::CS_NONE && Worker == nullptr && StayCharged == nullptr;
}

void ChargedManager::StartCharged(StationWorker& role) {
  // StayCharged must be set before PlayChargedAudio, which reads it to tell whether the player is
  // the one charging.
  StayCharged = &role;
  WorkerIsOnTheWay = false;
  role.StartCharged();
  StayTimer = 0;
  _chargedStatus = ChargedStatus::CS_ING;
  role.SetChargedManager(this);
  PlayChargedAudio();
}

void ChargedManager::UpdateCharged(float t, const std::function<void()>& success) {
  if (_chargedStatus != ChargedStatus::CS_ING || StayCharged == nullptr) return;
  // The timer may pass the limit: steps of 0.4 give 0.4, 0.8 and 1.2, so the third call ends the
  // charge and the role is told 1.2.
  StayTimer += t;
  StayCharged->StayCharged(StayTimer);
  if (StayTimer >= kChargeSeconds) {
    StayCharged->StopCharged();
    StayCharged->SetActiveAttach(false);
    SuccessCharged(success);
  }
}

void ChargedManager::SuccessCharged(const std::function<void()>& callback) {
  // On a takeover the old worker is still here. It is released first, because Worker is
  // overwritten below and its sound and progress display would be left running.
  if (Worker != nullptr) ClearWork();
  _chargedStatus = ChargedStatus::CS_NONE;
  Worker = StayCharged;
  StayCharged = nullptr;
  if (callback) callback();
}

void ChargedManager::ClearWork() {
  StationWorker* worker = Worker;
  if (worker == nullptr) return;
  worker->StopCharged();
  worker->HideWorkProgress();
  worker->SetResetEffectState(false);
  StopWorkAudio();
  worker->SetChargedManager(nullptr);
  Worker = nullptr;
}

void ChargedManager::ClearWorkStatus(StationWorker& role, const std::function<void()>& callback) {
  if (StayCharged == &role) {
    StopChargedAudio();
    role.StopCharged();
    role.SetChargedManager(nullptr);
    StayCharged = nullptr;
  }
  if (Worker == &role) ClearWork();
  _chargedStatus = ChargedStatus::CS_NONE;
  WorkerIsOnTheWay = false;
  if (callback) callback();
  if (ClearWorkHandle) ClearWorkHandle();
}

void ChargedManager::PlayWorkAudio(int audioID) {
  // An id other than -1 blocks a second sound, so repeated calls keep the one already started
  // until StopWorkAudio.
  if (Worker == nullptr || !Worker->IsPlayer() || _audioId != -1) return;
  _audioId = bworld::PlaySound(audioID);
}

void ChargedManager::StopWorkAudio() {
  if (_audioId == -1) return;
  bworld::StopSound(_audioId);
  _audioId = -1;
}

void ChargedManager::PlayChargedAudio() {
  // Each charge of the player starts its own sound; one left from a finished charge is not looped.
  if (StayCharged == nullptr || !StayCharged->IsPlayer()) return;
  _chargedAudioId = bworld::PlaySound(kChargeSound);
}

void ChargedManager::StopChargedAudio() {
  if (_chargedAudioId == -1) return;
  bworld::StopSound(_chargedAudioId);
  _chargedAudioId = -1;
}

}  // namespace game
