#pragma once
// One entry per fuzz target: reads one outside input the way the game does. The libFuzzer targets
// under fuzz/targets call these, and so does the replay test on every kept input, so an input that
// once crashed is checked in every normal build. Each expects a running game context (a test's, or
// the one a target makes at start).
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace game::fuzz {

// The first byte picks a design table of the start-up list; the rest is its text. Every reader
// the game runs on a row then runs on each row read.
void FuzzDataTables(const std::uint8_t* data, std::size_t size);
// The first byte picks a stored record kind (unlock progress, staff, buildings, offline earnings,
// wardrobe, handbook, kitchen shelves, the pier's basket, the register's counter, special-play pads
// (the sunbathing and fireworks pads among them), the wine bucket's needs, the stage pile, the
// grasshopper wave's keys, the owned wonders, the wonder pad's amount paid, the fireworks buff);
// the rest is the stored text, or a typed value's raw bytes.
void FuzzStoredRecords(const std::uint8_t* data, std::size_t size);
// A scene or template file, built with every game component registered.
void FuzzSceneFiles(const std::uint8_t* data, std::size_t size);
// The first byte picks the host's advert answer or the advert configuration reply (and its hour).
void FuzzBridgeMessages(const std::uint8_t* data, std::size_t size);
// The first byte picks the version info answer, the version list or one asset file name.
void FuzzResourceUpdate(const std::uint8_t* data, std::size_t size);

struct FuzzTarget {
  std::string_view name;  // also the folder of kept inputs under tests/fixtures/fuzz/
  void (*entry)(const std::uint8_t*, std::size_t);
};
inline constexpr FuzzTarget kFuzzTargets[] = {
    {"data_tables", FuzzDataTables},           {"stored_records", FuzzStoredRecords},
    {"scene_files", FuzzSceneFiles},           {"bridge_messages", FuzzBridgeMessages},
    {"resource_update", FuzzResourceUpdate},
};

// The selector byte and the text after it.
inline std::string_view TextAfterSelector(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return {};
  return std::string_view(reinterpret_cast<const char*>(data + 1), size - 1);
}

}  // namespace game::fuzz
