// Every animation state the code plays on a model exists on each template that model can be.
// The table below names the states by who plays them; a second check reads the code's calls so a
// state added there without a row here (and so without a clip on the templates) fails.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/json/json.h"

namespace game {
namespace {

namespace fs = std::filesystem;
const fs::path kSource = fs::path(LADLE_SOURCE_DIR);
const fs::path kCharacters = kSource / "content/Assets/GameAssets/Prefabs/Characters";

struct Players {
  const char* who;
  std::vector<std::string> templates;
  std::vector<std::string> states;
};

// Movement forms: carrying turns Idle, Run and Walk into their "Hug" forms; the chase and swatter
// modes prefix the player's moves. Work: the kitchens' cooking strategies, the register, the
// pier and the cleaner; the thief carries the stolen bills and takes them at the counter. The
// viewers' templates hold no animator yet; their row comes with the stage show.
const std::vector<Players> kPlayers = {
    {"the chef",
     {"Chef", "Chef_Panda", "Chef_Sailor"},
     {"Idle", "Run", "Walk", "HugIdle", "HugRun", "HugWalk", "Cooking", "Shake", "Cuting", "CutIdle", "Checkout",
      "Clean", "Fishing", "ThrowRod", "OutRod", "Capturing", "CaptureIdle", "CaptureRun",
      "InsectCatching", "InsectCatchIdle", "InsectCatchRun", "Disinsection", "DisinsectionIdle", "DisinsectionRun",
      "Lying", "LightFirework",
      // In the chase and swatter modes every move and work pose takes the mode's prefix.
      "CaptureWalk", "CaptureHugIdle", "CaptureHugRun", "CaptureCutIdle", "CaptureCuting", "CaptureCooking",
      "CaptureCheckout", "CaptureFishing", "InsectCatchWalk", "InsectCatchHugIdle", "InsectCatchHugRun",
      "InsectCatchCutIdle", "InsectCatchCuting", "InsectCatchCooking", "InsectCatchCheckout", "InsectCatchFishing",
      "DisinsectionWalk", "DisinsectionHugIdle", "DisinsectionHugRun", "DisinsectionCutIdle", "DisinsectionCuting",
      "DisinsectionCooking", "DisinsectionCheckout", "DisinsectionFishing",
      // The chef rests (its tired look) in any mode.
      "Rest", "CaptureRest", "InsectCatchRest", "DisinsectionRest"}},
    {"staff",
     {"Staff_Carrier", "Staff_Cashier", "Staff_Cleaner", "Staff_Cook", "Staff_Fisher"},
     {"Idle", "Run", "Walk", "HugIdle", "HugRun", "HugWalk", "Rest", "Cooking", "Shake", "Cuting", "CutIdle",
      "Checkout", "Clean", "Fishing", "ThrowRod", "OutRod"}},
    {"guests",
     {"Guest_Grandpa", "Guest_Kid", "Guest_Man", "Guest_Surfer", "Guest_Tourist", "Guest_Woman", "RichMan", "BigMan",
      "BigEater"},
     {"Idle", "Walk", "SitIdle", "Eating", "Eating02"}},
    {"the thief", {"Thief"}, {"Idle", "Run", "HugIdle", "HugRun", "Checkout"}},
};

void CollectStates(const engine::json::Json& node, std::set<std::string>& out, bool& hasAnimator) {
  if (node.is_object()) {
    if (node.value("type", "") == "Animator" && node.contains("states")) {
      hasAnimator = true;
      for (const auto& s : node["states"]) out.insert(s.value("name", ""));
    }
    for (const auto& [k, v] : node.items()) CollectStates(v, out, hasAnimator);
  } else if (node.is_array()) {
    for (const auto& v : node) CollectStates(v, out, hasAnimator);
  }
}

std::string ReadAll(const fs::path& p) {
  std::ifstream in(p);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(AnimationStates, EveryTemplateHasEveryStateItsCharacterPlays) {
  for (const Players& p : kPlayers) {
    for (const std::string& name : p.templates) {
      SCOPED_TRACE(p.who + std::string(": ") + name);
      std::optional<engine::json::Json> j = engine::json::Parse(ReadAll(kCharacters / (name + ".json")), name);
      ASSERT_TRUE(j);
      std::set<std::string> states;
      bool hasAnimator = false;
      CollectStates(*j, states, hasAnimator);
      ASSERT_TRUE(hasAnimator);
      for (const std::string& s : p.states) EXPECT_TRUE(states.count(s)) << "no state \"" << s << "\"";
    }
  }
}

TEST(AnimationStates, EveryStateTheCodePlaysIsInTheTable) {
  std::set<std::string> known;
  for (const Players& p : kPlayers) known.insert(p.states.begin(), p.states.end());
  // Literal names handed to the animation calls and the cooking strategies' work clip.
  const std::regex call(R"((?:PlayAction|SpecialPlayAcion)\(\s*"(\w+)\"|ActionName\s*=\s*"(\w+)\")");
  int found = 0;
  for (const auto& e : fs::recursive_directory_iterator(kSource / "src/game")) {
    if (e.path().extension() != ".cpp" && e.path().extension() != ".h") continue;
    const std::string text = ReadAll(e.path());
    for (std::sregex_iterator it(text.begin(), text.end(), call), end; it != end; ++it) {
      const std::string name = (*it)[1].matched ? (*it)[1].str() : (*it)[2].str();
      ++found;
      EXPECT_TRUE(known.count(name)) << e.path().filename() << " plays \"" << name
                                     << "\", which no row of the table names";
    }
  }
  EXPECT_GT(found, 10);
}

}  // namespace
}  // namespace game
