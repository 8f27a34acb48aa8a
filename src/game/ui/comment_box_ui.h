#pragma once
// The customer reviews of the street: a score out of five with stars, the share of good reviews,
// a live count of the customers served, and review cards with a face and a good or bad comment,
// all worked out afresh from the scene's mood counters at every opening.
#include <array>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "engine/game_object.h"
#include "engine/math.h"
#include "engine/transform.h"
#include "engine/ui/graphic.h"
#include "engine/ui/slider.h"
#include "game/frame/gm_button.h"
#include "game/frame/ugui_form.h"

namespace game {

// The rating drawn from the counters: good g (0 reads as 1), bored b, angry a.
struct CommentScore {
  int good = 1, bored = 0, angry = 0;
  float score = 5;   // floor(10 x (5g + 3b + a) / (g + b + a)) / 10
  float share = 1;   // g / (g + b + a)
  float goods = 100;  // whole percentage of good reviews
  static CommentScore Of(int good, int bored, int angry);
  // One decimal, also for a whole score ("5.0").
  std::string ScoreText() const;
  // Fill of the five stars, left to right.
  std::array<float, 5> StarFills() const;
  // How many cards, and of them good and bad, when at most `most` are shown.
  struct Mix {
    int count = 0, good = 0, bad = 0;
  };
  Mix Cards(int most) const;
};

struct CommentData {
  engine::Handle<engine::GameObject> Entity;
  engine::Handle<engine::Image> Bg;
  engine::Handle<engine::Text> DecText;
  engine::Handle<engine::Image> Icon;
  engine::Handle<engine::Image> CommentIcon;
  int DecID = 0;
  std::string IconName;
  bool IsGood = false;
};

class CommentBoxUI : public UGuiForm {
 public:
  enum class CommentType { bad = 0, Good = 1 };
  static constexpr const char* kFormName = "CommentBoxUI";
  static constexpr int kCountText = 10002;
  static constexpr int kGoodText = 10004;
  static constexpr int kMostCardsConst = 38;
  static constexpr const char* kGoodMark = "UIArchives/estimate_grade_exp_iconz";
  static constexpr const char* kBadMark = "UIArchives/estimate_grade_exp_iconc";

  engine::Handle<engine::Text> ScoreText;
  engine::Handle<engine::Text> ComeText;
  engine::Handle<engine::Slider> GoodSlider;
  engine::Handle<engine::GameObject> Item;
  engine::Handle<engine::Transform> ItemContent;
  engine::Handle<engine::Transform> StarsContent;
  engine::Handle<GMButton> CloseBtn;
  engine::Handle<engine::Text> GoodText;
  // Cards sit one under the other, this far apart (there is no layout component).
  float cardHeight = 150;

  void OnInit(const fw::UserData& userData) override;
  void OnOpen(const fw::UserData& userData) override;
  void OnClose(bool isShutdown, const fw::UserData& userData) override;

  const std::vector<CommentData>& Cards() const { return _commentDatas; }
  const std::array<engine::Handle<engine::Image>, 5>& Stars() const { return _stars; }
  float Score() const { return _score; }
  float Goods() const { return _goods; }
  int CountTimer() const { return _timerId; }

 private:
  void MakeCards(const CommentScore& rating);
  int DrawComment(CommentType type);
  std::string DrawFace(int customerId);
  // The game's random source; the form's own where no engine runs.
  std::mt19937& Rng();
  void ShowCount();

  std::array<engine::Handle<engine::Image>, 5> _stars;
  std::map<CommentType, std::vector<int>> _comments;
  std::map<CommentType, std::vector<int>> _commentsGot;
  std::map<CommentType, engine::Handle<engine::Image>> _commentImage;
  std::vector<CommentData> _commentDatas;
  float _score = 0;
  float _goods = 0;
  int commentPersons = 0;
  int _timerId = 0;
  std::string _countBefore, _countAfter;
  std::mt19937 _ownRng{1};
};

}  // namespace game
