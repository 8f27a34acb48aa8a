/*
 * Opens, closes and reuses form instances. An opening takes a closed instance of the asset or
 * copies a cached template, enters the record in openOrder_ and in its group, and lets the group's
 * Refresh send the depth and reveal callbacks. A closing takes the record out of both and leaves
 * it in instances_. That list owns the records while the other two hold plain pointers, so a
 * record must leave them before it is erased. Form callbacks can open or close forms in the middle
 * of these calls, which is why state is checked again after them.
 */
#include "framework/ui/form_service.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/layers.h"
#include "engine/log.h"
#include "engine/scene_file.h"
#include "framework/asset_file.h"

namespace fw {

std::vector<UIGroupConfig> DefaultUIGroups() {
  return {{"Low", 1}, {"Default", 2}, {"Dialog", 3}, {"Tip", 4}, {"Top", 5}};
}

namespace {
constexpr int kBootSceneId = 1;
}  // namespace

FormService::FormService(FormServiceConfig config) : config_(std::move(config)) {
  engine::Engine& engine = engine::Engine::Current();
  auto root = engine::GameObject::CreateDetached(kInstanceRootName);
  // Set before the groups are made, because AddUIGroup copies the root's layer to each group
  // object.
  root->SetLayer(engine::Layers::NameToLayer("UI"));
  root_ = engine.AddRoot(std::move(root), kBootSceneId);
  for (const UIGroupConfig& g : config_.groups) AddUIGroup(g.name, g.depth);
}

FormService::~FormService() {
  // The handle gives null once Shutdown has destroyed the root, so the root is not destroyed
  // twice.
  if (auto* root = root_.Get(); root && engine::Engine::HasCurrent()) engine::DestroyImmediate(root);
}

bool FormService::AddUIGroup(const std::string& name, int depth) {
  if (name.empty() || HasUIGroup(name)) {
    FW_ERROR("form group '{}' is empty or already exists", name);
    return false;
  }
  engine::GameObject* root = root_.Get();
  if (!root) {
    FW_ERROR("form group '{}': the form instance root is gone", name);
    return false;
  }
  engine::GameObject* object = engine::GameObject::Create(name, &root->transform());
  object->SetLayer(root->layer());
  std::unique_ptr<UIGroupHelper> helper =
      config_.groupHelperFactory ? config_.groupHelperFactory() : std::make_unique<UIGroupHelper>();
  // The helper is attached first, since the UIGroup constructor calls its SetDepth and takes a
  // handle to it.
  auto* h = static_cast<UIGroupHelper*>(object->AttachComponent(std::move(helper)));
  groups_.push_back(std::make_unique<UIGroup>(name, depth, *object, *h));
  return true;
}

UIGroup* FormService::GetUIGroup(const std::string& name) const {
  for (auto& g : groups_)
    if (g->Name() == name) return g.get();
  return nullptr;
}

std::vector<UIGroup*> FormService::GetAllUIGroups() const {
  std::vector<UIGroup*> out;
  for (auto& g : groups_) out.push_back(g.get());
  return out;
}

const engine::GameObject* FormService::LoadTemplate(const std::string& assetName, std::string& error) {
  // Only a successful load is cached, so an asset that failed is tried again at its next opening.
  if (auto it = templates_.find(assetName); it != templates_.end()) return it->second.get();
  std::string file;
  // When set, resolve replaces assetRoot entirely: an empty result is a failure, with no second
  // try in the folder.
  if (config_.resolve) {
    file = config_.resolve(assetName, error);
  } else if (auto found = AssetFile(config_.assetRoot, assetName, error)) {
    file = found->string();
  }
  if (file.empty()) return nullptr;
  auto tree = engine::SceneLoader::LoadTemplateFile(file, error);
  if (!tree) return nullptr;
  return (templates_[assetName] = std::move(tree)).get();
}

UIForm* FormService::FindFreeInstance(const std::string& assetName) const {
  for (auto& f : instances_)
    if (!f->open_ && f->assetName_ == assetName && f->Logic()) return f.get();
  return nullptr;
}

UIForm* FormService::CreateInstance(const std::string& assetName, UIGroup& group) {
  std::string error;
  const engine::GameObject* tmpl = LoadTemplate(assetName, error);
  if (!tmpl) {
    FW_ERROR("cannot open form '{}': {}", assetName, error);
    return nullptr;
  }
  engine::GameObject* object = engine::Instantiate(*tmpl, &group.Object()->transform());
  if (!object) {
    FW_ERROR("cannot open form '{}': its template could not be copied", assetName);
    return nullptr;
  }
  auto* logic = object->GetComponent<UIFormLogic>();
  if (!logic) {
    FW_ERROR("cannot open form '{}': its root '{}' carries no form logic", assetName, object->name());
    // The copy already hangs under the group's object, so it is destroyed here rather than left
    // there without a record.
    engine::DestroyImmediate(object);
    return nullptr;
  }
  auto form = std::make_unique<UIForm>();
  form->assetName_ = assetName;
  form->root_ = object;
  form->logic_ = logic;
  // Records live on the heap, so this pointer and those in openOrder_ stay valid while instances_
  // grows.
  logic->form_ = form.get();
  instances_.push_back(std::move(form));
  return instances_.back().get();
}

int FormService::OpenUIForm(const std::string& assetName, const std::string& groupName, const UserData& userData,
                            bool pauseCoveredUIForm) {
  // FindFreeInstance tests only the logic, so records whose root object is gone have to be dropped
  // before it searches.
  ForgetDeadInstances();
  UIGroup* group = GetUIGroup(groupName);
  if (!group || !group->Object()) {
    FW_ERROR("cannot open form '{}': no form group '{}'", assetName, groupName);
    return -1;
  }
  UIForm* form = FindFreeInstance(assetName);
  const bool isNew = form == nullptr;
  if (isNew) {
    form = CreateInstance(assetName, *group);
    if (!form) return -1;
  } else if (form->Handle()->transform().parent() != &group->Object()->transform()) {
    // A kept instance may have been open in another group last time, so its object moves under the
    // new one.
    form->Handle()->transform().SetParent(&group->Object()->transform(), false);
  }
  // Each opening gets a new id, even on a reused instance: opened as 1, closed and opened again as
  // 2, GetUIForm(1) gives null.
  const int serialId = nextSerialId_++;
  form->serialId_ = serialId;
  form->group_ = group;
  form->pauseCovered_ = pauseCoveredUIForm;
  // Refresh compares against these values: a real position is at least 1, so OnDepthChanged
  // follows, and a top form still marked covered gets OnReveal.
  form->depthInGroup_ = 0;
  form->paused_ = false;
  form->covered_ = true;
  form->open_ = true;
  openOrder_.push_back(form);
  UIFormLogic* logic = form->Logic();
  // The handle keeps the record honest if a callback destroys the form's objects.
  engine::Handle<UIFormLogic> guard(logic);
  if (isNew) logic->OnInit(userData);
  // OnInit may have closed the form, or closed and reopened it under another id; this opening is
  // then over.
  if (!guard || !form->open_ || form->serialId_ != serialId) return -1;
  group->AddOnTop(form);
  // Must come before SetVisible, which does nothing while available_ is false.
  logic->available_ = true;
  logic->SetVisible(true);
  logic->OnOpen(userData);
  // OnOpen therefore runs before this pass sends depth and reveal. If OnOpen closed the form the
  // pass is skipped, but the id is still returned.
  if (form->open_ && form->serialId_ == serialId) group->Refresh();
  return serialId;
}

UIForm* FormService::GetUIForm(int serialId) const {
  for (UIForm* f : openOrder_)
    if (f->serialId_ == serialId && f->Logic()) return f;
  return nullptr;
}

UIForm* FormService::GetUIForm(const std::string& assetName) const {
  for (UIForm* f : openOrder_)
    if (f->assetName_ == assetName && f->Logic()) return f;
  return nullptr;
}

std::vector<UIForm*> FormService::GetUIForms(const std::string& assetName) const {
  std::vector<UIForm*> out;
  for (UIForm* f : openOrder_)
    if (f->assetName_ == assetName && f->Logic()) out.push_back(f);
  return out;
}

std::vector<UIForm*> FormService::GetAllLoadedUIForms() const {
  std::vector<UIForm*> out;
  for (UIForm* f : openOrder_)
    if (f->Logic()) out.push_back(f);
  return out;
}

bool FormService::IsValidUIForm(const UIForm* form) const {
  return form && std::find(openOrder_.begin(), openOrder_.end(), form) != openOrder_.end() && form->Logic();
}

bool FormService::CloseUIForm(UIForm* form, const UserData& userData) {
  // Looks only for the record, so a form whose logic is destroyed can still be closed this way;
  // the overload by id does not find it.
  if (!form || std::find(openOrder_.begin(), openOrder_.end(), form) == openOrder_.end()) {
    FW_ERROR("cannot close form '{}': it is not open", form ? form->assetName_ : std::string("(none)"));
    return false;
  }
  Close(*form, false, userData);
  return true;
}

bool FormService::CloseUIForm(int serialId, const UserData& userData) {
  UIForm* form = GetUIForm(serialId);
  if (!form) {
    FW_ERROR("cannot close form with serial id {}: it is not open", serialId);
    return false;
  }
  Close(*form, false, userData);
  return true;
}

void FormService::CloseAllLoadedUIForms(const UserData& userData) {
  // Newest first, so each group closes from its top.
  while (!openOrder_.empty()) Close(*openOrder_.back(), false, userData);
}

void FormService::Close(UIForm& form, bool isShutdown, const UserData& userData) {
  // The form leaves both lists before its callbacks run, so a handler finds it no longer open.
  // Remove also changes the group's version, which stops a Refresh in progress.
  openOrder_.erase(std::find(openOrder_.begin(), openOrder_.end(), &form));
  UIGroup* group = form.group_;
  if (group) group->Remove(&form);
  form.open_ = false;
  form.depthInGroup_ = 0;
  UIFormLogic* logic = form.Logic();
  if (logic) {
    engine::Handle<UIFormLogic> guard(logic);
    // A form still uncovered gets OnCover before OnClose; one already covered gets OnClose alone.
    if (!form.covered_) {
      form.covered_ = true;
      logic->OnCover();
    }
    if (guard) logic->OnClose(isShutdown, userData);
    // A close handler that opened this same instance again (the next card of a queue) keeps it.
    if (form.open_) {
      if (group) group->Refresh();
      return;
    }
    if (guard) {
      // Hidden while available_ is still true, as SetVisible would otherwise ignore the call.
      logic->SetVisible(false);
      logic->available_ = false;
    }
    if (guard && !isShutdown) logic->OnRecycle();
  }
  form.paused_ = false;
  // Runs last, so the form below reacts after this one has finished closing. With A under B in an
  // unpaused group, closing B keeps A at position 1 and sends it OnResume if B had paused it, then
  // OnReveal.
  if (group) group->Refresh();
}

bool FormService::RefocusUIForm(UIForm* form, const UserData& userData) {
  if (!IsValidUIForm(form)) {
    FW_ERROR("cannot refocus form '{}': it is not open", form ? form->assetName_ : std::string("(none)"));
    return false;
  }
  form->group_->MoveToTop(form);
  form->group_->Refresh();
  // Refresh runs callbacks that may close the form, so OnRefocus goes only to one still open.
  if (form->open_)
    if (auto* logic = form->Logic()) logic->OnRefocus(userData);
  return true;
}

size_t FormService::FreeInstanceCount(const std::string& assetName) const {
  size_t n = 0;
  for (auto& f : instances_)
    if (!f->open_ && f->assetName_ == assetName && f->Logic()) ++n;
  return n;
}

// A form's objects can be destroyed behind the service's back (a scene unload reaching them, a
// stray Destroy); their records go, and an open one leaves its group.
void FormService::ForgetDeadInstances() {
  for (auto it = instances_.begin(); it != instances_.end();) {
    UIForm& f = **it;
    if (f.Logic() && f.Handle()) {
      ++it;
      continue;
    }
    if (f.open_) {
      FW_ERROR("form '{}' (serial id {}) was destroyed while open", f.assetName_, f.serialId_);
      // An open record is still referenced by openOrder_ and its group; both pointers go before
      // the erase below frees it.
      openOrder_.erase(std::find(openOrder_.begin(), openOrder_.end(), &f));
      if (f.group_) {
        f.group_->Remove(&f);
        f.group_->Refresh();
      }
    }
    it = instances_.erase(it);
  }
}

void FormService::Update(double elapse, double realElapse) {
  ForgetDeadInstances();
  std::vector<UIGroup*> groups = GetAllUIGroups();
  // groups_ is in the order of adding, hence the sort; equal depths keep that order. Depths 2, 5,
  // 2 run as 5, then the first 2, then the second.
  std::stable_sort(groups.begin(), groups.end(), [](UIGroup* a, UIGroup* b) { return a->Depth() > b->Depth(); });
  // Collected before any OnUpdate runs, because an update can change the group lists being walked;
  // the handles turn null for records erased meanwhile.
  std::vector<engine::Handle<UIForm>> due;
  for (UIGroup* g : groups)
    for (auto it = g->UIForms().rbegin(); it != g->UIForms().rend(); ++it)
      if (!(*it)->paused_) due.emplace_back(*it);
  for (auto& h : due) {
    UIForm* f = h.Get();
    // A form closed or paused by an earlier form's update this frame is left out.
    if (!f || !f->open_ || f->paused_) continue;
    if (auto* logic = f->Logic()) logic->OnUpdate(elapse, realElapse);
  }
}

void FormService::Shutdown() {
  while (!openOrder_.empty()) Close(*openOrder_.back(), true, {});
  // Logic components outlive the records until the root is destroyed below, so their back pointers
  // are cleared first.
  for (auto& f : instances_)
    if (auto* logic = f->Logic()) logic->form_ = nullptr;
  instances_.clear();
  groups_.clear();
  templates_.clear();
  if (auto* root = root_.Get(); root && engine::Engine::HasCurrent()) engine::DestroyImmediate(root);
}

}  // namespace fw
