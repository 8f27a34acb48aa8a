#pragma once
// A group of design tables, read from the table service on first use and again while any of them
// is still missing (tables finish loading on later frames); tests may install a fixed group.
#include "framework/data_table/data_table_service.h"

namespace game {

// `Tables` has `static Tables From(const fw::DataTableService&)` and `bool Complete() const`.
template <class Tables>
class TableSlot {
 public:
  const Tables& Get() {
    if (source_ && !tables_.Complete()) tables_ = Tables::From(*source_);
    return tables_;
  }
  void Set(const Tables& tables) {
    source_ = nullptr;
    tables_ = tables;
  }
  void SetSource(const fw::DataTableService* service) {
    source_ = service;
    tables_ = service ? Tables::From(*service) : Tables{};
  }

 private:
  Tables tables_;
  const fw::DataTableService* source_ = nullptr;
};

}  // namespace game
