#pragma once
// Cells of the shipped design tables, read straight from the content pack for content tests.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "game/frame/asset_utility.h"

namespace content_test {

inline const std::filesystem::path kContent = std::filesystem::path(LADLE_SOURCE_DIR) / "content";

// Field k of a design-table row is column k (field 0 is free); comment and empty lines are skipped.
inline std::vector<std::string> Column(const std::string& table, int column) {
  std::vector<std::string> out;
  std::ifstream in(kContent / game::AssetUtility::GetDataTableAsset(table, false));
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == '#') continue;
    std::vector<std::string> fields;
    std::stringstream ss(line);
    std::string f;
    while (std::getline(ss, f, '\t')) fields.push_back(f);
    if (!line.empty() && line.back() == '\t') fields.push_back("");
    std::string cell = static_cast<size_t>(column) < fields.size() ? fields[column] : "";
    while (!cell.empty() && cell.front() == '"') cell.erase(cell.begin());
    while (!cell.empty() && cell.back() == '"') cell.pop_back();
    out.push_back(cell);
  }
  return out;
}

// The column of a table whose header row names it; empty when there is none.
inline std::vector<std::string> ColumnNamed(const std::string& table, const std::string& header) {
  std::ifstream in(kContent / game::AssetUtility::GetDataTableAsset(table, false));
  std::string line;
  if (!std::getline(in, line)) return {};
  std::stringstream ss(line);
  std::string f;
  for (int k = 0; std::getline(ss, f, '\t'); ++k) {
    if (!f.empty() && f.back() == '\r') f.pop_back();
    if (f == header) return Column(table, k);
  }
  return {};
}

}  // namespace content_test
