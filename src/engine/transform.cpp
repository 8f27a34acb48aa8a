/*
 * Computes world poses from local values and edits the object tree. World values are not cached:
 * position, rotation and lossyScale climb the parent_ chain on each call, and the world setters
 * invert the parent's pose to store a local value. A GameObject is owned by its parent's children_
 * or by a scene's roots, so SetParent has to move that pointer and parent_ together before it
 * reports a changed active state to lifecycle.
 */
#include "engine/transform.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/lifecycle.h"
#include "engine/log.h"

namespace engine {

Vec3 Transform::position() const {
  return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_;
}

void Transform::SetPosition(Vec3 world) {
  localPosition_ = parent_ ? parent_->InverseTransformPoint(world) : world;
}

Quat Transform::rotation() const {
  return parent_ ? (parent_->rotation() * localRotation_).Normalized() : localRotation_;
}

void Transform::SetRotation(Quat world) {
  localRotation_ = (parent_ ? parent_->rotation().Inverse() * world : world).Normalized();
}

// Rotation plays no part, so the skew that an unevenly scaled parent gives a rotated child is not
// represented.
Vec3 Transform::lossyScale() const {
  return parent_ ? Scale(parent_->lossyScale(), localScale_) : localScale_;
}

Vec3 Transform::TransformPoint(Vec3 local) const {
  return position() + rotation() * Scale(lossyScale(), local);
}

// Undoes TransformPoint in reverse order: offset, rotation, then scale. An axis scaled to nearly
// zero has no inverse and yields 0: with scale (2, 0, 1), a rotated offset of (4, 3, 5) gives (2,
// 0, 5).
Vec3 Transform::InverseTransformPoint(Vec3 world) const {
  Vec3 s = lossyScale();
  Vec3 v = rotation().Inverse() * (world - position());
  auto safe = [](float a, float b) { return std::abs(b) > 1e-9f ? a / b : 0.0f; };
  return {safe(v.x, s.x), safe(v.y, s.y), safe(v.z, s.z)};
}

void Transform::LookAt(Vec3 worldTarget, Vec3 up) {
  Vec3 d = worldTarget - position();
  // A target within about 1e-6 units gives no usable direction, so the rotation stays as it is.
  if (d.SqrLength() < 1e-12f) return;
  SetRotation(Quat::LookRotation(d, up));
}

Transform* Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return t;
}

int Transform::childCount() const { return static_cast<int>(gameObject().children_.size()); }

Transform* Transform::GetChild(int index) const {
  auto& kids = gameObject().children_;
  if (index < 0 || index >= static_cast<int>(kids.size())) return nullptr;
  return &kids[index]->transform();
}

namespace {
std::vector<std::unique_ptr<GameObject>>* SiblingList(Transform& t, Engine& e) {
  if (t.parent()) return nullptr;
  SceneData* s = e.GetScene(t.gameObject().sceneId());
  return s ? &s->roots : nullptr;
}
}  // namespace

// The result is also 0 when no list is found, so 0 alone does not prove that the object is first.
int Transform::GetSiblingIndex() const {
  const auto* list = parent_ ? &parent_->gameObject().children_ : nullptr;
  if (!list && Engine::HasCurrent()) list = SiblingList(const_cast<Transform&>(*this), Engine::Current());
  if (!list) return 0;
  for (size_t i = 0; i < list->size(); ++i)
    if ((*list)[i].get() == &gameObject()) return static_cast<int>(i);
  return 0;
}

void Transform::SetSiblingIndex(int index) {
  auto* list = parent_ ? &parent_->gameObject().children_ : nullptr;
  if (!list && Engine::HasCurrent()) list = SiblingList(*this, Engine::Current());
  if (!list) return;
  int cur = GetSiblingIndex();
  // Clamping is what lets SetAsLastSibling pass a huge number: in a list of 4 it becomes 3. The
  // index counts places after the removal, so moving A to 2 in A B C D gives B C A D.
  index = std::clamp(index, 0, static_cast<int>(list->size()) - 1);
  if (cur == index) return;
  auto item = std::move((*list)[cur]);
  list->erase(list->begin() + cur);
  list->insert(list->begin() + index, std::move(item));
}

void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }

// A transform counts as its own child, so the same test in SetParent also refuses making an object
// its own parent.
bool Transform::IsChildOf(const Transform& other) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == &other) return true;
  return false;
}

void Transform::SetParent(Transform* parent, bool keepWorld) {
  // A null parent does not return early: a root passed nullptr goes on and moves to the end of the
  // active scene's roots.
  if (parent == parent_ && parent) return;
  if (parent && parent->IsChildOf(*this)) {
    LOG_ERROR("SetParent: '{}' cannot become a child of its own descendant '{}'", gameObject().name(),
              parent->gameObject().name());
    return;
  }
  Engine& e = Engine::Current();
  GameObject& self = gameObject();
  // The world pose is derived from parent_, so it must be read before the links change.
  Vec3 wp = position();
  Quat wr = rotation();
  Vec3 ws = lossyScale();
  bool was = self.activeInHierarchy();

  // Holds the object between the two lists; erasing the slot without moving the pointer out would
  // destroy self.
  std::unique_ptr<GameObject> owned;
  if (parent_) {
    auto& kids = parent_->gameObject().children_;
    auto it = std::find_if(kids.begin(), kids.end(), [&](auto& p) { return p.get() == &self; });
    if (it == kids.end()) return;
    owned = std::move(*it);
    kids.erase(it);
  } else {
    SceneData* s = e.GetScene(self.sceneId_);
    if (!s) {
      LOG_ERROR("SetParent: '{}' is a detached object", self.name());
      return;
    }
    auto it = std::find_if(s->roots.begin(), s->roots.end(), [&](auto& p) { return p.get() == &self; });
    if (it == s->roots.end()) return;
    owned = std::move(*it);
    s->roots.erase(it);
  }

  if (parent) {
    parent_ = parent;
    self.sceneId_ = 0;
    parent->gameObject().children_.push_back(std::move(owned));
  } else {
    parent_ = nullptr;
    SceneData* s = e.GetScene(e.activeSceneId());
    // A new root takes the active scene's id, whereas becoming a child resets the id to 0.
    self.sceneId_ = s->id;
    s->roots.push_back(std::move(owned));
  }
  if (keepWorld) {
    SetPosition(wp);
    SetRotation(wr);
    // World scale 6 under a parent scale of 2 becomes local scale 3. Under a nearly zero parent
    // axis the old world value is stored as the local one.
    Vec3 ps = parent_ ? parent_->lossyScale() : Vec3::One();
    auto safe = [](float a, float b) { return std::abs(b) > 1e-9f ? a / b : a; };
    localScale_ = {safe(ws.x, ps.x), safe(ws.y, ps.y), safe(ws.z, ps.z)};
  }
  bool now = self.activeInHierarchy();
  // Runs last, when the links and pose are final, and only if the move really changed the active
  // state.
  if (was != now) {
    if (now)
      lifecycle::Activate(self);
    else
      lifecycle::Deactivate(self);
  }
}

// Empty segments are skipped, so "a//b" equals "a/b" and "" returns this transform. Each level
// takes the first living match and never goes back: with two children named "a", only the first
// one is searched for "b".
Transform* Transform::Find(const std::string& path) const {
  const Transform* cur = this;
  size_t start = 0;
  while (start <= path.size()) {
    size_t slash = path.find('/', start);
    std::string seg = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    if (!seg.empty()) {
      const Transform* next = nullptr;
      for (auto& ch : cur->gameObject().children_)
        if (ch->IsAlive() && ch->name() == seg) { next = &ch->transform(); break; }
      if (!next) return nullptr;
      cur = next;
    }
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  return const_cast<Transform*>(cur);
}

namespace {
// Direct children are checked before any subtree, and each subtree follows the same rule. This is
// not breadth-first: a deep match under the first child beats a grandchild under the second.
Transform* FindDepthFirst(Transform& t, const std::string& name) {
  for (int i = 0; i < t.childCount(); ++i) {
    Transform* ch = t.GetChild(i);
    if (ch->gameObject().IsAlive() && ch->gameObject().name() == name) return ch;
  }
  for (int i = 0; i < t.childCount(); ++i)
    if (Transform* r = FindDepthFirst(*t.GetChild(i), name)) return r;
  return nullptr;
}
}  // namespace

Transform* Transform::FindChild(const std::string& name) {
  if (gameObject().name() == name) return this;
  return FindDepthFirst(*this, name);
}

// Climbs to root, or to the top when root is not an ancestor, then joins the names in reverse into
// the form Find takes.
std::string Transform::PathFrom(const Transform* root) const {
  std::vector<const Transform*> chain;
  for (const Transform* t = this; t && t != root; t = t->parent_) chain.push_back(t);
  std::string out;
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    if (!out.empty()) out += '/';
    out += (*it)->gameObject().name();
  }
  return out;
}

}  // namespace engine
