#pragma once
// How the table service gets the text of an asset. The reader answers through `done`, on the main
// thread and never inside the request (a later frame). The content reader below reads files under the
// asset root; a resource-service reader can take its place without touching the table service.
#include <filesystem>
#include <functional>
#include <string>

namespace engine {
class MainThreadQueue;
}

namespace fw {

struct TextReadResult {
  bool ok = false;
  std::string text;
  std::string error;  // set when !ok
};
using TextReadDone = std::function<void(TextReadResult)>;
using TextReader = std::function<void(const std::string& assetPath, TextReadDone done)>;
// Runs a task later on the main thread.
using Defer = std::function<void(std::function<void()>)>;

Defer DeferTo(engine::MainThreadQueue& queue);

// Reads "Assets/..." as the file root/Assets/...; the read itself happens in the deferred task.
// Paths that are absolute or climb out of the root with ".." are refused.
TextReader MakeContentTextReader(std::filesystem::path root, Defer defer);

// Reads through the one asset resolver (the active downloaded set, then the content folder).
TextReader MakeAssetTextReader(Defer defer);

// The synchronous read the content reader uses.
TextReadResult ReadContentText(const std::filesystem::path& root, const std::string& assetPath);

}  // namespace fw
