#pragma once
// A small row type for the table tests: int, text, float, int.
#include <string>
#include <string_view>

#include "framework/data_table/row_reader.h"

namespace fw::testing {

struct TBSample {
  static constexpr std::string_view kTypeName = "Sample";
  int32_t Id = 0;
  std::string Label;
  float Ratio = 0;
  int32_t Count = 0;
  bool ParseDataRow(RowReader& r) {
    return r.Read(Id, "Id").Read(Label, "Label").Read(Ratio, "Ratio").Read(Count, "Count").Ok();
  }
};

}  // namespace fw::testing
