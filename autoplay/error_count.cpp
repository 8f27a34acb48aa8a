/*
 * Hooks one sink into both the engine and the framework logger for the object's lifetime, so their
 * error lines share a single count and a single bounded sample.
 */
#include "autoplay/error_count.h"

#include <algorithm>
#include <mutex>

#include <spdlog/sinks/base_sink.h>

#include "engine/log.h"

namespace autoplay {

namespace {
constexpr size_t kKept = 10;
}

struct ErrorCount::Sink : spdlog::sinks::base_sink<std::mutex> {
  int count = 0;
  std::vector<std::string> first;
  std::vector<Kind> kinds;  // distinct messages in order of first sight, at most kKept
  void sink_it_(const spdlog::details::log_msg& msg) override {
    if (msg.level < spdlog::level::err) return;
    ++count;
    std::string text(msg.payload.data(), msg.payload.size());
    // An eleventh distinct message still raises the total but gets no entry, while repeats of the
    // ten already kept go on counting.
    auto same = std::find_if(kinds.begin(), kinds.end(), [&](const Kind& k) { return k.message == text; });
    if (same != kinds.end()) ++same->count;
    else if (kinds.size() < kKept) kinds.push_back({text, 1});
    // Repeats take slots here too, unlike in kinds. The move comes last because the lookup above
    // still needs the text.
    if (first.size() < kKept) first.push_back(std::move(text));
  }
  std::vector<Kind> Kinds(size_t most) {
    // The base sink holds this mutex while it calls sink_it_, so each reader locks it before
    // copying.
    std::lock_guard lock(mutex_);
    return {kinds.begin(), kinds.begin() + static_cast<std::ptrdiff_t>(std::min(most, kinds.size()))};
  }
  void flush_() override {}
  int Count() {
    std::lock_guard lock(mutex_);
    return count;
  }
  std::vector<std::string> First() {
    std::lock_guard lock(mutex_);
    return first;
  }
};

ErrorCount::ErrorCount() : sink_(std::make_shared<Sink>()) {
  for (spdlog::logger* l : {&engine::log::Engine(), &engine::log::Framework()}) l->sinks().push_back(sink_);
}

ErrorCount::~ErrorCount() {
  for (spdlog::logger* l : {&engine::log::Engine(), &engine::log::Framework()}) {
    auto& sinks = l->sinks();
    // Matches by pointer, so the loggers' other sinks stay.
    sinks.erase(std::remove(sinks.begin(), sinks.end(), sink_), sinks.end());
  }
}

int ErrorCount::Count() const { return sink_->Count(); }

std::vector<std::string> ErrorCount::First() const { return sink_->First(); }

std::vector<ErrorCount::Kind> ErrorCount::Kinds(size_t most) const { return sink_->Kinds(most); }

}  // namespace autoplay
