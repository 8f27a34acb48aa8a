#pragma once
// The engine and framework logs (spdlog), and a capture that tests use to assert on log lines.
#include <spdlog/spdlog.h>

#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace engine {

namespace log {
// "engine" (info, error) and "framework" (debug, info, error) loggers; both go to stderr and, once
// OpenLogFile has been called, to that file too.
spdlog::logger& Engine();
spdlog::logger& Framework();
void OpenLogFile(const std::string& path);
void SetLevel(spdlog::level::level_enum level);
}  // namespace log

// Collects every line logged while it lives (both loggers). Tests assert on Contains().
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  std::vector<std::string> Lines() const;
  bool Contains(const std::string& text) const;
  size_t Count(const std::string& text) const;
  void Clear();

 private:
  struct Sink;
  std::shared_ptr<Sink> sink_;
};

}  // namespace engine

// Short forms used across the code base.
#define LOG_INFO(...) ::engine::log::Engine().info(__VA_ARGS__)
#define LOG_WARN(...) ::engine::log::Engine().warn(__VA_ARGS__)
#define LOG_ERROR(...) ::engine::log::Engine().error(__VA_ARGS__)
#define FW_DEBUG(...) ::engine::log::Framework().debug(__VA_ARGS__)
#define FW_INFO(...) ::engine::log::Framework().info(__VA_ARGS__)
#define FW_ERROR(...) ::engine::log::Framework().error(__VA_ARGS__)
