#include "game/progress/progress_tables.h"

#include "engine/log.h"
#include "engine/text/number_parse.h"

namespace game {

namespace {
ProgressTables& Current() {
  static ProgressTables tables;
  return tables;
}

template <class Row>
const Row* FindById(std::span<const Row> rows, int id) {
  for (const Row& row : rows)
    if (row.Id == id) return &row;
  return nullptr;
}
}  // namespace

const UnlockRow* ProgressTables::Unlock(int id) const { return FindById(unlock, id); }
const StageRow* ProgressTables::Stage(int id) const { return FindById(stage, id); }

const ProgressTables& Tables() { return Current(); }
void SetProgressTables(const ProgressTables& tables) { Current() = tables; }

std::vector<int> IntsOfList(std::string_view text, std::string_view what) {
  std::vector<int> out;
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find('|', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view item = engine::TrimBlanks(text.substr(start, end - start));
    if (!item.empty()) {
      if (std::optional<int> v = engine::ParseInt(item)) out.push_back(*v);
      else LOG_ERROR("design data: {} holds \"{}\", which is not an integer", what, item);
    }
    start = end + 1;
  }
  return out;
}

std::optional<int> IntOfText(std::string_view text, std::string_view what) {
  std::optional<int> v = engine::ParseInt(text);
  if (!v) LOG_ERROR("design data: {} holds \"{}\", which is not an integer", what, text);
  return v;
}

}  // namespace game
