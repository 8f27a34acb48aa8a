#include "framework/data_table/table_text_reader.h"

#include <fstream>
#include <sstream>

#include "engine/main_thread_queue.h"

namespace fw {

Defer DeferTo(engine::MainThreadQueue& queue) {
  return [&queue](std::function<void()> task) { queue.Post(std::move(task)); };
}

TextReadResult ReadContentText(const std::filesystem::path& root, const std::string& assetPath) {
  std::filesystem::path relative(assetPath);
  bool climbs = false;
  for (const auto& part : relative)
    if (part == "..") climbs = true;
  if (assetPath.empty() || relative.is_absolute() || relative.has_root_name() || climbs)
    return {false, {}, "refused asset path '" + assetPath + "'"};
  std::ifstream in(root / relative, std::ios::binary);
  if (!in) return {false, {}, "cannot open '" + assetPath + "'"};
  std::ostringstream text;
  text << in.rdbuf();
  if (in.bad()) return {false, {}, "cannot read '" + assetPath + "'"};
  return {true, std::move(text).str(), {}};
}

TextReader MakeContentTextReader(std::filesystem::path root, Defer defer) {
  return [root = std::move(root), defer = std::move(defer)](const std::string& assetPath, TextReadDone done) {
    defer([root, assetPath, done = std::move(done)] { done(ReadContentText(root, assetPath)); });
  };
}

}  // namespace fw
