// What the world pass draws for the shipped content lies where the content's solids and zones are:
// a ground, planter or lamp is drawn the size of its collider, and a pad or work mark covers the
// zone the player steps into. The primitive meshes' own sizes meet the content's scales here.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "desktop/primitive_mesh.h"
#include "engine/render/mesh_renderer.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

const fs::path kAssets = LADLE_SOURCE_DIR "/content/Assets/GameAssets";

json ReadJson(const fs::path& path) {
  std::ifstream in(path);
  return json::parse(in, nullptr, false);
}

engine::Vec3 VecOr(const json& node, const char* key, engine::Vec3 fallback) {
  if (!node.contains(key) || !node[key].is_array() || node[key].size() != 3) return fallback;
  const json& v = node[key];
  return {v[0].get<float>(), v[1].get<float>(), v[2].get<float>()};
}

const json* ComponentOf(const json& node, const std::string& type, std::function<bool(const json&)> also = nullptr) {
  if (!node.contains("components")) return nullptr;
  for (const json& c : node["components"])
    if (c.value("type", "") == type && (!also || also(c))) return &c;
  return nullptr;
}

// The drawn half extents of a renderer's mesh under `scale`, from the mesh the front end builds.
engine::Vec3 DrawnHalf(const json& renderer, engine::Vec3 scale) {
  engine::MeshRenderer r;
  r.mesh = renderer.value("mesh", "box");
  desktop::MeshData m = desktop::BuildPrimitive(r.meshKind());
  engine::Vec3 hi{0, 0, 0};
  for (const auto& v : m.vertices)
    hi = {std::max(hi.x, std::fabs(v.position.x)), std::max(hi.y, std::fabs(v.position.y)),
          std::max(hi.z, std::fabs(v.position.z))};
  return {hi.x * std::fabs(scale.x), hi.y * std::fabs(scale.y), hi.z * std::fabs(scale.z)};
}

void Walk(const json& node, const std::string& path, const std::function<void(const json&, const std::string&)>& fn) {
  if (!node.is_object()) return;
  std::string here = path + "/" + node.value("name", "?");
  fn(node, here);
  if (node.contains("children"))
    for (const json& c : node["children"]) Walk(c, here, fn);
}

const json* Child(const json& node, const std::string& name) {
  if (!node.contains("children")) return nullptr;
  for (const json& c : node["children"])
    if (c.value("name", "") == name) return &c;
  return nullptr;
}

// A solid box drawn by a box renderer on the same object is drawn as the collider: same centre, same
// size. Unit-size content (scale carries the size) passes; a 1 m box drawn for a 28 m ground does not.
TEST(ContentShapesTest, EverySolidBoxOfTheShippedScenesIsDrawnTheSizeOfItsCollider) {
  int checked = 0;
  for (const auto& entry : fs::directory_iterator(kAssets / "Scenes")) {
    if (entry.path().extension() != ".json") continue;
    json scene = ReadJson(entry.path());
    ASSERT_TRUE(scene.is_object()) << entry.path();
    Walk(scene, entry.path().filename().string(), [&](const json& node, const std::string& where) {
      const json* renderer = ComponentOf(node, "MeshRenderer", [](const json& c) { return c.value("mesh", "box") == "box"; });
      const json* solid = ComponentOf(node, "BoxCollider", [](const json& c) { return !c.value("isTrigger", false); });
      if (!renderer || !solid) return;
      ++checked;
      engine::Vec3 scale = VecOr(node, "scale", {1, 1, 1});
      engine::Vec3 size = VecOr(*solid, "size", {1, 1, 1});
      engine::Vec3 drawn = DrawnHalf(*renderer, scale);
      engine::Vec3 solidHalf{std::fabs(size.x * scale.x) / 2, std::fabs(size.y * scale.y) / 2, std::fabs(size.z * scale.z) / 2};
      EXPECT_TRUE(engine::NearlyEqual(drawn, solidHalf, 0.01f))
          << where << ": drawn half size " << drawn.x << " x " << drawn.y << " x " << drawn.z << ", collider's "
          << solidHalf.x << " x " << solidHalf.y << " x " << solidHalf.z;
      engine::Vec3 center = VecOr(*solid, "center", {0, 0, 0});
      EXPECT_TRUE(engine::NearlyEqual(center, {0, 0, 0}, 0.01f)) << where << ": the collider sits off the drawn box";
    });
  }
  EXPECT_GE(checked, 2) << "the streets' grounds at least";
}

struct ZoneCase {
  std::string file;                // under the game assets
  std::vector<std::string> path;   // from the file's top object to the zone carrying the trigger
  std::string mark;                // the zone's drawn plane
};

void PrintTo(const ZoneCase& c, std::ostream* os) { *os << c.file << " " << c.mark; }

class ContentZoneTest : public ::testing::TestWithParam<ZoneCase> {};

// The drawn plane covers the trigger's footprint, so the player sees where the zone starts.
TEST_P(ContentZoneTest, TheDrawnMarkCoversTheZonesFootprint) {
  const ZoneCase& zc = GetParam();
  json top = ReadJson(kAssets / zc.file);
  ASSERT_TRUE(top.is_object()) << zc.file;
  const json* zone = &top;
  for (const std::string& name : zc.path) {
    zone = Child(*zone, name);
    ASSERT_NE(zone, nullptr) << zc.file << ": no " << name;
  }
  const json* trigger = ComponentOf(*zone, "BoxCollider", [](const json& c) { return c.value("isTrigger", false); });
  ASSERT_NE(trigger, nullptr) << "the zone's trigger";
  const json* mark = Child(*zone, zc.mark);
  ASSERT_NE(mark, nullptr);
  const json* renderer = ComponentOf(*mark, "MeshRenderer");
  ASSERT_NE(renderer, nullptr);
  engine::Vec3 drawn = DrawnHalf(*renderer, VecOr(*mark, "scale", {1, 1, 1}));
  engine::Vec3 size = VecOr(*trigger, "size", {1, 1, 1});
  EXPECT_NEAR(drawn.x, size.x / 2, 0.01f);
  EXPECT_NEAR(drawn.z, size.z / 2, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(
    Zones, ContentZoneTest,
    ::testing::Values(ZoneCase{"Prefabs/Preload/UnlockPoint.json", {}, "Pad"},
                      ZoneCase{"Scenes/FoodStreet.json", {"SceneRoot", "GrillKitchen", "wok", "trigger"}, "Mark"},
                      ZoneCase{"Scenes/FoodStreet.json", {"SceneRoot", "CashRegister", "WorkPoint"}, "Mark"},
                      ZoneCase{"Scenes/FoodStreet.json", {"SceneRoot", "Pier", "WorkPoint"}, "Mark"}),
    [](const ::testing::TestParamInfo<ZoneCase>& info) {
      std::string name = info.param.path.empty() ? "Pad" : info.param.path[1];
      return name + "_" + std::to_string(info.index);
    });

// World-space canvases (pad labels, work markers over characters) are laid out in canvas units and
// scaled into the world: their letters and pictures must come out a readable size in metres, not
// a hundred times too big (a label's letters filling the screen) or too small.
TEST(ContentShapesTest, WorldCanvasesDrawTheirTextAndPicturesAtAReadableSizeInMetres) {
  int texts = 0, pictures = 0;
  for (const auto& entry : fs::recursive_directory_iterator(kAssets)) {
    if (entry.path().extension() != ".json") continue;
    json top = ReadJson(entry.path());
    if (!top.is_object()) continue;
    // Walks down carrying the world scale; `inWorldCanvas` once under a world-space canvas.
    std::function<void(const json&, const std::string&, float, bool)> walk = [&](const json& node, const std::string& path,
                                                                                  float scale, bool inWorldCanvas) {
      if (!node.is_object()) return;
      const std::string here = path + "/" + node.value("name", "?");
      engine::Vec3 s = VecOr(node, "scale", {1, 1, 1});
      scale *= std::fabs(s.y);
      if (ComponentOf(node, "Canvas", [](const json& c) { return c.value("renderMode", 0) == 2; })) inWorldCanvas = true;
      if (inWorldCanvas) {
        if (const json* text = ComponentOf(node, "Text")) {
          ++texts;
          float metres = static_cast<float>(text->value("fontSize", 14)) * scale;
          EXPECT_TRUE(metres >= 0.05f && metres <= 1.0f) << entry.path().filename() << here << ": letters " << metres << " m high";
        }
        const json* rect = ComponentOf(node, "RectTransform");
        if (ComponentOf(node, "Image") && rect) {
          ++pictures;
          engine::Vec3 size = VecOr(*rect, "sizeDelta", {0, 0, 0});
          if (rect->contains("sizeDelta") && rect->at("sizeDelta").size() == 2)
            size = {rect->at("sizeDelta")[0].get<float>(), rect->at("sizeDelta")[1].get<float>(), 0};
          EXPECT_LE(std::max(size.x, size.y) * scale, 4.0f) << entry.path().filename() << here << ": a picture "
                                                            << std::max(size.x, size.y) * scale << " m across";
        }
      }
      if (node.contains("children"))
        for (const json& c : node["children"]) walk(c, here, scale, inWorldCanvas);
    };
    walk(top, "", 1.0f, false);
  }
  EXPECT_GT(texts, 0) << "the pads' labels at least";
  EXPECT_GT(pictures, 0) << "the work markers at least";
}

}  // namespace
