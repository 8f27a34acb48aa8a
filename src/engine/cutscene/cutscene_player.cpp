/*
 * Reads a timeline from JSON once and then plays it against the clock, switching objects, starting
 * animations and sounds, and notifying receivers. Play and Update both hand a span of time to
 * Advance, which acts on what falls inside it. Notified code may stop or destroy the player, so
 * `playing_` is checked again as the tracks are walked.
 */
#include "engine/cutscene/cutscene_player.h"

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/render/animator.h"
#include "engine/render/audio_source.h"
#include "engine/scene_file.h"

namespace engine {
namespace {
// A static inside a function is built on first use, so it is ready even if called during start-up
// of other statics.
std::string& ContentRoot() {
  static std::string root = "content";
  return root;
}
// A missing key and a value of the wrong type both give the fallback.
double Num(const Json& j, const char* key, double fallback = 0) {
  auto it = j.find(key);
  return it != j.end() && it->is_number() ? it->get<double>() : fallback;
}
std::string Str(const Json& j, const char* key) {
  auto it = j.find(key);
  return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
}
}  // namespace

void CutscenePlayer::SetContentRoot(std::string root) { ContentRoot() = std::move(root); }

// Parses once: after a success, later changes to `asset` or `timeline` have no effect. A failure
// leaves `loaded_` false, so the next call tries again.
bool CutscenePlayer::Load() {
  if (loaded_) return true;
  Json data = timeline;
  if (data.is_null() && !asset.empty()) {
    std::string error;
    auto file = SceneLoader::ReadJsonFile(ContentRoot() + "/" + asset, error);
    if (!file) {
      LOG_ERROR("cut scene '{}': {}", asset, error);
      return false;
    }
    data = *file;
  }
  if (!data.is_object()) {
    LOG_ERROR("cut scene on '{}': no timeline", gameObject().name());
    return false;
  }
  // Read before the tracks, because a clip without an "end" lasts until the duration.
  duration_ = Num(data, "duration");
  tracks_.clear();
  if (auto it = data.find("tracks"); it != data.end() && it->is_array()) {
    for (const Json& tj : *it) {
      if (!tj.is_object()) continue;
      Track t;
      t.type = Str(tj, "type");
      t.name = Str(tj, "name");
      // Without a binding the index is -1, for which Bound returns null.
      t.binding = static_cast<int>(Num(tj, "binding", -1));
      if (auto c = tj.find("clips"); c != tj.end() && c->is_array())
        for (const Json& cj : *c)
          t.clips.push_back({Num(cj, "start"), Num(cj, "end", duration_), Str(cj, "state"), Str(cj, "clip")});
      if (auto m = tj.find("markers"); m != tj.end() && m->is_array())
        for (const Json& mj : *m) t.markers.push_back({Num(mj, "time"), Str(mj, "name")});
      tracks_.push_back(std::move(t));
    }
  }
  loaded_ = true;
  return true;
}

GameObject* CutscenePlayer::Bound(const Track& t) const {
  if (t.binding < 0 || t.binding >= static_cast<int>(bindings.size())) return nullptr;
  return bindings[t.binding].Get();
}

std::vector<CutscenePlayer::Output> CutscenePlayer::Outputs() {
  std::vector<Output> out;
  if (!Load()) return out;
  for (const Track& t : tracks_) out.push_back({t.name, Bound(t)});
  return out;
}

// Restarts from zero even when already playing. The start of -1 makes Advance include clips and
// markers at time 0, which a span open at 0 would miss.
void CutscenePlayer::Play() {
  if (!Load()) return;
  playing_ = true;
  time_ = 0;
  Advance(-1, 0);
}

// `playing_` is cleared first, so if switching an object off leads back here through OnDisable,
// the second call returns at once.
void CutscenePlayer::Stop() {
  if (!playing_) return;
  playing_ = false;
  // Activation tracks let go of their objects.
  for (const Track& t : tracks_)
    if (t.type == "activation")
      if (GameObject* g = Bound(t)) g->SetActive(false);
}

void CutscenePlayer::OnEnable() {
  if (playOnAwake) Play();
}

void CutscenePlayer::OnDisable() { Stop(); }

void CutscenePlayer::Update() {
  if (!playing_) return;
  double from = time_;
  // The next span starts where this one ended, so spans neither overlap nor leave gaps.
  time_ += Time::deltaTime();
  Advance(from, time_);
  if (playing_ && time_ >= duration_) Stop();
}

// Runs what happens in (from, to]; `from` < 0 is the start of play, which includes time 0.
void CutscenePlayer::Advance(double from, double to) {
  for (size_t i = 0; i < tracks_.size() && playing_; ++i) {
    const Track& t = tracks_[i];
    GameObject* g = Bound(t);
    if (t.type == "activation") {
      if (!g) continue;
      bool on = false;
      // The end is exclusive: a clip from 2 to 5 is on at 2 and off at 5, so clips that touch keep
      // the object on without a flicker.
      for (const Clip& c : t.clips) on = on || (c.start <= to && to < c.end);
      if (g->activeSelf() != on) g->SetActive(on);
    } else if (t.type == "animation" || t.type == "audio") {
      if (!g) continue;
      for (const Clip& c : t.clips) {
        // Fires once, in the update whose span holds the start: a clip at 1.0 starts in the span
        // 0.98 to 1.02 and not in the next one, which begins after it.
        if (!(c.start > from && c.start <= to) && !(from < 0 && c.start <= 0)) continue;
        if (t.type == "animation") {
          if (auto* a = g->GetComponent<Animator>()) a->Play(c.state, -1, 0.0f);
        } else if (auto* s = g->GetComponent<AudioSource>()) {
          // A clip without a name plays whatever the source already has.
          if (!c.clip.empty()) s->clip = c.clip;
          s->Play();
        }
      }
    } else if (t.type == "signal") {
      for (const Marker& m : t.markers) {
        if (!(m.time > from && m.time <= to) && !(from < 0 && m.time <= 0)) continue;
        if (!g) continue;
        Handle<CutscenePlayer> self(this);
        // Receivers are collected as handles before the first call, because OnNotify may add,
        // remove or destroy components, which would upset a loop over the live list.
        std::vector<Handle<Component>> receivers;
        for (auto& comp : g->components())
          if (dynamic_cast<INotificationReceiver*>(comp.get())) receivers.emplace_back(comp.get());
        for (auto& h : receivers)
          if (Component* c = h.Get()) dynamic_cast<INotificationReceiver*>(c)->OnNotify(m.name);
        if (!self || !playing_) return;  // a receiver stopped or destroyed the cut scene
      }
    }
  }
}

void RegisterCutsceneComponents() {
  ComponentRegistry::Instance()
      .Register<CutscenePlayer>("CutscenePlayer")
      .Field("asset", &CutscenePlayer::asset)
      .Field("timeline", &CutscenePlayer::timeline)
      .Field("bindings", &CutscenePlayer::bindings)
      .Field("playOnAwake", &CutscenePlayer::playOnAwake);
}

}  // namespace engine
