#pragma once
// Adds up the income that reaches the profile's balance, by the reason given with it.
#include <cstdint>
#include <map>

namespace autoplay {

class IncomeTally {
 public:
  IncomeTally();  // listens to the profile from now on
  ~IncomeTally();  // and stops
  IncomeTally(const IncomeTally&) = delete;
  IncomeTally& operator=(const IncomeTally&) = delete;

  void Add(int applied, int costType);
  const std::map<int, std::int64_t>& Income() const { return income_; }
  std::int64_t Spent() const { return spent_; }

 private:
  std::map<int, std::int64_t> income_;
  std::int64_t spent_ = 0;
};

}  // namespace autoplay
