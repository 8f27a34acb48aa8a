/*
 * Tells the engine's component registry which building types exist and which of their members can
 * be filled from data. Each registration ties a type name to its C++ class, and each field ties a
 * data key to a member pointer. Inherit links a type to its base, so the fields shared by
 * buildings are listed once, on Building.
 */
#include "game/buildings/register_buildings.h"

#include "engine/registry.h"
#include "game/buildings/behaiver.h"
#include "game/buildings/cash_register.h"
#include "game/buildings/comsume_item.h"
#include "game/buildings/dining_table.h"
#include "game/buildings/factory.h"
#include "game/buildings/farm.h"
#include "game/buildings/fishing_farm.h"
#include "game/buildings/food_point_slot.h"
#include "game/buildings/kitchen.h"
#include "game/buildings/trash_bin.h"

namespace game {

void RegisterBuildingComponents() {
  auto& r = engine::ComponentRegistry::Instance();
  // Data refers to types and fields by these strings, so a member can be renamed in C++ while its
  // string has to stay as existing data spells it.
  r.Register<Building>("Building")
      .Field("BuildingId", &Building::BuildingId)
      .Field("BuildingType", &Building::BuildingType)
      .Field("TakeOrPutInterval", &Building::TakeOrPutInterval);
  r.Register<TrashBin>("TrashBin").Inherit<Building>().Field("DiscardPoint", &TrashBin::DiscardPoint);
  r.Register<FoodPointSlot>("FoodPointSlot")
      .Field("IsUnlock", &FoodPointSlot::IsUnlock)
      .Field("FoodId", &FoodPointSlot::FoodId)
      .Field("Foods", &FoodPointSlot::Foods);
  // The key is FoodPoints while the member is FoodPointSlots; DiningTable does the same with
  // SitPoints and SitPointSlots.
  r.Register<Kitchen>("Kitchen")
      .Inherit<Building>()
      .Field("FoodPoints", &Kitchen::FoodPointSlots)
      .Field("WorkPosition", &Kitchen::WorkPosition)
      .Field("FoodPosition", &Kitchen::FoodPosition)
      .Field("CookType", &Kitchen::CookType)
      .Field("Capacity", &Kitchen::Capacity);
  r.Register<CashRigster>("CashRigster").Inherit<Building>().Field("WorkPonit", &CashRigster::WorkPonit);
  // Not a Building: it carries just the three transforms of one seat, and DiningTable refers to
  // its seats through SitPoints.
  r.Register<SitPointSlot>("SitPointSlot")
      .Field("SitTransform", &SitPointSlot::SitTransform)
      .Field("EatTransform", &SitPointSlot::EatTransform)
      .Field("TrrigerArea", &SitPointSlot::TrrigerArea);
  r.Register<DiningTable>("DiningTable")
      .Inherit<Building>()
      .Field("SitPoints", &DiningTable::SitPointSlots)
      .Field("KitchenId", &DiningTable::KitchenId);
  r.Register<FishingFarm>("FishingFarm")
      .Inherit<Building>()
      .Field("ProductItemId", &FishingFarm::ProductItemId)
      .Field("ProductNumInOnce", &FishingFarm::ProductNumInOnce)
      .Field("ProductPoint", &FishingFarm::ProductPoint)
      .Field("WorkPonit", &FishingFarm::WorkPonit)
      .Field("FishStart", &FishingFarm::FishStart)
      .Field("BasketPoint", &FishingFarm::BasketPoint)
      .Field("VirtualCamera", &FishingFarm::VirtualCamera);
  r.Register<Farm>("Farm")
      .Inherit<Building>()
      .Field("ProductItemId", &Farm::ProductItemId)
      .Field("ProductNumInOnce", &Farm::ProductNumInOnce)
      .Field("ProductPoints", &Farm::ProductPoints)
      .Field("NeedEmptyOnAwake", &Farm::NeedEmptyOnAwake);
  // Also registered without Building, so the Building keys do not apply to it; Factory refers to
  // its inputs through ComsumeItems.
  r.Register<ComsumeItem>("ComsumeItem")
      .Field("ItemId", &ComsumeItem::ItemId)
      .Field("ComsumePoints", &ComsumeItem::ComsumePoints);
  r.Register<Factory>("Factory")
      .Inherit<Building>()
      .Field("ProductItemId", &Factory::ProductItemId)
      .Field("ProductPoints", &Factory::ProductPoints)
      .Field("ComsumeItems", &Factory::ComsumeItems)
      .Field("ProductInterval", &Factory::ProductInterval)
      .Field("PutCollider", &Factory::PutCollider)
      .Field("TakeCollider", &Factory::TakeCollider)
      .Field("EndPoint", &Factory::EndPoint);
  r.Register<Behaiver>("Behaiver");
  // The key here is lower-case duration, and FishingBehaiver gets it through Inherit.
  // TomatoBehaiver inherits from Behaiver directly and has its own key, Duration, with a capital.
  r.Register<SimpleBehaiver>("SimpleBehaiver").Inherit<Behaiver>().Field("duration", &SimpleBehaiver::duration);
  r.Register<FishingBehaiver>("FishingBehaiver").Inherit<SimpleBehaiver>();
  r.Register<TomatoBehaiver>("TomatoBehaiver").Inherit<Behaiver>().Field("Duration", &TomatoBehaiver::Duration);
}

}  // namespace game
