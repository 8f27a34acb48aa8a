/*
 * Loads object trees from JSON, resolves the "@path" references between their objects, and checks
 * saving, error texts, template copies and included files. Two small component types registered by
 * the fixture act as the data under test. Most tests feed inline JSON to SceneLoader, while the
 * include tests also use fixture files on disk. Failures come back through a string argument
 * together with an empty result, so the tests look at that string before they use the objects.
 * Built roots belong to the caller until they are moved into the engine, and only then does a test
 * look them up with GameObject::Find.
 */
#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/instantiate.h"
#include "engine/log.h"
#include "engine/scene_file.h"

using namespace engine;

namespace {

// Has one member for each kind of field under test: number, text, vector, handle to a component,
// handle to an object, and a list of handles. The initial values matter: a member left out of the
// JSON keeps them, as `speed` keeps 1.5 in the first test.
struct Door : Component {
  int price = 0;
  float speed = 1.5f;
  std::string label;
  Vec3 offset;
  Handle<Transform> hinge;
  Handle<GameObject> frame;
  std::vector<Handle<Transform>> points;
};

// Points at a Door on another object, which tests references that name a component. `locked`
// starts as true so that a loaded false can be told from the default.
struct Lock : Component {
  Handle<Door> door;
  bool locked = true;
};

// The strings given here, not the C++ struct names, are what the JSON uses in "type" and after "#"
// in a reference. Changing one means changing the scenes and the expected errors too.
void RegisterTestTypes() {
  auto& r = ComponentRegistry::Instance();
  r.Register<Door>("TestDoor")
      .Field("price", &Door::price)
      .Field("speed", &Door::speed)
      .Field("label", &Door::label)
      .Field("offset", &Door::offset)
      .Field("hinge", &Door::hinge)
      .Field("frame", &Door::frame)
      .Field("points", &Door::points);
  r.Register<Lock>("TestLock").Field("door", &Lock::door).Field("locked", &Lock::locked);
}

// Reference paths start at the top-level objects and leave out the scene name "Street". Gate's
// door refers to its own child Hinge and to Props, both of which come after it in the text, so
// references can only be settled once those objects exist. "@World/Gate#TestDoor" picks a
// component on the object, while a path without "#" fills an object or Transform handle.
const char* kScene = R"({
  "name": "Street",
  "children": [
    {"name": "World", "children": [
      {"name": "Gate", "position": [1, 0, 2], "rotation": [0, 90, 0], "tag": "Finish", "layer": "Ground",
       "components": [{"type": "TestDoor", "price": 30, "label": "front", "offset": [0, 1, 0],
                       "hinge": "@World/Gate/Hinge", "frame": "@Props", "points": ["@World/Gate/Hinge", "@Props"]}],
       "children": [{"name": "Hinge", "active": false}]}
    ]},
    {"name": "Props", "components": [{"type": "TestLock", "door": "@World/Gate#TestDoor", "locked": false}]}
  ]
})";

// GoogleTest makes a new fixture object for each test, so no test sees the engine or the objects
// of another.
struct SceneFileTest : ::testing::Test {
  void SetUp() override { RegisterTestTypes(); }
  Engine engine;
};

TEST_F(SceneFileTest, NestedObjectsFieldsAndReferencesLoad) {
  std::string error;
  auto roots = SceneLoader::BuildSceneRoots(Json::parse(kScene), "street.json", error);
  ASSERT_TRUE(error.empty()) << error;
  ASSERT_EQ(roots.size(), 2u);
  // Hands ownership of the trees to the engine, and `roots` must not be used after this.
  engine.AddRoots(std::move(roots), engine.activeSceneId());
  GameObject* gate = GameObject::Find("Gate");
  ASSERT_NE(gate, nullptr);
  auto* door = gate->GetComponent<Door>();
  ASSERT_NE(door, nullptr);
  EXPECT_EQ(door->price, 30);
  EXPECT_FLOAT_EQ(door->speed, 1.5f);  // missing member keeps its default
  EXPECT_EQ(door->label, "front");
  EXPECT_EQ(gate->tag(), "Finish");
  // World has no position of its own, so Gate's world position equals the local one in the JSON.
  EXPECT_TRUE(NearlyEqual(gate->transform().position(), {1, 0, 2}));
  ASSERT_TRUE(door->hinge);
  EXPECT_EQ(door->hinge->gameObject().name(), "Hinge");
  // Hinge is inactive in the JSON, yet the handle must still resolve to it.
  EXPECT_FALSE(door->hinge->gameObject().activeSelf());
  ASSERT_EQ(door->points.size(), 2u);
  auto* lock = GameObject::Find("Props")->GetComponent<Lock>();
  // Compares pointers: the handle must lead to this very component, not to an equal one.
  EXPECT_EQ(lock->door.Get(), door);
  EXPECT_FALSE(lock->locked);
}

// Saves, loads and saves again, then compares the two saved values. Handles cannot be compared
// across two separately built trees, but their saved path text can.
TEST_F(SceneFileTest, SavedSceneLoadsBackTheSame) {
  std::string error;
  auto roots = SceneLoader::BuildSceneRoots(Json::parse(kScene), "street.json", error);
  ASSERT_TRUE(error.empty()) << error;
  // SaveScene takes plain pointers, so `roots` keeps ownership and has to outlive this view.
  std::vector<const GameObject*> view;
  for (auto& r : roots) view.push_back(r.get());
  Json saved = SceneLoader::SaveScene("Street", view);
  auto again = SceneLoader::BuildSceneRoots(saved, "saved.json", error);
  ASSERT_TRUE(error.empty()) << error;
  std::vector<const GameObject*> view2;
  for (auto& r : again) view2.push_back(r.get());
  EXPECT_EQ(SceneLoader::SaveScene("Street", view2), saved);
  // children[1] is Props and its first component is the lock. The reference must be written back
  // as a path in the same form as in the source.
  EXPECT_EQ(saved["children"][1]["components"][0]["door"], "@World/Gate#TestDoor");
}

// Each expected text is a fragment of the error. The longer ones fix the order of its parts: file,
// object path from the top level, component type, field, reason. The TestLock row names a
// component that exists, but of another type than the Door its field accepts.
TEST_F(SceneFileTest, ErrorsNameTheFileAndTheObjectPath) {
  struct Case {
    const char* json;
    const char* expected;
  } cases[] = {
      {R"({"name":"S","children":[{"name":"A","children":[{"name":"B","components":[{"type":"Nope"}]}]}]})",
       "file 'bad.json': object 'A/B': unknown component type 'Nope'"},
      {R"({"name":"S","children":[{"name":"A","components":[{"type":"TestDoor","hinge":"@Missing"}]}]})",
       "file 'bad.json': object 'A': TestDoor: field 'hinge': reference @Missing names no object in the file"},
      {R"({"name":"S","children":[{"name":"A","components":[{"type":"TestDoor","price":"cheap"}]}]})",
       "file 'bad.json': object 'A': TestDoor: field 'price'"},
      {R"({"name":"S","children":[{"name":"A","components":[{"type":"TestLock","door":"@A#TestLock"}]}]})",
       "not of the field's component type"},
      // Members of the wrong JSON type fail the file instead of throwing out of the loader.
      {R"({"name":"S","children":[{"name":["A"]}]})", "file 'bad.json': "},
      {R"({"name":"S","children":[{"name":"A","active":"yes"}]})", "file 'bad.json': "},
      {R"({"name":"S","children":[{"include":7}]})", "file 'bad.json': "},
  };
  for (const auto& c : cases) {
    // Declared inside the loop so that text from an earlier case cannot satisfy a later one.
    std::string error;
    auto roots = SceneLoader::BuildSceneRoots(Json::parse(c.json), "bad.json", error);
    EXPECT_TRUE(roots.empty());
    EXPECT_NE(error.find(c.expected), std::string::npos) << error;
  }
}

// In a template, paths start below the root: "@Hinge" is a child of Stall, and "@" alone is the
// root itself. After copying, both handles must point into the copy that holds them rather than
// into the template or the other copy.
TEST_F(SceneFileTest, InstantiatedTemplateReferencesPointIntoTheCopy) {
  std::string error;
  auto tmpl = SceneLoader::BuildTemplate(
      Json::parse(R"({"name":"Stall","components":[{"type":"TestDoor","hinge":"@Hinge","frame":"@"}],
                      "children":[{"name":"Hinge"}]})"),
      "stall.json", error);
  ASSERT_TRUE(tmpl) << error;
  // Marking makes the template inactive in the hierarchy, but a copy must not inherit that, as the
  // last check of the test confirms.
  Instantiator::MarkTemplate(*tmpl, true);
  EXPECT_FALSE(tmpl->activeInHierarchy());
  GameObject* a = Instantiate(*tmpl);
  GameObject* b = Instantiate(*tmpl);
  EXPECT_EQ(a->name(), "Stall");
  auto* da = a->GetComponent<Door>();
  auto* db = b->GetComponent<Door>();
  EXPECT_EQ(da->hinge.Get(), a->transform().Find("Hinge"));
  EXPECT_EQ(db->hinge.Get(), b->transform().Find("Hinge"));
  EXPECT_EQ(da->frame.Get(), a);
  EXPECT_TRUE(a->activeInHierarchy());
}

// LADLE_SOURCE_DIR has to be defined by the build as a string, so that the fixtures are found
// whatever the working directory is.
const std::string kIncludes = std::string(LADLE_SOURCE_DIR) + "/tests/fixtures/scene_include";

TEST_F(SceneFileTest, IncludedTemplatesStandInPlaceWithTheirOwnReferences) {
  std::string error;
  int id = SceneLoader::LoadSceneFile(engine, kIncludes + "/Street.json", false, error);
  // LoadSceneFile reports failure with the id 0 and puts the reason in `error`.
  ASSERT_NE(id, 0) << error;
  Transform* world = &GameObject::Find("World")->transform();
  ASSERT_EQ(world->childCount(), 2);
  // Reached by child index, since the first stall is inactive and the order of the entries is part
  // of what is tested.
  GameObject& first = world->GetChild(0)->gameObject();
  GameObject& second = world->GetChild(1)->gameObject();
  // The entry's own members replace the template root's; the rest stays as the template has it.
  EXPECT_EQ(first.name(), "Stall");
  EXPECT_FALSE(first.activeSelf());
  EXPECT_TRUE(NearlyEqual(first.transform().localPosition(), {4, 0, 0}));
  EXPECT_EQ(second.name(), "Stall2");
  EXPECT_TRUE(second.activeSelf());
  EXPECT_TRUE(NearlyEqual(second.transform().localPosition(), {1, 0, 1}));
  // Both stalls hold the same kinds of reference. Comparing against the stall's own children shows
  // that neither one points into the other.
  for (GameObject* stall : {&first, &second}) {
    auto* door = stall->GetComponent<Door>();
    ASSERT_NE(door, nullptr);
    EXPECT_EQ(door->hinge.Get(), stall->transform().Find("Hinge")) << stall->name();
    EXPECT_EQ(door->frame.Get(), stall) << stall->name();
    ASSERT_EQ(door->points.size(), 1u);
    EXPECT_EQ(door->points[0].Get(), stall->transform().Find("Hinge/Pin")) << stall->name();
  }
  // The including file reaches into an included object by the path it has in the scene.
  EXPECT_EQ(GameObject::Find("Props")->GetComponent<Lock>()->door.Get(), second.GetComponent<Door>());
}

// Errors from an included file are nested: the outer file, the object it was included under, the
// include as written, then the inner file with its own error. Loop.json is named relative to
// Parts, the folder of the file that includes it.
TEST_F(SceneFileTest, AFailedIncludeFailsTheSceneNamingBothFiles) {
  // The JSON is passed in already parsed, so this path serves as the label in errors and as the
  // base for relative includes: "Parts/Broken.json" becomes a path under kIncludes.
  const std::string scene = kIncludes + "/Inline.json";
  struct Case {
    const char* child;
    std::vector<std::string> expected;
  } cases[] = {
      {R"({"include": "Parts/Broken.json"})",
       {"file '" + scene + "': under 'A': include 'Parts/Broken.json': file '" + kIncludes +
        "/Parts/Broken.json': object 'Broken': TestDoor: field 'hinge': reference @Nowhere names no object"}},
      {R"({"include": "Parts/Missing.json"})",
       {"file '" + scene + "': under 'A': include 'Parts/Missing.json': file '" + kIncludes +
        "/Parts/Missing.json': cannot be opened"}},
      {R"({"include": "Parts/Loop.json"})", {"include 'Loop.json'", "Parts/Loop.json' includes itself"}},
      {R"({"include": "Parts/Stall.json", "components": []})", {"include entry: unknown member 'components'"}},
      {R"({"include": 3})", {"\"include\" must name a file"}},
  };
  for (const auto& c : cases) {
    std::string error;
    // Wraps the entry as a child of A, which is why the expected texts say "under 'A'".
    Json file = Json::parse(std::string(R"({"name":"S","children":[{"name":"A","children":[)") + c.child + "]}]}");
    auto roots = SceneLoader::BuildSceneRoots(file, scene, error);
    EXPECT_TRUE(roots.empty()) << c.child;
    for (const std::string& want : c.expected) EXPECT_NE(error.find(want), std::string::npos) << error;
  }
}

}  // namespace
