/*
 * Builds reader callables that load a whole file inside a deferred task and pass the outcome to
 * `done`. The path is looked up first, under a given root or through ResolveAssetPath, and both
 * routes end in ReadFileText. A failed lookup also reaches `done`, as a result with ok false.
 */
#include "framework/data_table/table_text_reader.h"

#include <fstream>
#include <sstream>

#include "engine/main_thread_queue.h"
#include "framework/asset_file.h"
#include "framework/core/content_root.h"

namespace fw {

Defer DeferTo(engine::MainThreadQueue& queue) {
  // The queue is held by reference and must outlive the returned callable and its copies.
  return [&queue](std::function<void()> task) { queue.Post(std::move(task)); };
}

namespace {
TextReadResult ReadFileText(const std::filesystem::path& file, const std::string& assetPath) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return {false, {}, "cannot open '" + assetPath + "'"};
  std::ostringstream text;
  text << in.rdbuf();
  // An empty file sets the fail bit on `text`, not the bad bit on `in`, so it counts as a
  // successful read of an empty string.
  if (in.bad()) return {false, {}, "cannot read '" + assetPath + "'"};
  return {true, std::move(text).str(), {}};
}
}  // namespace

TextReadResult ReadContentText(const std::filesystem::path& root, const std::string& assetPath) {
  std::string error;
  auto file = AssetFile(root, assetPath, error);
  if (!file) return {false, {}, error};
  return ReadFileText(*file, assetPath);
}

TextReader MakeAssetTextReader(Defer defer) {
  return [defer = std::move(defer)](const std::string& assetPath, TextReadDone done) {
    // The task runs after the request has returned, so it takes its own copy of the path instead
    // of the reference.
    defer([assetPath, done = std::move(done)] {
      std::string error;
      const std::string file = ResolveAssetPath(assetPath, error);
      done(file.empty() ? TextReadResult{false, {}, error} : ReadFileText(file, assetPath));
    });
  };
}

TextReader MakeContentTextReader(std::filesystem::path root, Defer defer) {
  return [root = std::move(root), defer = std::move(defer)](const std::string& assetPath, TextReadDone done) {
    defer([root, assetPath, done = std::move(done)] { done(ReadContentText(root, assetPath)); });
  };
}

}  // namespace fw
