/*
 * Turns JSON object trees into detached game objects and back. Loading takes two passes:
 * Builder::Build creates the objects and components and queues each component with its JSON, then
 * LoadFields fills in the fields, so a reference can point to an object that appears later in the
 * file. An included file goes through both passes on its own before its root joins the outer tree.
 * Builder gathers errors as text and goes on where it can, and a load that has gathered one
 * returns no objects. Saving walks the tree with SaveObject and asks a RefResolver to turn
 * pointers into "@path" text.
 */
#include "engine/scene_file.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/engine.h"
#include "engine/json/number.h"
#include "engine/layers.h"
#include "engine/instantiate.h"
#include "engine/lifecycle.h"
#include "engine/log.h"

namespace engine {

namespace {

// Resolves references against the file's top object; for scenes that is a holder whose children
// are the scene's roots.
class FileResolver : public RefResolver {
 public:
  // topIsObject is true for a template, whose root "@" may name, and false for a scene, whose
  // holder must not be referenced. The resolver keeps a plain reference, so the tree must outlive
  // it.
  FileResolver(GameObject& top, bool topIsObject) : top_(top), topIsObject_(topIsObject) {}

  GameObject* ResolveObject(const std::string& ref, std::string& error) override {
    std::string path, type;
    if (!Split(ref, path, type, error)) return nullptr;
    return FindPath(path, ref, error);
  }

  Component* ResolveComponent(const std::string& ref, std::string& error) override {
    std::string path, type;
    if (!Split(ref, path, type, error)) return nullptr;
    GameObject* g = FindPath(path, ref, error);
    if (!g) return nullptr;
    auto& registry = ComponentRegistry::Instance();
    for (auto& c : g->components()) {
      // The transform is passed over, so a reference without "#Type" gives the first other
      // component on the object.
      if (c.get() == &g->transform()) continue;
      const ComponentType* t = registry.TypeOf(*c);
      if (type.empty() || (t && t->name == type)) return c.get();
    }
    error = "reference " + ref + ": no component " + (type.empty() ? "" : "'" + type + "' ") + "on that object";
    return nullptr;
  }

  void Defer(std::function<void()> fixup) override { fixups_.push_back(std::move(fixup)); }

  std::string RefTo(const Object* target) override {
    const Component* c = dynamic_cast<const Component*>(target);
    const GameObject* g = c ? &c->gameObject() : dynamic_cast<const GameObject*>(target);
    // A target outside the tree has no path from its top, so the result is empty text.
    if (!g || !g->transform().IsChildOf(top_.transform())) return "";
    if (!topIsObject_ && g == &top_) return "";
    std::string ref = "@" + g->transform().PathFrom(&top_.transform());
    if (c && !dynamic_cast<const Transform*>(c)) {
      const ComponentType* t = ComponentRegistry::Instance().TypeOf(*c);
      if (!t) return "";
      // For a StagePlay component on the child Stage the text grows from "@Stage" to
      // "@Stage#StagePlay", which ResolveComponent splits again.
      ref += "#" + t->name;
    }
    return ref;
  }

  std::string Where() const override { return where_; }
  void SetWhere(std::string w) { where_ = std::move(w); }

  // Runs the work that Defer put off, in the order it came in, then drops it so that a second call
  // would not repeat it.
  void RunFixups() {
    for (size_t i = 0; i < fixups_.size(); ++i) fixups_[i]();
    fixups_.clear();
  }

 private:
  static bool Split(const std::string& ref, std::string& path, std::string& type, std::string& error) {
    if (ref.empty() || ref[0] != '@') {
      error = "reference '" + ref + "' must start with '@'";
      return false;
    }
    size_t hash = ref.find('#');
    // In "@Stage#StagePlay" the '#' is at index 6, so the path is the 5 characters from index 1,
    // "Stage", and the type is "StagePlay". Without a '#' all the text after '@' is the path.
    path = ref.substr(1, hash == std::string::npos ? std::string::npos : hash - 1);
    type = hash == std::string::npos ? "" : ref.substr(hash + 1);
    return true;
  }

  GameObject* FindPath(const std::string& path, const std::string& ref, std::string& error) {
    if (path.empty()) {
      if (topIsObject_) return &top_;
      error = "reference " + ref + " names no object";
      return nullptr;
    }
    Transform* t = top_.transform().Find(path);
    if (!t) {
      error = "reference " + ref + " names no object in the file";
      return nullptr;
    }
    return &t->gameObject();
  }

  GameObject& top_;
  bool topIsObject_;
  std::string where_;
  std::vector<std::function<void()>> fixups_;
};

// A component whose fields are still to be loaded. The pointers own nothing: the object tree must
// keep the component, and the parsed file must keep the JSON, until LoadFields has run.
struct PendingComponent {
  Component* component;
  const ComponentType* type;
  const Json* json;
  std::string path;
};

// Members an include entry may carry besides "include": they replace the included root's own.
constexpr const char* kIncludeOverrides[] = {"name", "active", "position", "rotation", "scale"};

class Builder {
 public:
  // `including`: the files whose includes led here, outermost first (a cycle is refused).
  explicit Builder(std::string fileName, std::vector<std::string> including = {})
      : fileName_(std::move(fileName)), including_(std::move(including)) {}

  std::string Where(const std::string& path) const { return "file '" + fileName_ + "': object '" + path + "': "; }

  // Builds one object with its components and children, depth first, and returns it even when
  // members were bad, so that the rest of the tree is checked too; the caller must look at errors
  // before using it. Null means the entry was no JSON object or was an include that failed.
  std::unique_ptr<GameObject> Build(const Json& j, const std::string& parentPath) {
    if (!j.is_object()) {
      errors.push_back("file '" + fileName_ + "': under '" + parentPath + "': an object must be a JSON object");
      return nullptr;
    }
    if (j.contains("include")) return Include(j, parentPath);
    std::string name = j.value("name", std::string("GameObject"));
    // Used for messages: under "World" a child "StartPoint" gets "World/StartPoint", and a root
    // gets its bare name.
    std::string path = parentPath.empty() ? name : parentPath + "/" + name;
    auto g = GameObject::CreateDetached(name);
    // The first bad member ends this block and leaves the later ones unset, but the components and
    // children below are still built.
    try {
      if (j.contains("tag")) g->SetTag(j["tag"].get<std::string>());
      if (j.contains("layer")) {
        const Json& l = j["layer"];
        // A layer is given as a number or by name; a negative result either way counts as unknown.
        int layer = l.is_number_integer() ? json::NumberOrThrow<int>(l) : Layers::NameToLayer(l.is_string() ? l.get<std::string>() : "");
        if (layer < 0) errors.push_back(Where(path) + "unknown layer " + l.dump());
        else g->SetLayer(layer);
      }
      if (j.contains("active")) g->SetActive(j["active"].get<bool>());
      if (j.contains("position")) g->transform().SetLocalPosition(j["position"].get<Vec3>());
      if (j.contains("rotation")) g->transform().SetLocalRotation(j["rotation"].get<Quat>());
      if (j.contains("scale")) g->transform().SetLocalScale(j["scale"].get<Vec3>());
    } catch (const std::exception& e) {
      errors.push_back(Where(path) + "bad object member: " + e.what());
    }

    auto& registry = ComponentRegistry::Instance();
    if (j.contains("components")) {
      for (const Json& cj : j["components"]) {
        std::string type = cj.is_object() ? cj.value("type", std::string()) : std::string();
        const ComponentType* t = registry.Find(type);
        // A registered type without a create function cannot be made from a file and is reported
        // like an unknown one.
        if (!t || !t->create) {
          errors.push_back(Where(path) + "unknown component type '" + type + "'");
          continue;
        }
        auto c = t->create();
        if (cj.contains("enabled") && cj["enabled"].is_boolean()) c->SetEnabled(cj["enabled"].get<bool>());
        Component* raw = g->AttachComponent(std::move(c));
        // &cj points into the caller's JSON, not at a copy, because the loop takes its items by
        // reference.
        pending_.push_back({raw, t, &cj, path});
      }
    }
    if (j.contains("children")) {
      for (const Json& ch : j["children"]) {
        auto child = Build(ch, path);
        if (child) lifecycle::AttachChild(*g, std::move(child));
      }
    }
    return g;
  }

  // A child entry {"include": "Folder/File.json", ...} stands for the template in that file (a path
  // from the including file's folder), built on its own so its references resolve from its root.
  std::unique_ptr<GameObject> Include(const Json& j, const std::string& parentPath) {
    std::string where = "file '" + fileName_ + "': under '" + parentPath + "': ";
    if (!j["include"].is_string()) {
      errors.push_back(where + "\"include\" must name a file");
      return nullptr;
    }
    // Refuses foreign members before the included file is read. "components" or "children" beside
    // "include" are errors too, since an entry can only rename, switch or place the included root.
    for (auto it = j.begin(); it != j.end(); ++it) {
      if (it.key() == "include") continue;
      if (std::find_if(std::begin(kIncludeOverrides), std::end(kIncludeOverrides),
                       [&](const char* m) { return it.key() == m; }) == std::end(kIncludeOverrides)) {
        errors.push_back(where + "include entry: unknown member '" + it.key() + "'");
        return nullptr;
      }
    }
    const std::string rel = j["include"].get<std::string>();
    // For "Data/Scenes/Main.json" and the include "../Forms/Door.json" this gives
    // "Data/Forms/Door.json". Normalising both sides lets the cycle check below compare plain
    // text.
    const std::string file =
        (std::filesystem::path(fileName_).parent_path() / rel).lexically_normal().generic_string();
    where += "include '" + rel + "': ";
    // The chain holds the files on the way down to this one, not every file seen so far, so two
    // sibling entries may include the same file, while A including B including A is refused.
    std::vector<std::string> chain = including_;
    chain.push_back(std::filesystem::path(fileName_).lexically_normal().generic_string());
    if (std::find(chain.begin(), chain.end(), file) != chain.end()) {
      errors.push_back(where + "file '" + file + "' includes itself");
      return nullptr;
    }
    std::string error;
    std::optional<Json> body = SceneLoader::ReadJsonFile(file, error);
    if (!body) {
      errors.push_back(where + error);
      return nullptr;
    }
    // inner queues pointers into *body, so body must stay alive until inner's LoadFields is done.
    Builder inner(file, std::move(chain));
    std::unique_ptr<GameObject> root = inner.Build(*body, "");
    if (root) {
      FileResolver resolver(*root, true);
      inner.LoadFields(resolver);
    }
    if (!root || !inner.errors.empty()) {
      // Each message gets this entry's place in front, so an error deep down reads as the trail of
      // includes that led to it.
      for (const std::string& e : inner.errors) errors.push_back(where + e);
      if (inner.errors.empty()) errors.push_back(where + "file '" + file + "' holds no object");
      return nullptr;
    }
    // Applied after the included file is fully built, so the entry's values win over those its
    // root was given there. Unlike a bad member in Build, a bad one here drops the whole object.
    try {
      if (j.contains("name")) root->SetName(j["name"].get<std::string>());
      if (j.contains("active")) root->SetActive(j["active"].get<bool>());
      if (j.contains("position")) root->transform().SetLocalPosition(j["position"].get<Vec3>());
      if (j.contains("rotation")) root->transform().SetLocalRotation(j["rotation"].get<Quat>());
      if (j.contains("scale")) root->transform().SetLocalScale(j["scale"].get<Vec3>());
    } catch (const std::exception& e) {
      errors.push_back(where + "bad include member: " + e.what());
      return nullptr;
    }
    return root;
  }

  // Goes through the queued components and hands each JSON member to the field of that name. The
  // resolver must stand on the top of the same tree that Build made, since paths are looked up
  // from there.
  void LoadFields(FileResolver& resolver) {
    for (auto& p : pending_) {
      resolver.SetWhere(Where(p.path) + p.type->name + ": ");
      for (auto it = p.json->begin(); it != p.json->end(); ++it) {
        // Build has already dealt with these two, and they are not fields of the component.
        if (it.key() == "type" || it.key() == "enabled") continue;
        const FieldInfo* f = nullptr;
        for (auto& fi : p.type->fields)
          if (fi.name == it.key()) f = &fi;
        if (!f) {
          errors.push_back(resolver.Where() + "unknown field '" + it.key() + "'");
          continue;
        }
        size_t before = errors.size();
        f->load(*p.component, it.value(), resolver, errors);
        // A field's loader may add messages without saying where; those added since `before` get
        // the place put in front, unless they already start with a file.
        for (size_t i = before; i < errors.size(); ++i)
          if (errors[i].rfind("file '", 0) != 0) errors[i] = resolver.Where() + errors[i];
      }
    }
    // Deferred work waits until the queued components have all had their fields loaded.
    resolver.RunFixups();
  }

  std::string JoinedErrors() const {
    std::string out;
    for (auto& e : errors) out += (out.empty() ? "" : "\n") + e;
    return out;
  }

  // Public because callers judge success by it: when it is not empty they drop the built tree.
  std::vector<std::string> errors;

 private:
  std::string fileName_;
  std::vector<std::string> including_;
  std::vector<PendingComponent> pending_;
};

// Writes the members Build reads, going down through the children. Tag, layer, active state and
// placement appear only when they differ from the plain values tested below. "include" is never
// written, so a tree that came from an included file is saved in full as ordinary children.
Json SaveObject(const GameObject& g, RefResolver& resolver) {
  Json j;
  j["name"] = g.name();
  if (g.tag() != "Untagged") j["tag"] = g.tag();
  if (g.layer() != 0) {
    // The name is preferred; a layer without one falls back to its number, and Build accepts both
    // forms.
    std::string ln = Layers::LayerToName(g.layer());
    if (ln.empty()) j["layer"] = g.layer();
    else j["layer"] = ln;
  }
  if (!g.activeSelf()) j["active"] = false;
  const Transform& t = g.transform();
  if (!(t.localPosition() == Vec3{})) j["position"] = t.localPosition();
  // Compared by angle instead of exactly, so a rotation that is identity up to rounding adds no
  // member.
  if (Angle(t.localRotation(), Quat{}) > 1e-3f) j["rotation"] = t.localRotation();
  if (!(t.localScale() == Vec3::One())) j["scale"] = t.localScale();
  Json comps = Json::array();
  auto& registry = ComponentRegistry::Instance();
  for (auto& c : g.components()) {
    // The transform is stored through position, rotation and scale above, not as a component.
    if (c.get() == &g.transform()) continue;
    const ComponentType* type = registry.TypeOf(*c);
    // A component whose type is not registered is left out of the file with no message.
    if (!type) continue;
    Json cj;
    cj["type"] = type->name;
    if (!c->enabled()) cj["enabled"] = false;
    for (auto& f : type->fields) cj[f.name] = f.save(*c, resolver);
    comps.push_back(std::move(cj));
  }
  if (!comps.empty()) j["components"] = std::move(comps);
  if (t.childCount() > 0) {
    Json kids = Json::array();
    for (int i = 0; i < t.childCount(); ++i) kids.push_back(SaveObject(t.GetChild(i)->gameObject(), resolver));
    j["children"] = std::move(kids);
  }
  return j;
}

// Declared early because the public wrappers below call them; the bodies follow in a second
// unnamed namespace block, which is the same namespace within this source file.
std::unique_ptr<GameObject> BuildTemplateChecked(const Json& file, const std::string& fileName, std::string& error);
std::vector<std::unique_ptr<GameObject>> BuildSceneRootsChecked(const Json& file, const std::string& fileName,
                                                                std::string& error, std::string* sceneName);

// A member of the wrong JSON type (a name that is a list, say) fails the read with the file named,
// as a missing member does, instead of escaping as an exception.
std::string WrongType(const std::string& fileName, const Json::exception& e) {
  return "file '" + fileName + "': " + e.what();
}

}  // namespace

std::unique_ptr<GameObject> SceneLoader::BuildTemplate(const Json& file, const std::string& fileName,
                                                       std::string& error) {
  // Only JSON exceptions become an error message here; other exceptions pass on to the caller.
  try {
    return BuildTemplateChecked(file, fileName, error);
  } catch (const Json::exception& e) {
    error = WrongType(fileName, e);
    return nullptr;
  }
}

std::vector<std::unique_ptr<GameObject>> SceneLoader::BuildSceneRoots(const Json& file, const std::string& fileName,
                                                                      std::string& error, std::string* sceneName) {
  try {
    return BuildSceneRootsChecked(file, fileName, error, sceneName);
  } catch (const Json::exception& e) {
    error = WrongType(fileName, e);
    return {};
  }
}

namespace {

std::unique_ptr<GameObject> BuildTemplateChecked(const Json& file, const std::string& fileName, std::string& error) {
  Builder b(fileName);
  auto root = b.Build(file, "");
  // Fields are loaded even when Build has noted errors, so one attempt reports both kinds.
  if (root) {
    FileResolver resolver(*root, true);
    b.LoadFields(resolver);
  }
  if (!b.errors.empty() || !root) {
    error = b.errors.empty() ? "file '" + fileName + "': empty template" : b.JoinedErrors();
    return nullptr;
  }
  return root;
}

std::vector<std::unique_ptr<GameObject>> BuildSceneRootsChecked(const Json& file, const std::string& fileName,
                                                                std::string& error, std::string* sceneName) {
  std::vector<std::unique_ptr<GameObject>> roots;
  if (!file.is_object()) {
    error = "file '" + fileName + "': a scene file must be a JSON object";
    return roots;
  }
  if (sceneName) *sceneName = file.value("name", std::string());
  Builder b(fileName);
  // A temporary parent gives the roots one common top, so "@World/StartPoint" is found by looking
  // for World/StartPoint below it.
  auto holder = GameObject::CreateDetached(file.value("name", std::string("Scene")));
  if (file.contains("children")) {
    for (const Json& ch : file["children"]) {
      auto child = b.Build(ch, "");
      if (child) lifecycle::AttachChild(*holder, std::move(child));
    }
  }
  // This must come before the roots are detached: references from one root to another are looked
  // up through the holder.
  FileResolver resolver(*holder, false);
  b.LoadFields(resolver);
  if (!b.errors.empty()) {
    error = b.JoinedErrors();
    // roots is still empty here, and the built objects go away with the holder.
    return roots;
  }
  // Hand the children over as detached roots.
  while (holder->transform().childCount() > 0) {
    // Taking child 0 each time keeps the file's order: A, B, C come out as A, B, C. The loop ends
    // because each detach shortens the holder's list.
    GameObject& first = holder->transform().GetChild(0)->gameObject();
    roots.push_back(lifecycle::DetachChild(*holder, first));
  }
  return roots;
}

}  // namespace

Json SceneLoader::SaveTemplate(const GameObject& root) {
  // The cast is needed because FileResolver keeps a mutable top for looking objects up; RefTo only
  // reads it.
  FileResolver resolver(const_cast<GameObject&>(root), true);
  return SaveObject(root, resolver);
}

Json SceneLoader::SaveScene(const std::string& sceneName, const std::vector<const GameObject*>& roots) {
  Json j;
  j["name"] = sceneName;
  Json kids = Json::array();
  // References between roots are saved by path from the scene, like the loader reads them.
  class SceneSaveResolver : public RefResolver {
   public:
    explicit SceneSaveResolver(const std::vector<const GameObject*>& roots) : roots_(roots) {}
    // The reading side resolves nothing here; this class exists for its RefTo.
    GameObject* ResolveObject(const std::string&, std::string&) override { return nullptr; }
    Component* ResolveComponent(const std::string&, std::string&) override { return nullptr; }
    void Defer(std::function<void()>) override {}
    std::string RefTo(const Object* target) override {
      const Component* c = dynamic_cast<const Component*>(target);
      const GameObject* g = c ? &c->gameObject() : dynamic_cast<const GameObject*>(target);
      if (!g) return "";
      for (const GameObject* r : roots_) {
        if (!g->transform().IsChildOf(r->transform())) continue;
        std::string sub = g->transform().PathFrom(&r->transform());
        // There is no holder when saving, so the root's own name is put first: a sub of
        // "StartPoint" under the root World gives "@World/StartPoint", and an empty sub gives
        // "@World".
        std::string ref = "@" + r->name() + (sub.empty() ? "" : "/" + sub);
        if (c && !dynamic_cast<const Transform*>(c)) {
          const ComponentType* t = ComponentRegistry::Instance().TypeOf(*c);
          if (!t) return "";
          ref += "#" + t->name;
        }
        return ref;
      }
      return "";
    }

   private:
    const std::vector<const GameObject*>& roots_;
  } resolver(roots);
  for (const GameObject* r : roots) kids.push_back(SaveObject(*r, resolver));
  j["children"] = std::move(kids);
  return j;
}

std::optional<Json> SceneLoader::ReadJsonFile(const std::string& path, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "file '" + path + "': cannot be opened";
    return std::nullopt;
  }
  std::stringstream ss;
  ss << in.rdbuf();
  try {
    return Json::parse(ss.str());
  } catch (const std::exception& e) {
    error = "file '" + path + "': not valid JSON: " + e.what();
    return std::nullopt;
  }
}

std::unique_ptr<GameObject> SceneLoader::LoadTemplateFile(const std::string& path, std::string& error) {
  auto j = ReadJsonFile(path, error);
  if (!j) return nullptr;
  auto root = BuildTemplate(*j, path, error);
  // BuildTemplate does not set this mark itself, so code that calls it directly gets an unmarked
  // tree.
  if (root) Instantiator::MarkTemplate(*root, true);
  return root;
}

int SceneLoader::LoadSceneFile(Engine& engine, const std::string& path, bool persistent, std::string& error) {
  auto j = ReadJsonFile(path, error);
  if (!j) return 0;
  std::string name;
  auto roots = BuildSceneRoots(*j, path, error, &name);
  // The test is on error and not on roots, because a scene without children is valid. The caller
  // must pass error in empty: nothing here clears it, and an old message would make a good load
  // return 0.
  if (!error.empty()) return 0;
  // Created only once the file has loaded, so a failed load adds no scene to the engine. A file
  // without a name has its path used as the scene's name.
  SceneData& scene = engine.CreateScene(name.empty() ? path : name, persistent);
  scene.path = path;
  engine.AddRoots(std::move(roots), scene.id);
  return scene.id;
}

}  // namespace engine
