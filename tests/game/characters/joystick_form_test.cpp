/*
 * Checks how the joystick form turns the stick into walking, stopping or leaving the player alone,
 * first as a pure decision table and then with the shipped form opened from the content folder.
 * The form learns about the player and special plays through CharacterWorld callbacks that read
 * fixture members, so a test steers it by changing those members between frames. Each simulated
 * frame runs the engine first and the form service second, with the engine's own delta times.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "character_test_support.h"
#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/register_ui.h"
#include "framework/ui/form_service.h"
#include "framework/ui/register_ui.h"
#include "game/characters/player.h"
#include "game/frame/game.h"
#include "game/frame/load_image_tool.h"
#include "game/ui/joystick_form.h"
#include "kit/joystick/joystick.h"
#include "kit/register_kit.h"

namespace game::testing {
namespace {

using D = JoystickDecision;

// The fields follow the parameter order of JoystickForm::Decide, with the expected answer last.
struct DecisionCase {
  bool held;
  engine::Vec2 dir;
  bool shown;
  bool canMove;
  bool atStation;
  JoystickDecision expected;
};

// Move needs all of a held touch, a shown stick, permission to move and a direction beyond the
// dead centre. When one is missing the answer is Stop, or Nothing if the player is at a station.
// The dead centre goes by squared length: (1e-6, 0) gives 1e-12 and counts as zero, while (1e-5,
// 1e-5) gives 2e-10 and counts as a push.
TEST(JoystickDecisionTable, MoveStopOrNothing) {
  const DecisionCase cases[] = {
      {true, {1, 0}, true, true, false, D::Move},
      {true, {0.2f, -0.1f}, true, true, true, D::Move},         // a push releases a station
      {false, {1, 0}, true, true, false, D::Stop},              // a direction with no touch held
      {true, {0, 0}, true, true, false, D::Stop},               // dead centre
      {true, {1e-6f, 0}, true, true, false, D::Stop},           // squared length below 1e-10
      {true, {1e-5f, 1e-5f}, true, true, false, D::Move},       // 2e-10: not zero
      {true, {1, 0}, false, true, false, D::Stop},              // stick hidden
      {true, {1, 0}, true, false, false, D::Stop},              // a tour, a play or the detective
      {true, {1, 0}, true, false, true, D::Nothing},            // working: keeps the work pose
      {false, {0, 0}, true, true, true, D::Nothing},
  };
  for (const DecisionCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.held << " " << c.dir.x << "," << c.dir.y << " " << c.shown << " "
                                      << c.canMove << " " << c.atStation);
    EXPECT_EQ(JoystickForm::Decide(c.held, c.dir, c.shown, c.canMove, c.atStation), c.expected);
  }
}

// Does nothing when asked to clear a work status; a test needs only its address, to make the
// player count as a station worker.
struct NoStation : IWorkStation {
  void ClearWorkStatus(Role&, std::function<void()>) override {}
};

struct JoystickFormTest : CharacterStreet {
  std::unique_ptr<Player> player;
  std::unique_ptr<fw::FormService> ui;
  Game game;
  JoystickForm* form = nullptr;
  kit::Joystick* stick = nullptr;
  bool playing = false;

  void SetUp() override {
    CharacterStreet::SetUp();
    // The component types are registered before the form is opened, because the form is built from
    // a JSON file that names them.
    engine::RegisterUiComponents();
    fw::RegisterUIComponents();
    kit::RegisterKitComponents();
    RegisterJoystickForm();
    auto* ground = engine::GameObject::Create("Ground");
    // Half of the box's height of 1 lies above its centre at -0.5, which puts the walking surface
    // at y = 0.
    ground->transform().SetPosition({0, -0.5f, 0});
    ground->AddComponent<engine::BoxCollider>()->size = {200, 1, 200};
    ui = std::make_unique<fw::FormService>(fw::FormServiceConfig{.assetRoot = LADLE_SOURCE_DIR "/content"});
    int id = ui->OpenUIForm("Assets/GameAssets/UI/UIForms/JoystickUI.json", "Low");
    ASSERT_GE(id, 0);
    form = ui->GetUIForm(id)->LogicAs<JoystickForm>();
    ASSERT_TRUE(form);
    form->UseGame(&game);
    stick = form->GetJoystick();
    ASSERT_TRUE(stick);
    // Reads the member at each call, so the form sees no player until AddPlayer runs and sees the
    // new one afterwards without being opened again.
    CharacterWorld::Current().currentPlayer = [this] { return player.get(); };
    CharacterWorld::Current().specialPlayRunning = [this] { return playing; };
  }
  void TearDown() override {
    // Player and form service both go before the base fixture takes down the world they live in.
    if (player) player->Destroy();
    player.reset();
    ui->Shutdown();
    ui.reset();
    CharacterStreet::TearDown();
  }
  void AddPlayer() { player = MakePlayer(); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      engine.Frame(1.0 / 60);
      // Runs after the engine frame because it takes the delta times that frame has just set.
      ui->Update(engine.deltaTime(), engine.unscaledDeltaTime());
    }
  }
  float X() const { return player->GetRoot()->position().x; }
};

TEST_F(JoystickFormTest, WalksThePlayerWhileTheStickIsHeld) {
  Frames(2);  // no player yet: nothing happens
  AddPlayer();
  stick->Hold({1, 0});
  Frames(1);  // the form meets the new player
  // Measured after the frame in which the form first meets the player, so that frame adds nothing
  // to the distance.
  float x0 = X();
  Frames(30);
  // Thirty frames of 1/60 s are half a second, so 2.5 units means a walking speed of 5 units a
  // second.
  EXPECT_NEAR(X() - x0, 2.5f, 0.1f);
  EXPECT_TRUE(player->IsMove);

  // The stick stays held throughout. The form must stop the player because of the flag alone, and
  // walk on once the flag clears.
  playing = true;  // a special play owns the player
  float held = X();
  Frames(5);
  EXPECT_FLOAT_EQ(X(), held);
  EXPECT_FALSE(player->IsMove);
  EXPECT_EQ(player->GetCurrentActionName(), "Idle");
  playing = false;
  Frames(5);
  EXPECT_GT(X(), held) << "moves again without a new touch";

  stick->Release();
  Frames(1);
  EXPECT_FALSE(player->IsMove);
  EXPECT_EQ(player->GetCurrentActionName(), "Idle");
}

// The shipped stick floats: the whole screen is its clear touch area, taking no hits from the widgets
// above it, and its round base (the size of its reach) with the knob is drawn only while a finger
// holds it, where the finger went down. A held direction (the keys, the bot) draws nothing.
TEST_F(JoystickFormTest, TheShippedStickFloatsAndIsDrawnOnlyWhileAFingerHoldsIt) {
  EXPECT_TRUE(stick->floating);
  auto* area = stick->gameObject().GetComponent<engine::RectTransform>();
  ASSERT_NE(area, nullptr);
  EXPECT_EQ(area->anchorMin(), (engine::Vec2{0, 0}));
  EXPECT_EQ(area->anchorMax(), (engine::Vec2{1, 1})) << "a press anywhere off the widgets steers";
  // The touch area may come without an image; if it has one, it must be clear and let presses
  // through.
  if (auto* image = stick->gameObject().GetComponent<engine::Image>()) {
    EXPECT_EQ(image->color.a, 0) << "the touch area is not drawn";
    EXPECT_FALSE(image->raycastTarget) << "and never hides a widget's press";
  }

  ASSERT_TRUE(stick->visual);
  engine::GameObject& visual = stick->visual->gameObject();
  engine::Transform* base = visual.transform().Find("Base");
  ASSERT_NE(base, nullptr);
  auto* baseRect = base->gameObject().GetComponent<engine::RectTransform>();
  ASSERT_NE(baseRect, nullptr);
  EXPECT_FLOAT_EQ(baseRect->sizeDelta().x, 2 * stick->radius) << "the ring shows how far the stick reaches";
  // Ring and knob are checked alike: neither may take presses, and the picture of each must exist
  // and be square.
  for (engine::Transform* part : {base, &stick->handle->transform()}) {
    SCOPED_TRACE(part->gameObject().name());
    auto* image = part->gameObject().GetComponent<engine::Image>();
    ASSERT_NE(image, nullptr);
    EXPECT_FALSE(image->raycastTarget);
    // A file that cannot be opened leaves bytes empty, and the width check below then reports the
    // sprite by name.
    std::ifstream in(std::string(LADLE_SOURCE_DIR) + "/content/" + image->sprite, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    engine::Vec2 size = PngSize(bytes);
    EXPECT_GT(size.x, 0) << image->sprite << " is missing";
    EXPECT_EQ(size.x, size.y) << "a round picture is square";
  }

  Frames(1);
  EXPECT_FALSE(visual.activeInHierarchy()) << "nothing holds it";
  // Hold sets a direction without a finger. The knob still moves, here the full radius times
  // handleRange, but the drawn part stays hidden.
  stick->Hold({1, 0});
  Frames(1);
  EXPECT_FLOAT_EQ(stick->handle->anchoredPosition().x, stick->radius * stick->handleRange) << "the knob goes out";
  EXPECT_FALSE(visual.activeInHierarchy()) << "a held direction draws no stick";
  stick->Release();
  Frames(1);
  EXPECT_FLOAT_EQ(stick->handle->anchoredPosition().x, 0) << "and the knob comes back";

  engine::Input& in = engine::Input::Current();
  // A real press goes through the shared input, unlike Hold, and is what makes the stick visible.
  in.PointerDown({300, 200});
  Frames(1);
  EXPECT_TRUE(stick->IsHeld());
  EXPECT_TRUE(visual.activeInHierarchy());
  in.PointerUp({300, 200});
  Frames(1);
  EXPECT_FALSE(stick->IsHeld());
  EXPECT_FALSE(visual.activeInHierarchy()) << "released, it is gone";
}

TEST_F(JoystickFormTest, AStationWorkerKeepsItsPoseAndAPausedGameDoesNothing) {
  AddPlayer();
  // Lets the form meet the player first, so the frames after the station is set test only the
  // station rule.
  Frames(1);
  NoStation station;
  // A non-null ChargedManager marks the player as working. No touch is held here, so without it
  // the answer would be Stop and the Cook pose would turn to Idle.
  player->ChargedManager = &station;
  player->SpecialPlayAcion("Cook");
  Frames(3);
  EXPECT_EQ(player->GetCurrentActionName(), "Cook");
  player->ChargedManager = nullptr;
  // With the station gone, the pause is the only thing that keeps the pose.
  game.IsPause = true;
  Frames(3);
  EXPECT_EQ(player->GetCurrentActionName(), "Cook") << "not even a stop while paused";
  game.IsPause = false;
  // One frame is enough for the stop that the pause held back.
  Frames(1);
  EXPECT_EQ(player->GetCurrentActionName(), "Idle");
}

}  // namespace
}  // namespace game::testing
