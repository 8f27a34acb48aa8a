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

 private:
  struct Sink;
  std::shared_ptr<Sink> sink_;
};

}  // namespace autoplay
