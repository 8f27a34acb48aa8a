/*
 * Drives the settings form and the language form through their widgets and checks the outcome in
 * up to three places: what the widget shows, what the running service uses and what the settings
 * store holds. Sliders are moved directly, while buttons are clicked through the pointer handler
 * after a pause. The language tests build on the settings fixture, because the language form is
 * reached from the settings form and shares its click helper. Opening a form must only read the
 * stored values; writing is left to the player's own changes.
 */
#include "game/ui/setting_form.h"

#include <gtest/gtest.h>

#include "game/frame/frame_ui_fixture.h"
#include "game/ui/langue_ui.h"

namespace {

using game::LangueUI;
using game::SettingForm;

const std::string kIcons = "Assets/GameAssets/UI/UIAtlas/UIMain/";

class SettingFormTest : public game_test::FrameUiTest {
 protected:
  // Clicks as a player would, well past the previous click's guard.
  void Click(game::GMButton* button) {
    Run(0.35);
    engine::PointerEventData e;
    // Goes through the pointer handler instead of invoking onClick, so the button's own click
    // guard takes part in the test.
    button->OnPointerClick(e);
  }
  SettingForm* OpenSettings() { return Open<SettingForm>("SettingUI", "Default"); }
  static bool Shown(engine::Component* c) { return c->gameObject().activeSelf(); }
};

TEST_F(SettingFormTest, OpeningShowsTheStoredValuesWithoutStoringThem) {
  SettingForm* form = OpenSettings();
  ASSERT_NE(form, nullptr);
  ASSERT_TRUE(form->musicSlider && form->soundSlider && form->ShakeSlider && form->LangugeIcon);
  // With nothing stored, both volumes start at 0.7.
  EXPECT_FLOAT_EQ(form->musicSlider->value(), 0.7f);
  EXPECT_FLOAT_EQ(form->soundSlider->value(), 0.7f);
  // Filling the sliders on opening must not pass for a move, since a move stores the volumes.
  EXPECT_FALSE(Store().HasKey("SoundVolumeData")) << "nothing is written until a slider moves";
  EXPECT_FALSE(Shown(form->muteImageOne.Get()));
  EXPECT_FLOAT_EQ(form->ShakeSlider->value(), SettingForm::kShakeOn);

  Store().SetString("SoundVolumeData", R"({"BgmVolume":0.0,"SoundVolume":0.4})");
  // The store was changed behind the open form, so the form is closed and opened again to read the
  // new values.
  form->Close(true);
  form = OpenSettings();
  EXPECT_FLOAT_EQ(form->musicSlider->value(), 0);
  EXPECT_FLOAT_EQ(form->soundSlider->value(), 0.4f);
  // The first mute image belongs to the music and the second to the sound; 0.4 is quiet but not
  // muted.
  EXPECT_TRUE(Shown(form->muteImageOne.Get()));
  EXPECT_FALSE(Shown(form->muteImageTwo.Get()));
  EXPECT_EQ(Store().GetString("SoundVolumeData", ""), R"({"BgmVolume":0.0,"SoundVolume":0.4})");
}

TEST_F(SettingFormTest, MovingTheMusicSliderAppliesStoresAndMarksMute) {
  SettingForm* form = OpenSettings();
  form->musicSlider->SetValue(0);
  EXPECT_TRUE(Shown(form->muteImageOne.Get()));
  EXPECT_FLOAT_EQ(sound->GetGroupVolume("Bgm"), 0);
  // Both volumes are stored together as one text, so moving the music slider also writes the
  // untouched sound volume of 0.7.
  EXPECT_EQ(Store().GetString("SoundVolumeData", ""), R"({"BgmVolume":0.0,"SoundVolume":0.7})");
  EXPECT_FALSE(Store().HasPendingWrites()) << "saved";
  form->musicSlider->SetValue(0.5f);
  EXPECT_FALSE(Shown(form->muteImageOne.Get()));
  form->soundSlider->SetValue(0);
  EXPECT_TRUE(Shown(form->muteImageTwo.Get()));
  EXPECT_FLOAT_EQ(sound->GetGroupVolume("Scene"), 0);
  // The music keeps the 0.5 it was given before, though only the sound slider moved last.
  EXPECT_EQ(Store().GetString("SoundVolumeData", ""), R"({"BgmVolume":0.5,"SoundVolume":0.0})");
}

TEST_F(SettingFormTest, TheVibrationButtonTogglesAndStoresEachChange) {
  // The manager is shared by the whole process, so it is initialised before the form opens;
  // vibration then starts switched on and the first click turns it off.
  game::VibrateManager::Instance().Init();
  SettingForm* form = OpenSettings();
  Click(form->ShakeBtn.Get());
  EXPECT_FALSE(game::VibrateManager::Instance().Vibrate());
  // The default passed is the opposite of the expected value, here and after the second click, so
  // a key that was never written fails the check.
  EXPECT_FALSE(Store().GetBool("Player.Vibrate", true));
  EXPECT_FLOAT_EQ(form->ShakeSlider->value(), SettingForm::kShakeOff);
  Click(form->ShakeBtn.Get());
  EXPECT_TRUE(game::VibrateManager::Instance().Vibrate());
  EXPECT_TRUE(Store().GetBool("Player.Vibrate", false));
  EXPECT_FLOAT_EQ(form->ShakeSlider->value(), SettingForm::kShakeOn);
}

TEST_F(SettingFormTest, TheLanguageIconFollowsTheLanguageAndTheButtonOpensTheLanguageForm) {
  SettingForm* form = OpenSettings();
  // The icon is read only after a step has run, not straight after opening.
  Step();
  EXPECT_EQ(form->LangugeIcon->sprite, kIcons + "pelm_set_Chinese.png");
  EXPECT_EQ(form->LangugeIcon->spriteSize, engine::Vec2(64, 40));

  Click(form->LangugeChangeBtn.Get());
  EXPECT_TRUE(IsOpen("LanguePanel"));
  EXPECT_TRUE(IsOpen("SettingUI")) << "fading out";
  // The settings form fades out while the language form is already open, so its closing is checked
  // only after the fade has had time to end.
  Run(0.35);
  EXPECT_FALSE(IsOpen("SettingUI"));

  SetLanguage(fw::Language::English);
  form = OpenSettings();
  Step();
  EXPECT_EQ(form->LangugeIcon->sprite, kIcons + "pelm_set_English.png");
  Click(form->closeBtn.Get());
  Run(0.35);
  EXPECT_FALSE(IsOpen("SettingUI"));
}

// Inherits the settings helpers and adds the check of an item's mark, which is an object switched
// on for the chosen language only.
class LangueFormTest : public SettingFormTest {
 protected:
  LangueUI* OpenLanguages() { return Open<LangueUI>("LanguePanel", "Default"); }
  static bool Chosen(const game::LangugeUIData& item) { return item.Choose->activeSelf(); }
};

TEST_F(LangueFormTest, ItemsForChineseAndEnglishWithTheCurrentOneChosen) {
  LangueUI* form = OpenLanguages();
  ASSERT_NE(form, nullptr);
  ASSERT_EQ(form->items().size(), 2u);
  // These numbers are the language values: choosing the item with 14 sets English and stores 14,
  // and the item with 8 sets simplified Chinese.
  EXPECT_EQ(form->items()[0].Language, 8);
  EXPECT_EQ(form->items()[1].Language, 14);
  Step();
  EXPECT_EQ(form->items()[0].Icon->sprite, kIcons + "pelm_set_Chinese.png");
  EXPECT_EQ(form->items()[1].Icon->sprite, kIcons + "pelm_set_English.png");
  EXPECT_TRUE(Chosen(form->items()[0]));
  EXPECT_FALSE(Chosen(form->items()[1]));
  EXPECT_FALSE(form->Item->activeSelf()) << "the template stays hidden";
}

// The language starts as Chinese, so the first item is already the current one: the form stays
// open and no key is written.
TEST_F(LangueFormTest, ChoosingTheCurrentLanguageDoesNothing) {
  LangueUI* form = OpenLanguages();
  Click(form->items()[0].Entity.Get());
  EXPECT_TRUE(IsOpen("LanguePanel"));
  EXPECT_FALSE(Store().HasKey("Player.Languge"));
}

TEST_F(LangueFormTest, ChoosingTheOtherSwitchesStoresAndClosesAtOnce) {
  LangueUI* form = OpenLanguages();
  Click(form->items()[1].Entity.Get());
  // No time is run after the click, so the form must close within it, unlike the settings form
  // with its fade.
  EXPECT_FALSE(IsOpen("LanguePanel")) << "no fade";
  EXPECT_EQ(localization->GetLanguage(), fw::Language::English);
  EXPECT_EQ(Store().GetInt("Player.Languge", 0), 14);
  EXPECT_FALSE(Chosen(form->items()[0]));
  EXPECT_TRUE(Chosen(form->items()[1]));
}

// Korean has no item here, so the current index is -1 and no mark shows. The first item therefore
// counts as a change and is applied, though the same click does nothing when Chinese is current.
TEST_F(LangueFormTest, AnotherLanguageShowsNoMarkUntilOneIsChosen) {
  SetLanguage(fw::Language::Korean);
  LangueUI* form = OpenLanguages();
  EXPECT_FALSE(Chosen(form->items()[0]));
  EXPECT_FALSE(Chosen(form->items()[1]));
  EXPECT_EQ(form->currentIndex(), -1);
  Click(form->items()[0].Entity.Get());
  EXPECT_TRUE(Chosen(form->items()[0]));
  EXPECT_EQ(localization->GetLanguage(), fw::Language::ChineseSimplified);
  EXPECT_FALSE(IsOpen("LanguePanel"));
}

}  // namespace
