#pragma once
// Counts the error lines the engine and framework logs write while it lives.
#include <memory>
#include <string>
#include <vector>

namespace autoplay {

class ErrorCount {
 public:
  ErrorCount();
  ~ErrorCount();
  ErrorCount(const ErrorCount&) = delete;
  ErrorCount& operator=(const ErrorCount&) = delete;

  int Count() const;
  // The first few, to show why a run went wrong.
  std::vector<std::string> First() const;
  struct Kind {
    std::string message;
    int count = 0;
  };
  // The first `most` distinct messages with how often each came, so a flood shows at once.
  std::vector<Kind> Kinds(size_t most = 3) const;

 private:
  struct Sink;
  std::shared_ptr<Sink> sink_;
};

}  // namespace autoplay
