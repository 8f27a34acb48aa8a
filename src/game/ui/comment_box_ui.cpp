/*
 * Turns the customers' moods into a star rating and a list of comment cards. OnInit loads the
 * comment ids by kind and the card limit; OnOpen computes one CommentScore and uses it for the
 * stars, the slider, the texts and MakeCards. MakeCards fixes the number of good and bad cards
 * first and then draws their order, comments and faces at random. The cards, the drawn ids and the
 * timer belong to one opening, and OnClose releases them all.
 */
#include "game/ui/comment_box_ui.h"

#include <algorithm>
#include <cmath>
#include <random>

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/text/number_parse.h"
#include "engine/ui/rect_transform.h"
#include "framework/core/framework.h"
#include "framework/data_table/data_table_service.h"
#include "game/bridge/ad_manager.h"
#include "game/data/item_readers.h"
#include "game/data/item_rows.h"
#include "game/data/text_rows.h"
#include "game/frame/game.h"
#include "game/frame/language_tool.h"
#include "game/frame/load_image_tool.h"
#include "game/frame/procedures.h"
#include "game/frame/timer_manager.h"
#include "game/frame/ui_extension.h"
#include "game/progress/emotion_module.h"
#include "game/progress/global.h"
#include "game/world/spawner_manager.h"

namespace game {

namespace {

template <class Row>
const fw::DataTable<Row>* TableOf() {
  // Null when the service or the table is missing; callers test for that and go on without the
  // data.
  auto* tables = fw::Framework::Get<fw::DataTableService>();
  return tables ? tables->GetDataTable<Row>() : nullptr;
}

// The two parts of a "before|after" text around a number.
std::pair<std::string, std::string> Around(const std::string& text) {
  // Only the first bar splits, so "a|b|c" gives "a" and "b|c", and a text without a bar goes
  // wholly in front of the number.
  const size_t bar = text.find('|');
  if (bar == std::string::npos) return {text, ""};
  return {text.substr(0, bar), text.substr(bar + 1)};
}

template <class T>
engine::Handle<T> At(engine::Transform& parent, const char* path) {
  return UIExtension::GetComponent<T>(parent, path);
}

}  // namespace

// Uses the engine's generator when there is a current engine and the form's own one otherwise.
std::mt19937& CommentBoxUI::Rng() {
  return engine::Engine::HasCurrent() ? engine::Engine::Current().random() : _ownRng;
}

CommentScore CommentScore::Of(int good, int bored, int angry) {
  CommentScore s;
  // At least one good comment is assumed, which keeps the divisor above zero. With no moods at all
  // the score is 5.0 and the share 100 percent.
  s.good = good == 0 ? 1 : good;
  s.bored = bored;
  s.angry = angry;
  const float all = static_cast<float>(s.good + s.bored + s.angry);
  // A weighted mean of 5, 3 and 1, cut down to one decimal. For 5 good, 1 bored and 2 angry it is
  // 30 / 8 = 3.75, which becomes 3.7; the share is 0.625 and goods is 62.
  s.score = std::floor((5.0f * s.good + 3.0f * s.bored + static_cast<float>(s.angry)) / all * 10.0f) / 10.0f;
  s.share = static_cast<float>(s.good) / all;
  s.goods = std::floor(s.share * 100.0f);
  return s;
}

std::string CommentScore::ScoreText() const {
  char text[32];
  // The score was already cut to one decimal, so 3.75 shows as 3.7 and is not rounded up here.
  std::snprintf(text, sizeof text, "%.1f", static_cast<double>(score));
  return text;
}

std::array<float, 5> CommentScore::StarFills() const {
  std::array<float, 5> fills{};
  // A score of 3.7 gives three full stars, a half star because 0.7 is at least 0.5, and an empty
  // one. At 5.0 all five are full and no star is partial.
  const int n = static_cast<int>(std::floor(score));
  for (int i = 0; i < 5; ++i) {
    if (i < n) fills[i] = 1;
    else if (i == n) fills[i] = score - static_cast<float>(n) >= 0.5f ? 0.5f : 0;
  }
  return fills;
}

CommentScore::Mix CommentScore::Cards(int most) const {
  Mix m{good + bored + angry, good, bored + angry};
  // Above the limit the good share is kept, rounded down, and the rest is bad. For 5 good and 3
  // bad with a limit of 6, 0.62 * 6 = 3.72 gives 3 good and 3 bad. A negative limit gives no
  // cards.
  if (m.count > most) {
    m.count = std::max(0, most);
    m.good = static_cast<int>(std::floor(goods / 100.0f * static_cast<float>(m.count)));
    m.bad = m.count - m.good;
  }
  return m;
}

void CommentBoxUI::OnInit(const fw::UserData& userData) {
  UGuiForm::OnInit(userData);
  if (engine::Transform* stars = StarsContent.Get())
    for (int i = 0; i < 5; ++i) {
      const std::string path = "StartBg" + std::to_string(i + 1) + "/Image";
      _stars[i] = UIExtension::GetComponent<engine::Image>(*stars, path);
    }
  _commentImage[CommentType::Good] = At<engine::Image>(transform(), "Bg/Good");
  _commentImage[CommentType::bad] = At<engine::Image>(transform(), "Bg/Bad");
  // Emptied first so that a repeated OnInit does not list the comments twice. Rows with GoodAndBad
  // other than 1 count as bad.
  _comments.clear();
  if (const auto* table = TableOf<TBEvaluate>())
    for (const TBEvaluate& row : table->GetAllRows())
      _comments[row.GoodAndBad == 1 ? CommentType::Good : CommentType::bad].push_back(row.Comments);
  if (CloseBtn) CloseBtn->onClick.AddListener([this] { Close(); });
  std::optional<int> most = engine::ParseInt(Game::GetConstValue(kMostCardsConst));
  if (!most) LOG_ERROR("comment box: Const {} is not a whole number; no comment card is shown", kMostCardsConst);
  commentPersons = most.value_or(0);
}

void CommentBoxUI::OnOpen(const fw::UserData& userData) {
  UGuiForm::OnOpen(userData);
  EmotionModule& moods = EmotionModule::Instance();
  const CommentScore rating = CommentScore::Of(moods.GoodComments, moods.BoringNum, moods.AngryNum);
  _score = rating.score;
  _goods = rating.goods;
  if (ScoreText) ScoreText->text = rating.ScoreText();
  const std::array<float, 5> fills = rating.StarFills();
  for (int i = 0; i < 5; ++i)
    if (engine::Image* star = _stars[i].Get()) star->fillAmount = fills[i];
  if (GoodSlider) GoodSlider->SetValue(rating.share);
  auto [before, after] = Around(LanguageTool::GetLang(kGoodText));
  if (GoodText) GoodText->text = before + std::to_string(static_cast<int>(_goods)) + after;

  // Set before the timer is started, because ShowCount builds its text from these two parts.
  std::tie(_countBefore, _countAfter) = Around(LanguageTool::GetLang(kCountText));
  _timerId = TimerManager::Instance().AddDeltaTimer(1, 0, 0, [this] { ShowCount(); });

  MakeCards(rating);
  Game* game = CurrentGame();
  // Without a current game the event reports scene 0.
  if (AdManager* ads = AdManager::Instance())
    ads->SendOpenComment(Global::Instance().Cash(), game ? game->SceneId() : 0, static_cast<int>(_goods), _score);
}

void CommentBoxUI::ShowCount() {
  // Reads the total anew on each call, so the number follows customers who arrive while the form
  // is open.
  if (ComeText) ComeText->text = _countBefore + std::to_string(EmotionModule::Instance().TotalCustomers) + _countAfter;
}

int CommentBoxUI::DrawComment(CommentType type) {
  std::vector<int> unused;
  // A reference into the map, so the id added below is remembered for the following cards.
  std::vector<int>& got = _commentsGot[type];
  for (int id : _comments[type])
    if (std::find(got.begin(), got.end(), id) == got.end()) unused.push_back(id);
  // Returns 0 when all comments of this kind are used. The check must precede the draw, because
  // size() - 1 would wrap around on an empty list.
  if (unused.empty()) return 0;
  const int id = unused[std::uniform_int_distribution<size_t>(0, unused.size() - 1)(Rng())];
  got.push_back(id);
  return id;
}

std::string CommentBoxUI::DrawFace(int customerId) {
  const auto* npcs = TableOf<TBNpcBase>();
  // The face is found step by step from customer to look to prefab to head icon; a missing row or
  // look ends the search with an empty name.
  const TBNpcBase* npc = npcs ? npcs->GetRow(customerId) : nullptr;
  if (!npc) return "";
  std::optional<int32_t> look = DrawLookId(*npc, Rng());
  const auto* looks = TableOf<TBCharacterPrefab>();
  const TBCharacterPrefab* prefab = look && looks ? looks->GetRow(*look) : nullptr;
  return prefab ? std::string(DrawHeadIcon(*prefab, Rng())) : "";
}

void CommentBoxUI::MakeCards(const CommentScore& rating) {
  // A modifiable copy, because the loop counts the remaining good and bad cards down in it.
  CommentScore::Mix mix = rating.Cards(commentPersons);
  const std::vector<int>& kinds = SpawnerManager::Instance().GetCustomerIds();
  // One kind of customer writes the whole list; without one the cards are faceless.
  const int customer = kinds.empty() ? 0 : kinds[std::uniform_int_distribution<size_t>(0, kinds.size() - 1)(Rng())];
  for (int k = 0; k < mix.count && Item; ++k) {
    engine::GameObject* copy = engine::Instantiate(*Item, ItemContent.Get());
    copy->SetActive(true);
    CommentData card;
    card.Entity = copy;
    card.DecText = At<engine::Text>(copy->transform(), "DecText");
    card.Icon = At<engine::Image>(copy->transform(), "IconBg/Image");
    card.CommentIcon = At<engine::Image>(copy->transform(), "CommentIcon");
    card.Bg = At<engine::Image>(copy->transform(), "Bg");
    // Places the card's position in the middle of its slot, going down: with a cardHeight of 100
    // the cards sit at -50, -150 and so on.
    if (auto* rect = copy->GetComponent<engine::RectTransform>())
      rect->SetAnchoredPosition({0, -(static_cast<float>(k) + 0.5f) * cardHeight});

    const int r = std::uniform_int_distribution<int>(0, 99)(Rng());
    // With goods at 62, the draws 0 to 61 ask for a good card. If the kind asked for is used up,
    // the other one is taken, so the totals match the mix exactly and chance decides only the
    // order.
    if (_goods > static_cast<float>(r)) card.IsGood = mix.good >= 1;
    else card.IsGood = mix.bad < 1;
    --(card.IsGood ? mix.good : mix.bad);
    const CommentType type = card.IsGood ? CommentType::Good : CommentType::bad;
    card.DecID = DrawComment(type);
    card.IconName = customer ? DrawFace(customer) : "";

    if (card.DecText) card.DecText->text = LanguageTool::GetLang(card.DecID);
    if (engine::Image* icon = card.Icon.Get()) {
      // Clears the picture copied from the template when no face was found.
      if (card.IconName.empty()) icon->SetSprite("");
      else LoadImageTool::LoadImage(icon, "ArchivesIcon/" + card.IconName, true);
    }
    LoadImageTool::LoadImage(card.CommentIcon.Get(), card.IsGood ? kGoodMark : kBadMark, true);
    // The background comes from the sample image of the card's kind, together with its sprite
    // size.
    if (engine::Image* bg = card.Bg.Get())
      if (engine::Image* kind = _commentImage[type].Get()) bg->SetSprite(kind->sprite, kind->spriteSize);
    _commentDatas.push_back(std::move(card));
  }
}

void CommentBoxUI::OnClose(bool isShutdown, const fw::UserData& userData) {
  UGuiForm::OnClose(isShutdown, userData);
  for (CommentData& card : _commentDatas)
    if (engine::GameObject* entity = card.Entity.Get()) engine::Destroy(entity);
  _commentDatas.clear();
  // Forgetting the drawn ids makes all comments available again at the next opening.
  _commentsGot.clear();
  // The timer's callback holds this form, so it must not go on running after the close; 0 means
  // that no timer is set.
  if (_timerId != 0) TimerManager::Instance().CancelTimer(_timerId);
  _timerId = 0;
}

}  // namespace game
