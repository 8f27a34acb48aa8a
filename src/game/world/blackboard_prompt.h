#pragma once
// The menu board of a street: dish signs that appear once every kitchen serving the dish is
// built, price signs of beer and salmon that follow the scene's economy step, and a Chinese and
// an English set of price tags of which the current language's is shown.
#include <map>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/object.h"
#include "game/data/activity_rows.h"

namespace engine {
class GameObject;
}

namespace game {

class GameEventBase;

// One sign of the board.
struct MenuData {
  engine::Handle<engine::GameObject> Entity;
  std::vector<int> NeedFoods;
  bool IsUnlock = false;
  TBPriceTag Row;
  std::map<int, engine::Handle<engine::GameObject>> foodValueEntities;

  // Records the sign's drawing of each price of the row. False (logged) when a price is not a
  // whole number or the sign has no child of that name.
  bool Init();
  // Shows exactly the price drawing of that value (none when no drawing has it).
  void SetFoodEntity(int price);
};

class BlackboardPrompt : public engine::Component {
 public:
  static constexpr const char* kBeerBoard = "BeerBoard";
  static constexpr const char* kSalmonBoard = "Salmon_Board";

  void Start() override;
  void OnDestroy() override;

  // The rows of `sceneId` in table order; a row whose sign or numbers do not fit the board is
  // skipped with a logged error.
  void InitData(const std::vector<TBPriceTag>& rows, int sceneId);
  // Shows every sign whose kitchens are all in `unlockedBuildings`.
  void ShowMuen(const std::vector<int>& unlockedBuildings);
  // The beer and salmon signs show the prices of the unlock row bought last.
  void RefreshFoodPrice(const std::string& beerPrice, const std::string& salmonPrice);
  void RefreshMenu(bool chinese);

  const std::vector<MenuData>& Menus() const { return _unLockMenus; }

 private:
  void OnUnlockBuilding(const void* sender, const GameEventBase& e);
  void OnUnlock(const void* sender, const GameEventBase& e);
  void OnLangugeChange(const void* sender, const GameEventBase& e);
  void ShowMuenFromScene();
  void RefreshFoodPriceFromScene();
  void SetPrice(const char* sign, const std::string& priceText, const char* column);

  std::vector<MenuData> _unLockMenus;
  engine::Handle<engine::GameObject> _menuChinese, _menuEnglish;
  bool _started = false;
};

}  // namespace game
