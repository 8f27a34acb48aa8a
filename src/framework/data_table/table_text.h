#pragma once
// Cutting a design-table text into row lines and a row line into fields.
#include <string_view>
#include <vector>

namespace fw {

struct TableLine {
  int number = 0;  // 1-based physical line number, for error messages
  std::string_view text;
};

// Lines end at CR, LF or CR LF. Empty lines and lines whose very first character is "#" are dropped.
// A UTF-8 byte-order mark at the start of the text is skipped.
std::vector<TableLine> SplitTableLines(std::string_view text);

// Cuts at every TAB (empty fields stay) and strips every double quote at both ends of each field.
std::vector<std::string_view> SplitRowFields(std::string_view line);

}  // namespace fw
