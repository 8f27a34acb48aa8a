/*
 * Walks the fields of one row with a cursor and converts them into the caller's variables. The
 * Read overloads take their text from NextField, and Fail records the cursor position and blocks
 * further reads, so calls can be chained. A column that fails leaves its variable unchanged.
 */
#include "framework/data_table/row_reader.h"

#include "engine/text/number_parse.h"

namespace fw {

const std::string_view* RowReader::NextField(std::string_view column) {
  if (!ok_) return nullptr;
  int index = next_++;
  if (static_cast<size_t>(index) >= fields_.size()) {
    // Undoes the advance so that Fail records the absent column: with 3 fields, the third read has
    // index 3 and reports column 3.
    next_ = index;
    Fail(column, "missing field");
    return nullptr;
  }
  return &fields_[index];
}

void RowReader::Fail(std::string_view column, std::string reason) {
  ok_ = false;
  error_.column = next_;
  error_.columnName = std::string(column);
  error_.reason = std::move(reason);
}

RowReader& RowReader::Read(int32_t& value, std::string_view column) {
  if (const std::string_view* field = NextField(column)) {
    if (auto v = engine::ParseInt(*field)) {
      value = *v;
    } else {
      // NextField has already moved on, so a bad field 2 would otherwise be reported as column 3.
      --next_;
      Fail(column, "not an integer: \"" + std::string(*field) + "\"");
    }
  }
  return *this;
}

RowReader& RowReader::Read(float& value, std::string_view column) {
  if (const std::string_view* field = NextField(column)) {
    if (auto v = engine::ParseFloat(*field)) {
      value = *v;
    } else {
      --next_;
      Fail(column, "not a number: \"" + std::string(*field) + "\"");
    }
  }
  return *this;
}

RowReader& RowReader::Read(std::string& value, std::string_view column) {
  if (const std::string_view* field = NextField(column)) value = std::string(*field);
  return *this;
}

}  // namespace fw
