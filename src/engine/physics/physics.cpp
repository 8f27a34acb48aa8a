#include "engine/physics/physics.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/layers.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/collider.h"

namespace engine {

double Physics::stepTime_ = 0.02;

namespace {
bool Live(const Handle<Collider>& h) {
  Collider* c = h.Get();
  return c && c->isActiveAndEnabled();
}
}  // namespace

Physics::~Physics() {
  for (Collider* c : colliders_) c->registeredIn_ = nullptr;
}

double Physics::StepTime() { return stepTime_; }

void Physics::OnComponentLive(Component& c) {
  auto* col = dynamic_cast<Collider*>(&c);
  if (!col || col->registeredIn_ == this) return;
  col->registeredIn_ = this;
  colliders_.push_back(col);
}

void Physics::OnComponentDead(Component& c) {
  auto* col = dynamic_cast<Collider*>(&c);
  if (col && col->registeredIn_ == this) Forget(col);
}

void Physics::Forget(Collider* c) {
  c->registeredIn_ = nullptr;
  colliders_.erase(std::remove(colliders_.begin(), colliders_.end(), c), colliders_.end());
  // Leaving silently: a collider that is switched off, deactivated or destroyed gets no Exit.
  pairs_.erase(std::remove_if(pairs_.begin(), pairs_.end(),
                              [c](const Pair& p) {
                                return p.trigger.Get() == c || p.other.Get() == c || !p.trigger || !p.other;
                              }),
               pairs_.end());
}

GameObject* Physics::BodyOf(const Collider& c) {
  for (GameObject* g = &c.gameObject(); g; g = g->ParentObject())
    for (auto& comp : g->components()) {
      Component* k = comp.get();
      if (k->IsAlive() && (dynamic_cast<Rigidbody*>(k) || dynamic_cast<CharacterController*>(k))) return g;
    }
  return nullptr;
}

void Physics::CollectEntries() {
  entries_.clear();
  for (Collider* c : colliders_) {
    if (!c->isActiveAndEnabled()) continue;
    Shape s = c->WorldShape();
    entries_.push_back({c, BodyOf(*c), s, s.GetBounds(), c->CreationSeq()});
  }
  std::sort(entries_.begin(), entries_.end(), [](const Entry& a, const Entry& b) { return a.seq < b.seq; });
}

void Physics::FindOverlaps() {
  current_.clear();
  // Broad phase: sweep the entries in order of their bounds' low x, so each one meets only those
  // whose x range it reaches, and the pass stays near linear as a street fills with walkers.
  sweep_.clear();
  for (size_t i = 0; i < entries_.size(); ++i) sweep_.push_back(i);
  // A bound that is not a number sorts last and meets nothing, as it never intersects.
  auto lowX = [this](size_t i) {
    const float x = entries_[i].bounds.min.x;
    return std::isnan(x) ? std::numeric_limits<float>::infinity() : x;
  };
  std::sort(sweep_.begin(), sweep_.end(), [&](size_t a, size_t b) { return lowX(a) < lowX(b); });
  for (size_t s = 0; s < sweep_.size(); ++s) {
    const Entry& first = entries_[sweep_[s]];
    for (size_t u = s + 1; u < sweep_.size(); ++u) {
      const Entry& second = entries_[sweep_[u]];
      if (second.bounds.min.x > first.bounds.max.x) break;
      // Static colliders never meet each other. A bodied entry leads, the earlier one when both
      // are bodied, so every pair is tested as it always was.
      if (!first.body && !second.body) continue;
      const bool firstLeads = first.body && (!second.body || first.seq < second.seq);
      const Entry& a = firstLeads ? first : second;
      const Entry& b = firstLeads ? second : first;
      if (!a.collider->isTrigger && !b.collider->isTrigger) continue;
      if (a.body == b.body) continue;
      if (!Layers::Collides(a.collider->gameObject().layer(), b.collider->gameObject().layer())) continue;
      if (!a.bounds.Intersects(b.bounds) || !Overlaps(a.shape, b.shape)) continue;
      // The trigger side is the trigger (the earlier one when both are).
      bool aFirst = a.collider->isTrigger && (!b.collider->isTrigger || a.seq < b.seq);
      const Entry& t = aFirst ? a : b;
      const Entry& o = aFirst ? b : a;
      current_.push_back({t.seq, o.seq, Handle<Collider>(t.collider), Handle<Collider>(o.collider)});
    }
  }
  std::sort(current_.begin(), current_.end());
}

void Physics::Step(double dt) {
  stepTime_ = dt;
  ++stepCount_;
  if (stepping_) return;  // a handler cannot run a pass inside the pass
  stepping_ = true;
  CollectEntries();
  FindOverlaps();

  // Both lists are sorted by (trigger, other): one merge gives Enter, Stay and Exit in pair order.
  pending_.clear();
  size_t i = 0, j = 0;
  while (i < pairs_.size() || j < current_.size()) {
    if (j == current_.size() || (i < pairs_.size() && pairs_[i] < current_[j])) {
      const Pair& p = pairs_[i++];
      if (Live(p.trigger) && Live(p.other)) pending_.push_back({Event::Exit, p.trigger, p.other});
    } else if (i == pairs_.size() || current_[j] < pairs_[i]) {
      const Pair& p = current_[j++];
      pending_.push_back({Event::Enter, p.trigger, p.other});
    } else {
      const Pair& p = current_[j++];
      ++i;
      pending_.push_back({Event::Stay, p.trigger, p.other});
    }
  }
  pairs_.swap(current_);
  current_.clear();
  entries_.clear();
  stepping_ = false;

  // Handlers may switch off or destroy anything; every delivery checks both sides again.
  for (size_t k = 0; k < pending_.size(); ++k) Deliver(pending_[k]);
  pending_.clear();
}

void Physics::Deliver(const Pending& p) {
  if (!Live(p.trigger) || !Live(p.other)) return;
  DeliverTo(*p.trigger.Get(), *p.other.Get(), p.event, p);
  if (!Live(p.trigger) || !Live(p.other)) return;
  DeliverTo(*p.other.Get(), *p.trigger.Get(), p.event, p);
}

void Physics::DeliverTo(Collider& self, Collider& peer, Event e, const Pending& p) {
  receivers_.clear();
  for (auto& c : self.gameObject().components()) receivers_.emplace_back(c.get());
  for (size_t k = 0; k < receivers_.size(); ++k) {
    if (!Live(p.trigger) || !Live(p.other)) break;
    Component* c = receivers_[k].Get();
    if (!c || !c->isActiveAndEnabled()) continue;
    switch (e) {
      case Event::Enter: c->OnTriggerEnter(peer); break;
      case Event::Stay: c->OnTriggerStay(peer); break;
      case Event::Exit: c->OnTriggerExit(peer); break;
    }
  }
  receivers_.clear();
}

bool Physics::Raycast(const Ray& ray, float maxDistance, int layerMask, RaycastHit& hit, bool hitTriggers) {
  Physics& self = Engine::Current().physics();
  bool found = false;
  Ray r{ray.origin, ray.direction.Normalized()};
  if (r.direction.SqrLength() < 0.5f) return false;
  for (Collider* c : self.colliders_) {
    if (!c->isActiveAndEnabled() || (c->isTrigger && !hitTriggers)) continue;
    int layer = c->gameObject().layer();
    if (layer < 0 || layer >= 32 || !((static_cast<uint32_t>(layerMask) >> layer) & 1u)) continue;
    float d;
    Vec3 n;
    if (!RaycastShape(c->WorldShape(), r, found ? hit.distance : maxDistance, d, n)) continue;
    if (found && d >= hit.distance) continue;
    found = true;
    hit = {r.GetPoint(d), n, d, c};
  }
  return found;
}

std::vector<Collider*> Physics::OverlapSphere(Vec3 center, float radius, int layerMask, bool hitTriggers) {
  Physics& self = Engine::Current().physics();
  std::vector<Collider*> out;
  Shape probe = Shape::Sphere(center, radius);
  Bounds pb = probe.GetBounds();
  for (Collider* c : self.colliders_) {
    if (!c->isActiveAndEnabled() || (c->isTrigger && !hitTriggers)) continue;
    int layer = c->gameObject().layer();
    if (layer < 0 || layer >= 32 || !((static_cast<uint32_t>(layerMask) >> layer) & 1u)) continue;
    Shape s = c->WorldShape();
    if (pb.Intersects(s.GetBounds()) && Overlaps(probe, s)) out.push_back(c);
  }
  return out;
}

void Physics::SolidCandidates(const Collider& mover, GameObject* body, const Bounds& area,
                              std::vector<Shape>& out) const {
  out.clear();
  int layer = mover.gameObject().layer();
  for (Collider* c : colliders_) {
    if (c == &mover || c->isTrigger || !c->isActiveAndEnabled()) continue;
    if (!Layers::Collides(layer, c->gameObject().layer())) continue;
    Shape s = c->WorldShape();
    if (!s.GetBounds().Intersects(area)) continue;
    if (body && BodyOf(*c) == body) continue;
    out.push_back(s);
  }
}

}  // namespace engine
