/*
 * Keeps a table of component types and builds their create, clone, load, save and remap functions
 * from templates and member pointers. Register fills an entry and returns a TypeBuilder, whose
 * Field calls add the functions for one member each, while Inherit copies those of a type
 * registered earlier. Loading has two stages: plain values are set at once, but handles wait in
 * RefResolver::Defer until the objects they name exist.
 */
#pragma once
// Component types by name: how content files create them, load and save their fields, and how
// Instantiate copies them with references remapped into the copy.
//
//   registry.Register<Kitchen>("Kitchen").Inherit<Building>()
//       .Field("cookTime", &Kitchen::cookTime)
//       .Field("shelf", &Kitchen::shelf);   // Handle<Transform>: "@Shelf" in a file
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/json_types.h"

namespace engine {

using Json = nlohmann::ordered_json;

// Resolves "@path" and "@path#Type" references against the root of the file being loaded.
class RefResolver {
 public:
  virtual ~RefResolver() = default;
  // LoadHandle reports a failure by the text in error, not by the null result, so a lookup that
  // fails must fill it.
  virtual GameObject* ResolveObject(const std::string& ref, std::string& error) = 0;
  virtual Component* ResolveComponent(const std::string& ref, std::string& error) = 0;
  // Later fix-ups run once every object of the file exists.
  virtual void Defer(std::function<void()> fixup) = 0;
  virtual std::string RefTo(const Object* target) = 0;  // "" when outside the file
  // Prefix naming the file and object being loaded, for error messages.
  virtual std::string Where() const { return ""; }
};

// Maps objects of a copied tree to their copies.
using RemapTable = std::unordered_map<const Object*, Object*>;

struct FieldInfo {
  std::string name;
  std::function<void(Component&, const Json&, RefResolver&, std::vector<std::string>& errors)> load;
  std::function<Json(const Component&, RefResolver&)> save;
  std::function<void(Component&, const RemapTable&)> remap;  // null for plain values
};

struct ComponentType {
  std::string name;
  // A type_index has no default constructor, and the registry's map needs to create blank entries,
  // so void stands in until Register sets it.
  std::type_index type = typeid(void);
  // Stays empty for a type that has no default constructor, as clone does for one that cannot be
  // copied; test before calling.
  std::function<std::unique_ptr<Component>()> create;
  std::function<std::unique_ptr<Component>(const Component&)> clone;
  std::vector<FieldInfo> fields;
};

namespace detail {
template <class T> struct IsHandle : std::false_type {};
template <class T> struct IsHandle<Handle<T>> : std::true_type { using Target = T; };
template <class T> struct IsHandleVector : std::false_type {};
template <class T, class A> struct IsHandleVector<std::vector<Handle<T>, A>> : std::true_type {};

template <class T>
void LoadHandle(Handle<T>& out, const Json& j, RefResolver& r, std::vector<std::string>& errors,
                const std::string& field) {
  if (j.is_null()) { out.Reset(); return; }
  if (!j.is_string()) { errors.push_back("field '" + field + "' must be an \"@path\" reference"); return; }
  std::string ref = j.get<std::string>();
  // The deferred job writes through this address and holds r and errors by reference. The
  // component, any vector around the handle, r and errors must all stay alive and in place until
  // the fix-ups have run.
  Handle<T>* slot = &out;
  // Taken now, because when the job runs the resolver may no longer be at this object.
  std::string where = r.Where();
  r.Defer([slot, ref, &r, &errors, field, where] {
    std::string err;
    if constexpr (std::is_same_v<T, GameObject>) {
      GameObject* g = r.ResolveObject(ref, err);
      if (g) *slot = Handle<T>(g);
    } else if constexpr (std::is_same_v<T, Transform>) {
      // A Transform is referred to by its object's path, so the object is looked up and its
      // transform taken.
      GameObject* g = r.ResolveObject(ref, err);
      if (g) *slot = Handle<T>(&g->transform());
    } else {
      Component* c = r.ResolveComponent(ref, err);
      if (c) {
        if (auto* t = dynamic_cast<T*>(c)) *slot = Handle<T>(t);
        else err = "reference " + ref + " is not of the field's component type";
      }
    }
    if (!err.empty()) errors.push_back(where + "field '" + field + "': " + err);
  });
}

template <class T>
Json SaveHandle(const Handle<T>& h, RefResolver& r) {
  T* t = h.Get();
  if (!t) return nullptr;
  std::string ref = r.RefTo(t);
  // A target outside the file has no reference text and is saved as null, just like an empty
  // handle.
  return ref.empty() ? Json(nullptr) : Json(ref);
}

template <class T>
void RemapHandle(Handle<T>& h, const RemapTable& map) {
  T* t = h.Get();
  if (!t) return;
  auto it = map.find(static_cast<const Object*>(t));
  // A target outside the copied tree is not in the table, so the copy goes on pointing at the same
  // object as the original.
  if (it != map.end()) h = Handle<T>(static_cast<T*>(it->second));
}

template <class V>
void LoadValue(V& out, const Json& j, RefResolver& r, std::vector<std::string>& errors, const std::string& field) {
  if constexpr (IsHandle<V>::value) {
    LoadHandle(out, j, r, errors, field);
  } else if constexpr (IsHandleVector<V>::value) {
    if (!j.is_array()) { errors.push_back("field '" + field + "' must be an array"); return; }
    out.clear();
    // Sized in full before the loop because LoadHandle keeps each slot's address; growing the
    // vector afterwards would leave queued jobs writing to freed memory.
    out.resize(j.size());
    for (size_t i = 0; i < j.size(); ++i) LoadHandle(out[i], j[i], r, errors, field);
  } else if constexpr (std::is_enum_v<V>) {
    if (!j.is_number_integer()) { errors.push_back("field '" + field + "' must be an integer"); return; }
    int raw = 0;
    if (!json::NumberInto(j, raw)) { errors.push_back("field '" + field + "' is out of range"); return; }
    out = static_cast<V>(raw);
  } else if constexpr (std::is_arithmetic_v<V> && !std::is_same_v<V, bool>) {
    if (!json::NumberInto(j, out)) errors.push_back("field '" + field + "' must be a number in range");
  } else {
    try {
      // If get throws, the assignment never happens: out keeps its earlier value and the failure
      // becomes a message.
      out = j.get<V>();
    } catch (const std::exception& e) {
      errors.push_back("field '" + field + "': " + e.what());
    }
  }
}

template <class V>
Json SaveValue(const V& v, RefResolver& r) {
  if constexpr (IsHandle<V>::value) {
    return SaveHandle(v, r);
  } else if constexpr (IsHandleVector<V>::value) {
    Json arr = Json::array();
    for (auto& h : v) arr.push_back(SaveHandle(h, r));
    return arr;
  } else if constexpr (std::is_enum_v<V>) {
    // Matches LoadValue, which accepts an enum only as an integer.
    return static_cast<int>(v);
  } else {
    return Json(v);
  }
}

template <class V>
constexpr bool kHasRefs = IsHandle<V>::value || IsHandleVector<V>::value;
}  // namespace detail

template <class T>
class TypeBuilder {
 public:
  explicit TypeBuilder(ComponentType& type) : type_(type) {}

  template <class C, class V>
  TypeBuilder& Field(const std::string& name, V C::*member) {
    static_assert(std::is_base_of_v<C, T>, "field must belong to the type or a base of it");
    FieldInfo f;
    f.name = name;
    f.load = [member, name](Component& c, const Json& j, RefResolver& r, std::vector<std::string>& errors) {
      // Down to T first, then up to C, which owns the member. The downcast is unchecked, so the
      // component passed in must really be a T.
      detail::LoadValue(static_cast<C&>(static_cast<T&>(c)).*member, j, r, errors, name);
    };
    f.save = [member](const Component& c, RefResolver& r) {
      return detail::SaveValue(static_cast<const C&>(static_cast<const T&>(c)).*member, r);
    };
    if constexpr (detail::kHasRefs<V>) {
      f.remap = [member](Component& c, const RemapTable& map) {
        auto& v = static_cast<C&>(static_cast<T&>(c)).*member;
        if constexpr (detail::IsHandle<V>::value) {
          detail::RemapHandle(v, map);
        } else {
          for (auto& h : v) detail::RemapHandle(h, map);
        }
      };
    }
    Replace(std::move(f));
    return *this;
  }

  // Takes the fields already registered for a base type.
  template <class B>
  TypeBuilder& Inherit();

 private:
  // A name already present is overwritten in its place, so a derived type can redefine an
  // inherited field without listing it twice.
  void Replace(FieldInfo f) {
    for (auto& existing : type_.fields)
      if (existing.name == f.name) { existing = std::move(f); return; }
    type_.fields.push_back(std::move(f));
  }
  // Refers to an entry of a std::map, which does not move when other types are added, so a builder
  // stays usable across further Register calls.
  ComponentType& type_;
};

class ComponentRegistry {
 public:
  static ComponentRegistry& Instance();

  template <class T>
  TypeBuilder<T> Register(const std::string& name) {
    static_assert(std::is_base_of_v<Component, T>);
    // Registering a name again reuses its entry: earlier fields remain unless a new one has the
    // same name.
    ComponentType& t = types_[name];
    t.name = name;
    t.type = typeid(T);
    if constexpr (std::is_default_constructible_v<T>) t.create = [] { return std::make_unique<T>(); };
    if constexpr (std::is_copy_constructible_v<T>)
      t.clone = [](const Component& c) { return std::make_unique<T>(static_cast<const T&>(c)); };
    // A type leads to one name only; registering T under a second name makes lookups by type find
    // the second.
    byType_[typeid(T)] = name;
    return TypeBuilder<T>(t);
  }

  const ComponentType* Find(const std::string& name) const;
  const ComponentType* Find(std::type_index type) const;
  // typeid gives the object's actual class and the match is exact, so an unregistered subclass
  // yields null even when its base is registered.
  const ComponentType* TypeOf(const Component& c) const { return Find(typeid(c)); }

 private:
  std::map<std::string, ComponentType> types_;
  std::unordered_map<std::type_index, std::string> byType_;
};

template <class T>
template <class B>
TypeBuilder<T>& TypeBuilder<T>::Inherit() {
  static_assert(std::is_base_of_v<B, T>);
  // Copies the fields B has at this moment, so B must be registered first; otherwise nothing is
  // added and no error is raised. The copied functions cast to B, which holds because T derives
  // from it.
  if (const ComponentType* base = ComponentRegistry::Instance().Find(typeid(B)))
    for (const FieldInfo& f : base->fields) Replace(f);
  return *this;
}

// Registers the engine's own component types (renderers, colliders, ...). Safe to call twice.
void RegisterEngineComponents();

}  // namespace engine
