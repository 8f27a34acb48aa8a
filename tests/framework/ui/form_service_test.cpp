/*
 * Opens, closes, covers, pauses and updates forms through a FormService and compares the exact
 * calls that reach their logic. Forms are built from the template files under the fixtures folder,
 * whose RecordingForm logic writes each call into the shared FormJournal; a test clears the
 * journal with Calls(), acts, and compares the lines that follow. The order of those lines is part
 * of what is tested, so a change in the order of callbacks fails here even when the end state is
 * the same. Instance numbers in the lines show whether an object was built anew or used again.
 */
#include "framework/ui/form_service.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <utility>

#include "engine/engine.h"
#include "engine/layers.h"
#include "engine/log.h"
#include "framework/ui/recording_form.h"
#include "framework/ui/register_ui.h"

using fw_test::FormJournal;
using fw_test::RecordingForm;
using ::testing::ElementsAre;

namespace {

const std::string kTest = "Assets/GameAssets/UI/UIForms/TestForm.json";
const std::string kOther = "Assets/GameAssets/UI/UIForms/OtherForm.json";

struct FormServiceTest : ::testing::Test {
  FormServiceTest() {
    // The component must be registered before a template that names it is opened, and the reset
    // makes instance numbers start at 1 in each test.
    fw_test::RegisterRecordingForm();
    FormJournal::Reset();
  }
  // The lines written since the last call.
  std::vector<std::string> Calls() {
    // Copies the lines, since the shared list is emptied before they are returned. A bare Calls()
    // in a test just throws away what setup has written.
    auto lines = FormJournal::Lines();
    FormJournal::Lines().clear();
    return lines;
  }
  // Gives null when no form is open under the id.
  RecordingForm* Logic(int serialId) {
    fw::UIForm* form = ui.GetUIForm(serialId);
    return form ? form->LogicAs<RecordingForm>() : nullptr;
  }

  // Members are built in this order and destroyed in reverse, so the engine is there before the
  // service and outlives it.
  engine::Engine engine;
  fw::FormService ui{{.assetRoot = LADLE_FIXTURES_DIR "/forms"}};
};

TEST_F(FormServiceTest, GroupsAreMadeWithTheirDepthsUnderAPersistentRoot) {
  std::vector<std::pair<std::string, int>> groups;
  for (fw::UIGroup* g : ui.GetAllUIGroups()) {
    groups.emplace_back(g->Name(), g->Depth());
    ASSERT_NE(g->Object(), nullptr);
    EXPECT_EQ(g->Object()->transform().parent(), &ui.InstanceRoot()->transform());
    EXPECT_EQ(g->Helper()->Depth(), g->Depth());
    EXPECT_EQ(engine::Layers::LayerToName(g->Object()->layer()), "UI");
  }
  // No groups are configured in the fixture, so these five, with depths 1 to 5, are the service's
  // own.
  EXPECT_THAT(groups, ElementsAre(std::pair<std::string, int>{"Low", 1}, std::pair<std::string, int>{"Default", 2},
                                  std::pair<std::string, int>{"Dialog", 3}, std::pair<std::string, int>{"Tip", 4},
                                  std::pair<std::string, int>{"Top", 5}));
  EXPECT_EQ(ui.InstanceRoot()->sceneId(), 1);
  engine::LogCapture log;
  // A second group of the same name is refused and the refusal is logged with the name.
  EXPECT_FALSE(ui.AddUIGroup("Tip", 9));
  EXPECT_TRUE(log.Contains("'Tip'"));
}

TEST_F(FormServiceTest, OpenInitsThenOpensAndShowsTheFormInItsGroup) {
  int id = ui.OpenUIForm(kTest, "Dialog", 7);
  ASSERT_GT(id, 0);
  // In OnDepthChanged(3,1) the 3 is the depth of the Dialog group and the 1 is the form's position
  // in it, counted from 1 at the bottom. The user data 7 reaches both OnInit and OnOpen.
  EXPECT_THAT(Calls(), ElementsAre("test#1:OnInit(7)", "test#1:OnOpen(7)", "test#1:OnDepthChanged(3,1)",
                                   "test#1:OnReveal"));
  fw::UIForm* form = ui.GetUIForm(kTest);
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(form, ui.GetUIForm(id));
  EXPECT_EQ(form->SerialId(), id);
  EXPECT_EQ(form->UIFormAssetName(), kTest);
  EXPECT_EQ(form->Group(), ui.GetUIGroup("Dialog"));
  EXPECT_EQ(form->DepthInUIGroup(), 1);
  EXPECT_TRUE(ui.HasUIForm(kTest));
  EXPECT_TRUE(form->Logic()->Available());
  EXPECT_TRUE(form->Logic()->Visible());
  EXPECT_EQ(form->Logic()->uiForm(), form);
  EXPECT_EQ(form->Handle()->name(), "TestForm");
  EXPECT_TRUE(form->Handle()->activeInHierarchy());
  EXPECT_EQ(form->Handle()->transform().parent(), &ui.GetUIGroup("Dialog")->Object()->transform());
  EXPECT_NE(form->Handle()->transform().Find("Panel/Title"), nullptr);
}

TEST_F(FormServiceTest, ClosedInstanceIsReusedWithoutASecondInit) {
  int first = ui.OpenUIForm(kTest, "Default", 1);
  engine::GameObject* object = ui.GetUIForm(first)->Handle();
  Calls();

  EXPECT_TRUE(ui.CloseUIForm(ui.GetUIForm(first), 2));
  // OnCover comes first because the form was the top one and so was shown. OnRecycle comes last,
  // once the instance is put aside for reuse.
  EXPECT_THAT(Calls(), ElementsAre("test#1:OnCover", "test#1:OnClose(normal,2)", "test#1:OnRecycle"));
  EXPECT_FALSE(ui.HasUIForm(kTest));
  EXPECT_FALSE(ui.HasUIForm(first));
  EXPECT_EQ(ui.GetUIForm(kTest), nullptr);
  EXPECT_FALSE(object->activeSelf());
  // The closed object is switched off and kept, not destroyed; the next opening of the asset takes
  // it from here.
  EXPECT_EQ(ui.FreeInstanceCount(kTest), 1u);

  int second = ui.OpenUIForm(kTest, "Default", 3);
  // Each opening has its own serial id, even when the object is the same, so an id kept from an
  // earlier opening cannot reach the new one.
  EXPECT_GT(second, first);
  EXPECT_THAT(Calls(), ElementsAre("test#1:OnOpen(3)", "test#1:OnDepthChanged(2,1)", "test#1:OnReveal"));
  EXPECT_EQ(ui.GetUIForm(second)->Handle(), object);
  EXPECT_TRUE(object->activeSelf());
  EXPECT_EQ(ui.FreeInstanceCount(kTest), 0u);
  EXPECT_FALSE(ui.HasUIForm(first));  // the old opening's id is gone
}

TEST_F(FormServiceTest, AnInstanceReopenedByItsOwnCloseHandlerStaysOpenAndShown) {
  int first = ui.OpenUIForm(kTest, "Default", 1);
  RecordingForm* logic = Logic(first);
  engine::GameObject* object = ui.GetUIForm(first)->Handle();
  bool again = true;
  // The exchange yields true only once, so the form reopens itself on the first close and stays
  // closed on the second. The handler refers to locals of this test while the fixture lives on
  // after them, so the form is closed for good before the test ends.
  logic->onClose = [&](RecordingForm&) {
    if (std::exchange(again, false)) ui.OpenUIForm(kTest, "Default", 4);
  };
  Calls();
  ui.CloseUIForm(first);
  // There is no OnRecycle: when the close handler returns, the instance is already open again, and
  // the rest of the close must neither put it aside nor hide it.
  EXPECT_THAT(Calls(), ElementsAre("test#1:OnCover", "test#1:OnClose(normal,-)", "test#1:OnOpen(4)",
                                   "test#1:OnDepthChanged(2,1)", "test#1:OnReveal"));
  ASSERT_NE(ui.GetUIForm(kTest), nullptr);
  EXPECT_EQ(ui.GetUIForm(kTest)->Handle(), object);
  EXPECT_TRUE(object->activeSelf());
  EXPECT_TRUE(logic->Available());
  EXPECT_EQ(ui.GetUIGroup("Default")->UIFormCount(), 1u);
  // An ordinary close afterwards shows that the instance was not lost to the pool: it is hidden
  // and counted free once.
  ui.CloseUIForm(ui.GetUIForm(kTest));
  EXPECT_FALSE(object->activeSelf());
  EXPECT_EQ(ui.FreeInstanceCount(kTest), 1u);
}

TEST_F(FormServiceTest, ReusedInstanceMovesToTheGroupItIsOpenedIn) {
  int id = ui.OpenUIForm(kTest, "Low");
  ui.CloseUIForm(id);
  // The free instance still hangs under Low from its first use, so opening it in Top has to give
  // it a new parent.
  id = ui.OpenUIForm(kTest, "Top");
  EXPECT_EQ(ui.GetUIForm(id)->Handle()->transform().parent(), &ui.GetUIGroup("Top")->Object()->transform());
  EXPECT_EQ(ui.GetUIGroup("Low")->UIFormCount(), 0u);
  EXPECT_EQ(ui.GetUIGroup("Top")->CurrentUIForm(), ui.GetUIForm(id));
}

TEST_F(FormServiceTest, OpeningAnOpenAssetAgainMakesASecondInstance) {
  int a = ui.OpenUIForm(kTest, "Default");
  // The first instance is in use, so none is free and a second one is built.
  int b = ui.OpenUIForm(kTest, "Default");
  EXPECT_NE(ui.GetUIForm(a)->Handle(), ui.GetUIForm(b)->Handle());
  EXPECT_EQ(ui.GetUIForms(kTest).size(), 2u);
  EXPECT_EQ(ui.GetUIForm(kTest), ui.GetUIForm(a));  // the first opened
  EXPECT_EQ(Logic(b)->instance, 2);
}

TEST_F(FormServiceTest, PositionsInAGroupFollowOpeningAndClosing) {
  int bottom = ui.OpenUIForm(kTest, "Default");
  int top = ui.OpenUIForm(kOther, "Default");
  EXPECT_EQ(ui.GetUIForm(bottom)->DepthInUIGroup(), 1);
  EXPECT_EQ(ui.GetUIForm(top)->DepthInUIGroup(), 2);
  EXPECT_TRUE(ui.GetUIForm(bottom)->IsCovered());
  Calls();

  ui.CloseUIForm(bottom);
  // The form closed here was already covered, so it gets no second OnCover. The one above it moves
  // from position 2 to 1, which it hears as OnDepthChanged(2,1), the first 2 being the group's
  // depth.
  EXPECT_THAT(Calls(), ElementsAre("test#1:OnClose(normal,-)", "test#1:OnRecycle", "other#2:OnDepthChanged(2,1)"));
  EXPECT_EQ(ui.GetUIForm(top)->DepthInUIGroup(), 1);

  int again = ui.OpenUIForm(kTest, "Default");
  // The new top form is revealed before the old one is told it is covered.
  EXPECT_THAT(Calls(), ElementsAre("test#1:OnOpen(-)", "test#1:OnDepthChanged(2,2)", "test#1:OnReveal",
                                   "other#2:OnCover"));
  ui.CloseUIForm(again);
  // The lower form is revealed but hears no depth change, as it stays at position 1.
  EXPECT_THAT(Calls(), ElementsAre("test#1:OnCover", "test#1:OnClose(normal,-)", "test#1:OnRecycle",
                                   "other#2:OnReveal"));
}

TEST_F(FormServiceTest, GroupDepthChangeReachesHelperAndForms) {
  int id = ui.OpenUIForm(kTest, "Tip");
  Calls();
  ui.GetUIGroup("Tip")->SetDepth(7);
  EXPECT_EQ(ui.GetUIGroup("Tip")->Helper()->Depth(), 7);
  // The form keeps its position and is told only because the group's part of its depth changed.
  EXPECT_THAT(Calls(), ElementsAre("test#1:OnDepthChanged(7,1)"));
  EXPECT_EQ(ui.GetUIForm(id)->DepthInUIGroup(), 1);
}

// A group helper that also notes each depth it is given. `depths` must be set before the first
// SetDepth, which is why the factory below fills it in before handing the helper over.
struct CountingHelper : fw::UIGroupHelper {
  std::vector<int>* depths = nullptr;
  void SetDepth(int depth) override {
    // The base call keeps Depth() working; without it the helper would only count.
    fw::UIGroupHelper::SetDepth(depth);
    depths->push_back(depth);
  }
};

TEST(FormServiceConfigTest, GroupHelpersComeFromTheFactory) {
  engine::Engine engine;
  // Declared before the service, because the factory and the helpers it makes keep pointing at
  // this list.
  std::vector<int> depths;
  fw::FormService ui({.assetRoot = LADLE_FIXTURES_DIR "/forms",
                      .groups = {{"Back", 0}, {"Front", 3}},
                      .groupHelperFactory = [&depths] {
                        auto h = std::make_unique<CountingHelper>();
                        h->depths = &depths;
                        return h;
                      }});
  // The service tells each new helper its group's depth while it is being constructed, in the
  // order of the configured groups.
  EXPECT_THAT(depths, ElementsAre(0, 3));
  EXPECT_NE(dynamic_cast<CountingHelper*>(ui.GetUIGroup("Front")->Helper()), nullptr);
  // Configured groups take the place of the built-in ones and are not added to them.
  EXPECT_FALSE(ui.HasUIGroup("Default"));
}

TEST_F(FormServiceTest, UpdateRunsOnlyOpenUnpausedForms) {
  int low = ui.OpenUIForm(kTest, "Low");
  int top = ui.OpenUIForm(kOther, "Top");
  // The instance in Low is in use, so this builds a third one. Closed again, it must not show up
  // in the updates below.
  int closed = ui.OpenUIForm(kTest, "Default");
  ui.CloseUIForm(closed);
  Calls();

  ui.Update(0.5, 0.25);
  // Groups are updated from the highest depth down, so the form in Top comes before the one in Low
  // although it was opened later.
  EXPECT_THAT(Calls(), ElementsAre("other#2:OnUpdate(0.5,0.25)", "test#1:OnUpdate(0.5,0.25)"));

  ui.GetUIGroup("Low")->SetPause(true);
  // Pausing a group covers its form first, then pauses it and switches its object off. Resuming
  // below runs the other way round: OnResume, then OnReveal.
  EXPECT_THAT(Calls(), ElementsAre("test#1:OnCover", "test#1:OnPause"));
  EXPECT_FALSE(ui.GetUIForm(low)->Handle()->activeSelf());
  ui.Update(0.1, 0.1);
  EXPECT_THAT(Calls(), ElementsAre("other#2:OnUpdate(0.1,0.1)"));

  ui.GetUIGroup("Low")->SetPause(false);
  EXPECT_THAT(Calls(), ElementsAre("test#1:OnResume", "test#1:OnReveal"));
  EXPECT_TRUE(ui.GetUIForm(low)->Handle()->activeSelf());
  EXPECT_TRUE(ui.HasUIForm(top));
}

TEST_F(FormServiceTest, AFormThatPausesWhatItCoversStopsTheUpdatesBelow) {
  int below = ui.OpenUIForm(kTest, "Dialog");
  // With this flag a form pauses those beneath it in its group, where a plain opening only covers
  // them. The pause ends when the form closes.
  ui.OpenUIForm(kOther, "Dialog", {}, /*pauseCoveredUIForm=*/true);
  EXPECT_TRUE(ui.GetUIForm(below)->IsPaused());
  Calls();
  ui.Update(0.1, 0.1);
  EXPECT_THAT(Calls(), ElementsAre("other#2:OnUpdate(0.1,0.1)"));
  ui.CloseUIForm(ui.GetUIForm(kOther));
  EXPECT_FALSE(ui.GetUIForm(below)->IsPaused());
  EXPECT_TRUE(ui.GetUIForm(below)->Handle()->activeSelf());
}

TEST_F(FormServiceTest, AFormClosedByAnEarlierUpdateIsNotUpdated) {
  int victim = ui.OpenUIForm(kTest, "Low");
  ui.OpenUIForm(kOther, "Top");
  // Top is updated before Low, so the victim is closed in the same Update before its own turn
  // comes. The service must notice that and not call into it.
  Logic(ui.GetUIForm(kOther)->SerialId())->onUpdate = [this, victim](RecordingForm&) { ui.CloseUIForm(victim); };
  Calls();
  ui.Update(0.1, 0.1);
  EXPECT_THAT(Calls(), ElementsAre("other#2:OnUpdate(0.1,0.1)", "test#1:OnCover", "test#1:OnClose(normal,-)",
                                   "test#1:OnRecycle"));
}

TEST_F(FormServiceTest, RefocusBringsAFormToTheTop) {
  int a = ui.OpenUIForm(kTest, "Default");
  ui.OpenUIForm(kOther, "Default");
  Calls();
  EXPECT_TRUE(ui.RefocusUIForm(ui.GetUIForm(a), 5));
  EXPECT_EQ(ui.GetUIGroup("Default")->CurrentUIForm(), ui.GetUIForm(a));
  // The two forms swap positions: the refocused one goes from 1 to 2 and the other from 2 to 1.
  // OnRefocus comes last, when the new order is in place.
  EXPECT_THAT(Calls(), ElementsAre("test#1:OnDepthChanged(2,2)", "test#1:OnReveal", "other#2:OnDepthChanged(2,1)",
                                   "other#2:OnCover", "test#1:OnRefocus(5)"));
}

TEST_F(FormServiceTest, FailedOpeningsAreLoggedAndLeaveNothingBehind) {
  struct Case {
    std::string asset, group, logged;
  };
  // Each row fails at a different point: a file that is not there, a template without form logic,
  // an unknown component type, a path that climbs out of the root, and a group that does not
  // exist.
  const std::vector<Case> cases = {
      {"Assets/GameAssets/UI/UIForms/Missing.json", "Default", "Missing.json"},
      {"Assets/GameAssets/UI/UIForms/NoLogicForm.json", "Default", "carries no form logic"},
      {"Assets/GameAssets/UI/UIForms/BrokenForm.json", "Default", "NoSuchComponentType"},
      {"../forms/Assets/GameAssets/UI/UIForms/TestForm.json", "Default", "refused asset path"},
      {kTest, "Nowhere", "no form group 'Nowhere'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.asset + " in " + c.group);
    engine::LogCapture log;
    EXPECT_EQ(ui.OpenUIForm(c.asset, c.group), -1);
    EXPECT_TRUE(log.Contains(c.logged));
    EXPECT_FALSE(ui.HasUIForm(c.asset));
  }
  // Some of these failures happen after the template has been read, so this checks that no
  // half-built object stays under the group.
  EXPECT_EQ(ui.GetUIGroup("Default")->Object()->transform().childCount(), 0);
  EXPECT_TRUE(ui.GetAllLoadedUIForms().empty());
}

TEST_F(FormServiceTest, ClosingAFormThatIsNotOpenIsRefused) {
  int id = ui.OpenUIForm(kTest, "Default");
  fw::UIForm* form = ui.GetUIForm(id);
  ASSERT_TRUE(ui.CloseUIForm(form));
  Calls();
  engine::LogCapture log;
  // The same form by pointer, its old id and a null pointer are each answered with false, and the
  // logic hears nothing of it.
  EXPECT_FALSE(ui.CloseUIForm(form));
  EXPECT_FALSE(ui.CloseUIForm(id));
  EXPECT_FALSE(ui.CloseUIForm(nullptr));
  EXPECT_TRUE(log.Contains("not open"));
  EXPECT_TRUE(Calls().empty());
}

TEST_F(FormServiceTest, AFormDestroyedFromOutsideIsDroppedAndLogged) {
  int id = ui.OpenUIForm(kTest, "Default");
  int other = ui.OpenUIForm(kOther, "Default");
  // Destroys the top form's object behind the service's back. The service finds out in the next
  // Update, drops the form, and the one below is uncovered again.
  engine::DestroyImmediate(ui.GetUIForm(other)->Handle());
  engine::LogCapture log;
  ui.Update(0.1, 0.1);
  EXPECT_TRUE(log.Contains("destroyed while open"));
  EXPECT_FALSE(ui.HasUIForm(other));
  EXPECT_EQ(ui.GetUIForm(id)->DepthInUIGroup(), 1);
  EXPECT_FALSE(ui.GetUIForm(id)->IsCovered());
  // The destroyed instance must not be offered for reuse, so this opening has to build a new one.
  EXPECT_EQ(ui.OpenUIForm(kOther, "Default") > 0, true);  // a fresh instance replaces it
}

TEST_F(FormServiceTest, ShutdownClosesOpenFormsAndDestroysTheInstances) {
  ui.OpenUIForm(kTest, "Default");
  int closed = ui.OpenUIForm(kOther, "Low");
  ui.CloseUIForm(closed);
  // A handle turns false once its object is destroyed, where a raw pointer would give no sign of
  // it.
  engine::Handle<engine::GameObject> root(ui.InstanceRoot());
  Calls();
  ui.Shutdown();
  // On shutdown the open form is closed with the shutdown flag and without OnRecycle, as it will
  // not be used again. The form closed earlier hears nothing more.
  EXPECT_THAT(Calls(), ElementsAre("test#1:OnCover", "test#1:OnClose(shutdown,-)"));
  EXPECT_FALSE(root);
  EXPECT_TRUE(ui.GetAllLoadedUIForms().empty());
}

TEST_F(FormServiceTest, TheRegisteredPlainLogicServesATemplate) {
  // Must come before the opening, because the template's logic type is looked up by its registered
  // name.
  fw::RegisterUIComponents();
  int id = ui.OpenUIForm("Assets/GameAssets/UI/UIForms/PlainForm.json", "Default");
  ASSERT_GT(id, 0);
  fw::UIFormLogic* logic = ui.GetUIForm(id)->Logic();
  EXPECT_TRUE(logic->Visible());
  logic->SetVisible(false);
  EXPECT_FALSE(logic->Visible());
  ui.CloseUIForm(id);
  // The closed instance is kept for reuse, so the logic can still be called. Showing it now would
  // put a closed form back on screen.
  logic->SetVisible(true);  // ignored once closed
  EXPECT_FALSE(logic->gameObject().activeSelf());
}

TEST_F(FormServiceTest, FormsStayAcrossEngineFrames) {
  int id = ui.OpenUIForm(kTest, "Default");
  // Nothing calls ui.Update here; the engine's own frames must leave the open form alone.
  engine.RunFrames(3, 1.0 / 60);
  ASSERT_TRUE(ui.HasUIForm(id));
  EXPECT_TRUE(ui.GetUIForm(id)->Handle()->activeInHierarchy());
}

}  // namespace
