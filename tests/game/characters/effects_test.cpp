/*
 * Runs pooled character effects on a simulated street and checks when each one starts, ends and
 * goes back to its pool. Tests show an effect through EntityHelper or spawn it straight from
 * SimplePool, move time on with Tick, then read the outcome, often from the pool's idle count: one
 * lower while an effect is out, one higher once it has returned. The pools sit behind a shared
 * instance, so counts are compared with one taken earlier in the same test, not with fixed
 * numbers.
 */
#include <gtest/gtest.h>

#include "character_test_support.h"
#include "engine/render/animator.h"
#include "engine/render/particle_system.h"
#include "game/characters/entity_helper.h"
#include "game/characters/follow_target.h"
#include "game/characters/particle_emmit_effect.h"
#include "game/characters/timed_effect.h"
#include "game/frame/simple_pool.h"

namespace game::testing {
namespace {

struct EffectsTest : CharacterStreet {
  // The pool must already exist, since the result of GetPool is used without a null check.
  size_t Idle(const char* pool) { return SimplePool::Instance().GetPool(pool)->IdleCount(); }
  // A pooled effect with one particle system of the given duration.
  void MakeEffect(const char* name, float duration) {
    auto templ = engine::GameObject::CreateDetached(name);
    auto* child = engine::GameObject::Create("Sparks", &templ->transform());
    // Left inactive so the tests can tell that showing the effect switches it on; lookups must
    // then ask for inactive children as well.
    child->SetActive(false);
    auto* ps = child->AddComponent<engine::ParticleSystem>();
    ps->duration = duration;
    MakePool(name, std::move(templ));
  }
};

TEST_F(EffectsTest, SimpleEffectEndsAfterItsDurationOrItsLongestParticles) {
  MakeEffect("Puff", 0.75f);
  struct Case {
    float duration;
    double ends;
  };
  // A given duration of 1.0 wins over the 0.75 s of the particles; a duration of 0 falls back to
  // the particles' own 0.75 s.
  for (Case c : {Case{1.0f, 1.0}, Case{0.0f, 0.75}}) {
    SCOPED_TRACE(c.duration);
    // Taken before the spawn, so a running effect reads idle - 1 and a finished one reads idle
    // again.
    size_t idle = Idle("Puff");
    engine::GameObject* placed = nullptr;
    SimpleEffect* fx = EntityHelper::ShowSimpleEffect("Puff", c.duration, [&](engine::GameObject* go) { placed = go; });
    ASSERT_TRUE(fx);
    ASSERT_TRUE(placed);
    EXPECT_EQ(placed->transform().parent(), &EntityHelper::GetEffectRoot()->transform());
    auto* ps = placed->GetComponentInChildren<engine::ParticleSystem>(true);
    EXPECT_TRUE(ps->gameObject().activeSelf()) << "inactive particle systems are switched on";
    EXPECT_TRUE(ps->isPlaying());
    // The two ticks bracket the end by 0.05 s each way: 0.95 and 1.05 s for the first case, 0.70
    // and 0.80 s for the second. Frame rounding then cannot decide the result.
    Tick(c.ends - 0.05);
    EXPECT_EQ(Idle("Puff"), idle - 1) << "still showing";
    Tick(0.1);
    EXPECT_EQ(Idle("Puff"), idle) << "back in its pool";
    EXPECT_FALSE(ps->gameObject().activeSelf());
    // The component is gone from the returned object, so the next spawn of it does not start with
    // an old timer. The pointers stay usable here because the object is pooled, not destroyed.
    EXPECT_EQ(placed->GetComponent<SimpleEffect>(), nullptr);
  }
}

TEST_F(EffectsTest, MissingPoolGivesNoEffectAndNoCallback) {
  bool called = false;
  EXPECT_EQ(EntityHelper::ShowSimpleEffect("Nowhere", 1, [&](engine::GameObject*) { called = true; }), nullptr);
  EXPECT_FALSE(called);
}

TEST_F(EffectsTest, ResidentFollowEffectStaysUntilClearedOrItsTargetGoes) {
  MakeEffect("Glow", 0.5f);
  auto* target = engine::GameObject::Create("Target");
  AutoFollowEffect* fx = EntityHelper::ShowAutoFollowEffect("Glow", 0.5f, &target->transform(), nullptr);
  ASSERT_TRUE(fx);
  // Residence overrides the 0.5 s duration given above; without it the effect would be over before
  // the 1.0 s tick below ends.
  fx->SetResident(true);
  engine::GameObject* go = &fx->gameObject();
  target->transform().SetPosition({3, 0, 1});
  Tick(1.0);
  EXPECT_TRUE(engine::NearlyEqual(go->transform().position(), {3, 0, 1})) << "follows";
  EXPECT_NE(go->GetComponent<AutoFollowEffect>(), nullptr) << "resident past its duration";
  // Counted while the effect is still out, so its return shows as one more.
  size_t idle = Idle("Glow");
  engine::Destroy(target);
  Tick(0.1);
  EXPECT_EQ(Idle("Glow"), idle + 1) << "a lost target clears the effect";
}

TEST_F(EffectsTest, LevelUpTextsPickTheState) {
  std::vector<std::string> loaded;
  EntityHelper::languageArtPrefix() = [] { return std::string("EnglishArtFont/"); };
  EntityHelper::loadSprite() = [&](engine::GameObject* go, const std::string& path) {
    loaded.push_back(go->name() + "=" + path);
  };
  // The names split at '|' choose the state by their number, and two is the top for these role
  // cases: "a|b|c" gives LevelUp_Characters2 and its third name is dropped. The second name goes
  // to Sprite3, not Sprite2. An empty string loads nothing and still selects a state,
  // LevelUp_Characters0.
  struct Case {
    const char* attr;
    bool role;
    const char* state;
    std::vector<std::string> sprites;
  };
  for (const Case& c : {Case{"a|b|c", true, "LevelUp_Characters2", {"Sprite1=EnglishArtFont/a", "Sprite3=EnglishArtFont/b"}},
                        Case{"a", true, "LevelUp_Characters1", {"Sprite1=EnglishArtFont/a"}},
                        Case{"", true, "LevelUp_Characters0", {}}}) {
    SCOPED_TRACE(c.attr);
    loaded.clear();
    engine::GameObject* fx = SimplePool::Instance().GetPool("LevelUp_Characters")->Spawn(true);
    EntityHelper::ReloadEffectAttr(fx, c.attr, c.role);
    EXPECT_EQ(fx->GetComponent<engine::Animator>()->currentState(), c.state);
    EXPECT_EQ(loaded, c.sprites);
  }
}

TEST_F(EffectsTest, CashFlightLandsOnAMovingTargetInTime) {
  MakePool("Cash", engine::GameObject::CreateDetached("Cash"));
  engine::GameObject* cash = SimplePool::Instance().GetPool("Cash")->Spawn(true);
  cash->transform().SetParent(nullptr, false);
  auto* target = engine::GameObject::Create("Hands");
  target->transform().SetPosition({2, 1, 0});
  auto* fly = cash->AddComponent<FollowTarget>();
  fly->Duration = 0.2f;
  fly->Target = &target->transform();
  Tick(0.05);
  EXPECT_TRUE(engine::NearlyEqual(cash->transform().position(), {}, 1e-6f)) << "nothing before Begin";
  size_t idle = Idle("Cash");
  fly->Begin();
  // Five frames of 1/30 s make about 0.167 s, short of the 0.2 s flight. Meanwhile the target
  // moves 0.5 along x to (2.5, 1, 0). A flight aimed at the old spot (2, 1, 0) would end 0.5 away
  // at best, so coming closer than that shows the target is tracked.
  for (int i = 0; i < 5; ++i) {
    target->transform().Translate({0.1f, 0, 0});
    Tick(1.0 / 30, 1.0 / 30);
  }
  EXPECT_EQ(Idle("Cash"), idle) << "still flying";
  EXPECT_LT(engine::Distance(cash->transform().position(), target->transform().position()), 0.5f);
  Tick(2.0 / 30, 1.0 / 30);  // 0.2 s reached (within float rounding)
  EXPECT_EQ(Idle("Cash"), idle + 1) << "landed and back in the pool";
}

TEST_F(EffectsTest, MoneyParticlesWaitThenPullAndCompleteOncePerPlay) {
  auto* counter = engine::GameObject::Create("Counter");
  counter->transform().SetPosition({0, 3, 0});
  auto* go = engine::GameObject::Create("GotMoney");
  auto* ps = go->AddComponent<engine::ParticleSystem>();
  ps->looping = false;
  ps->duration = 0.2f;
  ps->rateOverTime = 50;
  ps->startSpeed = 0.5f;
  // Longer than a whole cycle of about 5 s, so particles that vanish were pulled in and did not
  // simply die of age.
  ps->startLifetime = 10;
  ps->playOnAwake = false;
  auto* money = go->AddComponent<ParticleEmmitEffect>();
  money->Target = &counter->transform();
  // The second pass checks that Play resets what the first left behind, above all the emission
  // multiplier, which ends each pass at 0.
  for (int cycle = 0; cycle < 2; ++cycle) {
    SCOPED_TRACE(cycle);
    int done = 0;
    money->Play([&] { ++done; });
    EXPECT_FLOAT_EQ(ps->emissionRateMultiplier, 1.0f) << "a reused effect emits again";
    // The wait is bracketed: still inactive at 0.95 s, pulling at 1.05 s. Emission lasts only 0.2
    // s, so there are particles to pull by then.
    Tick(0.95);
    EXPECT_FALSE(money->IsActive());
    EXPECT_GT(ps->particleCount(), 0);
    Tick(0.1);
    EXPECT_TRUE(money->IsActive());
    Tick(3);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_EQ(ps->emissionRateMultiplier, 0.0f);
    Tick(1);
    EXPECT_EQ(done, 1) << "exactly once";
  }
}

}  // namespace
}  // namespace game::testing
