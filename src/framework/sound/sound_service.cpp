/*
 * Manages sound playbacks by group and works out the volume that the output receives. PlaySound
 * queues a playback as Loading; the next Update hands it to the output, and later updates move its
 * fade and drop it once the output says it has ended. Playbacks point at their group, so a change
 * of group volume or mute reaches them through ApplyGroup. A serial id of 0 marks a playback for
 * removal, and the marking code is followed by a sweep that erases such entries.
 */
#include "framework/sound/sound_service.h"

#include <algorithm>
#include <cmath>

#include "engine/log.h"

namespace fw {

std::vector<SoundGroupConfig> DefaultSoundGroups() { return {{"Bgm"}, {"Scene"}, {"UI"}}; }

namespace {
// NaN and infinities become 0, so a bad volume gives silence; clamp alone would let NaN through.
float Clamp01(float v) { return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f; }
// Zero, negative and non-finite times mean no fade, which also keeps them out of the divisions
// below.
bool Fades(float seconds) { return std::isfinite(seconds) && seconds > 0; }
}  // namespace

SoundService::SoundService(std::unique_ptr<SoundOutput> output, std::vector<SoundGroupConfig> groups)
    : output_(std::move(output)) {
  for (const auto& g : groups) AddSoundGroup(g);
}

bool SoundService::AddSoundGroup(const SoundGroupConfig& group) {
  if (group.name.empty() || HasSoundGroup(group.name)) {
    FW_ERROR("sound group '{}' is empty or already exists", group.name);
    return false;
  }
  // Groups are allocated one by one so that their addresses stay the same when the vector grows;
  // playbacks keep plain pointers to them.
  groups_.push_back(std::make_unique<Group>(Group{group.name, Clamp01(group.volume), group.mute}));
  return true;
}

SoundService::Group* SoundService::FindGroup(const std::string& name) {
  for (auto& g : groups_)
    if (g->name == name) return g.get();
  return nullptr;
}
const SoundService::Group* SoundService::FindGroup(const std::string& name) const {
  // Casting const away lets both forms share one search, and the search changes nothing.
  return const_cast<SoundService*>(this)->FindGroup(name);
}

bool SoundService::HasSoundGroup(const std::string& name) const { return FindGroup(name) != nullptr; }

float SoundService::GetGroupVolume(const std::string& name) const {
  const Group* g = FindGroup(name);
  return g ? g->volume : -1.0f;
}

bool SoundService::SetGroupVolume(const std::string& name, float volume) {
  Group* g = FindGroup(name);
  if (!g) return false;
  g->volume = Clamp01(volume);
  ApplyGroup(*g);
  return true;
}

bool SoundService::IsGroupMuted(const std::string& name) const {
  const Group* g = FindGroup(name);
  return g && g->mute;
}

bool SoundService::SetGroupMute(const std::string& name, bool mute) {
  Group* g = FindGroup(name);
  if (!g) return false;
  g->mute = mute;
  ApplyGroup(*g);
  return true;
}

SoundService::Playback* SoundService::FindPlayback(int serialId) {
  for (auto& p : playbacks_)
    if (p.serialId == serialId) return &p;
  return nullptr;
}
const SoundService::Playback* SoundService::FindPlayback(int serialId) const {
  return const_cast<SoundService*>(this)->FindPlayback(serialId);
}

// The product of group, own and fade volume: 0.5 * 0.8 * 0.5 gives 0.2. Mute overrides it but
// leaves the group's volume stored for when it is lifted.
float SoundService::FinalVolume(const Playback& p) const {
  if (p.group->mute) return 0.0f;
  return p.group->volume * p.ownVolume * p.fade;
}

void SoundService::SendVolume(Playback& p) {
  // The output does not know a loading playback yet; Start computes its volume later with the
  // group's settings of that moment.
  if (p.state == SoundState::Loading) return;
  float v = FinalVolume(p);
  // An unchanged volume is not sent again, so steady sounds cause no calls.
  if (v == p.sentVolume) return;
  p.sentVolume = v;
  output_->SetVolume(p.serialId, v);
}

void SoundService::ApplyGroup(const Group& group) {
  for (auto& p : playbacks_)
    if (p.group == &group) SendVolume(p);
}

// Returns a serial id, or -1 when the group or the asset does not exist. Nothing reaches the
// output until Update, so a sound stopped before then is not heard.
int SoundService::PlaySound(const std::string& assetPath, const std::string& groupName, const PlaySoundParams& params) {
  Group* group = FindGroup(groupName);
  if (!group) {
    FW_ERROR("cannot play sound '{}': no sound group '{}'", assetPath, groupName);
    return -1;
  }
  if (!output_->HasAsset(assetPath)) {
    FW_ERROR("cannot play sound '{}': no such asset", assetPath);
    return -1;
  }
  Playback p;
  p.serialId = nextSerialId_++;
  p.assetPath = assetPath;
  p.group = group;
  p.loop = params.loop;
  p.ownVolume = Clamp01(params.volumeInSoundGroup);
  p.fadeInSeconds = Fades(params.fadeInSeconds) ? params.fadeInSeconds : 0.0f;
  playbacks_.push_back(std::move(p));
  return playbacks_.back().serialId;
}

// Sets the fade before the volume is computed from it. A fade-in of 2 s starts at 0 and rises by
// 0.5 a second; without one the fade is 1 at once and its rate 0.
void SoundService::Start(Playback& p) {
  p.state = SoundState::Playing;
  p.fade = p.fadeInSeconds > 0 ? 0.0f : 1.0f;
  p.fadeRate = p.fadeInSeconds > 0 ? 1.0f / p.fadeInSeconds : 0.0f;
  p.sentVolume = FinalVolume(p);
  output_->Play(p.serialId, p.assetPath, p.loop, p.sentVolume);
}

// Fades from the present level, so stopping halfway through a fade-in does not jump: from 0.5 over
// 2 s the rate is -0.25 a second. With no fade time, or at level 0 already, the output is stopped
// at once.
void SoundService::BeginStop(Playback& p, float fadeOutSeconds) {
  if (Fades(fadeOutSeconds) && p.fade > 0) {
    p.state = SoundState::FadingOut;
    p.fadeRate = -p.fade / fadeOutSeconds;
    return;
  }
  output_->Stop(p.serialId);
  p.serialId = 0;  // removed by the caller
}

bool SoundService::StopSound(int serialId, float fadeOutSeconds) {
  // Rejects 0, the removal mark, and the -1 that PlaySound returns on failure.
  Playback* p = serialId > 0 ? FindPlayback(serialId) : nullptr;
  if (!p) return false;
  if (p->state == SoundState::Loading) {
    // Still loading, so there is nothing to stop in the output.
    p->serialId = 0;
  } else {
    BeginStop(*p, fadeOutSeconds);
  }
  std::erase_if(playbacks_, [](const Playback& q) { return q.serialId == 0; });
  return true;
}

void SoundService::StopAllLoadedSounds(float fadeOutSeconds) {
  // BeginStop marks entries rather than erasing them, which keeps this loop over the vector valid;
  // the sweep follows it.
  for (auto& p : playbacks_)
    if (p.state != SoundState::Loading) BeginStop(p, fadeOutSeconds);
  std::erase_if(playbacks_, [](const Playback& q) { return q.serialId == 0; });
}

void SoundService::StopAllLoadingSounds() {
  std::erase_if(playbacks_, [](const Playback& q) { return q.state == SoundState::Loading; });
}

bool SoundService::IsLoadingSound(int serialId) const {
  const Playback* p = FindPlayback(serialId);
  return p && p->state == SoundState::Loading;
}

bool SoundService::IsPlayingSound(int serialId) const {
  const Playback* p = FindPlayback(serialId);
  // A sound that is fading out still counts as playing.
  return p && p->state != SoundState::Loading;
}

std::vector<SoundInfo> SoundService::GetPlayingSounds() const {
  std::vector<SoundInfo> out;
  for (const auto& p : playbacks_)
    out.push_back({p.serialId, p.assetPath, p.group->name, p.loop, p.state,
                   p.state == SoundState::Loading ? 0.0f : FinalVolume(p)});
  return out;
}

// Fades follow real time, so scaling the game's time does not change them.
void SoundService::Update(double /*elapse*/, double realElapse) {
  const float dt = static_cast<float>(std::max(0.0, realElapse));
  // Sounds requested since the last update have loaded by now; they start without advancing, so a
  // fade-in begins from silence on the frame the sound is heard.
  for (auto& p : playbacks_) {
    if (p.state == SoundState::Loading) {
      Start(p);
      continue;
    }
    // A rate of 0 means the fade is settled; volume changes then arrive through ApplyGroup.
    if (p.fadeRate == 0) continue;
    p.fade = std::clamp(p.fade + p.fadeRate * dt, 0.0f, 1.0f);
    // A finished fade-in sets its rate to 0, so later updates skip it.
    if (p.fadeRate > 0 && p.fade >= 1.0f) p.fadeRate = 0;
    if (p.state == SoundState::FadingOut && p.fade <= 0.0f) {
      output_->Stop(p.serialId);
      p.serialId = 0;
      continue;
    }
    SendVolume(p);
  }
  // The output advances after the new volumes are sent, and is then asked which clips have ended.
  // Playbacks it no longer plays are marked and swept with those that faded out above.
  output_->Update(realElapse);
  for (auto& p : playbacks_)
    if (p.serialId != 0 && !output_->IsPlaying(p.serialId)) p.serialId = 0;
  std::erase_if(playbacks_, [](const Playback& q) { return q.serialId == 0; });
}

void SoundService::Shutdown() {
  // Loading sounds are dropped without a call to the output, and the started ones are stopped
  // through it.
  StopAllLoadingSounds();
  StopAllLoadedSounds();
}

}  // namespace fw
