#pragma once
// Reads the columns of one row line in order. Field 0 is never read: column k is field k. The first
// failure is kept and every later read does nothing, so a row parser can read all its columns and
// test Ok() once.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace fw {

struct RowError {
  int column = 0;           // 1-based column (= field index); 0 when not about one column
  std::string columnName;
  std::string reason;
};

class RowReader {
 public:
  explicit RowReader(std::span<const std::string_view> fields) : fields_(fields) {}

  RowReader& Read(int32_t& value, std::string_view column);
  RowReader& Read(float& value, std::string_view column);
  RowReader& Read(std::string& value, std::string_view column);

  bool Ok() const { return ok_; }
  const RowError& Error() const { return error_; }

 private:
  const std::string_view* NextField(std::string_view column);
  void Fail(std::string_view column, std::string reason);

  std::span<const std::string_view> fields_;
  int next_ = 1;
  bool ok_ = true;
  RowError error_;
};

}  // namespace fw
