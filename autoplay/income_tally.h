#pragma once
// Adds up the income that reaches the profile's balance, by the reason given with it, in all and
// for the street the player stood in when it came; each income is one announced payment, so the
// count of a side activity's cost type is how often it paid out.
#include <cstdint>
#include <map>

namespace autoplay {

class IncomeTally {
 public:
  IncomeTally();  // listens to the profile from now on
  ~IncomeTally();  // and stops
  IncomeTally(const IncomeTally&) = delete;
  IncomeTally& operator=(const IncomeTally&) = delete;

  struct Paid {
    std::int64_t amount = 0;
    int times = 0;
    bool operator==(const Paid&) const = default;
  };
  using ByCostType = std::map<int, Paid>;

  void Add(int applied, int costType, int sceneId = 0);
  const std::map<int, std::int64_t>& Income() const { return income_; }
  // By street (scene id), then by cost type.
  const std::map<int, ByCostType>& IncomeByStreet() const { return byStreet_; }
  std::int64_t Spent() const { return spent_; }

 private:
  std::map<int, std::int64_t> income_;
  std::map<int, ByCostType> byStreet_;
  std::int64_t spent_ = 0;
};

}  // namespace autoplay
