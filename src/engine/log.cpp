/*
 * Sends the lines of two named loggers to stderr and to sinks added later, such as a log file or a
 * test capture. Both loggers live in one static object built on first use, and sinks join or leave
 * the pair together. A capture attaches its sink when constructed and detaches it when destroyed;
 * lines below a logger's level do not reach it.
 */
#include "engine/log.h"

#include <spdlog/sinks/base_sink.h>
#include <spdlog/sinks/basic_file_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>

#include <algorithm>

namespace engine {

// base_sink takes mutex_ before it calls sink_it_, so the two readers lock that same mutex.
struct LogCapture::Sink : spdlog::sinks::base_sink<std::mutex> {
  std::vector<std::string> lines;
  void sink_it_(const spdlog::details::log_msg& msg) override {
    // The payload is a view into memory the sink does not own, so its text is copied. It is the
    // bare message, without the time and level that the pattern adds.
    lines.emplace_back(msg.payload.data(), msg.payload.size());
  }
  void flush_() override {}
  std::vector<std::string> Snapshot() {
    std::lock_guard lock(mutex_);
    return lines;
  }
  void Reset() {
    std::lock_guard lock(mutex_);
    lines.clear();
  }
};

namespace {

struct Logs {
  std::shared_ptr<spdlog::logger> engine, framework;
  Logs() {
    auto err = std::make_shared<spdlog::sinks::stderr_color_sink_mt>();
    engine = std::make_shared<spdlog::logger>("engine", err);
    framework = std::make_shared<spdlog::logger>("framework", err);
    engine->set_level(spdlog::level::info);
    framework->set_level(spdlog::level::debug);
    for (auto& l : {engine, framework}) l->set_pattern("[%H:%M:%S.%e] [%n] [%l] %v");
    if (const char* q = std::getenv("LADLE_LOG_QUIET"); q && *q == '1') {
      // The stderr sink is shared, so turning it off here silences framework as well; sinks added
      // later still receive lines.
      for (auto& s : engine->sinks()) s->set_level(spdlog::level::off);
    }
  }
  void AddSink(const spdlog::sink_ptr& s) {
    for (auto& l : {engine, framework}) l->sinks().push_back(s);
  }
  void RemoveSink(const spdlog::sink_ptr& s) {
    for (auto& l : {engine, framework}) {
      auto& v = l->sinks();
      v.erase(std::remove(v.begin(), v.end(), s), v.end());
    }
  }
};

Logs& Instance() {
  static Logs logs;
  return logs;
}

}  // namespace

namespace log {
spdlog::logger& Engine() { return *Instance().engine; }
spdlog::logger& Framework() { return *Instance().framework; }
void OpenLogFile(const std::string& path) {
  try {
    // true truncates the file, so an earlier log at that path is lost.
    Instance().AddSink(std::make_shared<spdlog::sinks::basic_file_sink_mt>(path, true));
  } catch (const spdlog::spdlog_ex& e) {
    Engine().error("cannot open log file {}: {}", path, e.what());
  }
}
void SetLevel(spdlog::level::level_enum level) {
  Instance().engine->set_level(level);
  Instance().framework->set_level(level);
}
}  // namespace log

LogCapture::LogCapture() : sink_(std::make_shared<Sink>()) { Instance().AddSink(sink_); }
LogCapture::~LogCapture() { Instance().RemoveSink(sink_); }

std::vector<std::string> LogCapture::Lines() const { return sink_->Snapshot(); }
bool LogCapture::Contains(const std::string& text) const { return Count(text) > 0; }
size_t LogCapture::Count(const std::string& text) const {
  auto lines = sink_->Snapshot();
  // Counts lines, not occurrences: a line holding the text twice adds 1.
  return std::count_if(lines.begin(), lines.end(),
                       [&](const std::string& l) { return l.find(text) != std::string::npos; });
}
void LogCapture::Clear() { sink_->Reset(); }

}  // namespace engine
