#pragma once
// The composition root: boots the engine with the boot scene, wires every part of the game and runs
// the start-up procedures; the headless run of the game. The executable's main calls RunHeadless.
// An application owns its game's context (game/frame/game_context.h): everything the game made
// dies with it, so applications may follow each other in one process.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/service.h"
#include "framework/sound/sound_output.h"
#include "game/frame/game_context.h"

namespace engine {
class Engine;
class HostBridge;
}

namespace game {

class Game;
class DataTableAdapter;
class FormAdapter;
class LanguageAdapter;

struct ApplicationOptions {
  std::string contentRoot;  // "" = the default content folder
  std::string dataDir;      // "" = the usual data folder (see engine/store/data_dir.h)
  bool inMemoryStore = false;  // tests: a private settings store
  double frameSeconds = 1.0 / 60.0;
  int maxFrames = 600;      // headless: frames to run
  uint32_t seed = 12345;
  // The framework's configured language at start (8 Simplified Chinese, 14 English); a language
  // the player chose and stored replaces it.
  int language = 8;
  // The phone host's stand-in, made once the engine exists (none: advert calls are dropped).
  std::function<std::unique_ptr<engine::HostBridge>(engine::Engine&)> makeHost;
  // Where sounds play (the desktop's mixer); unset: they are only recorded.
  std::function<std::unique_ptr<fw::SoundOutput>()> soundOutput;
};

class Application {
 public:
  explicit Application(ApplicationOptions options);
  ~Application();
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;

  // Registers the component types, opens the settings store, loads the boot scene and makes the
  // design-table, form, sound and localization services. False (with the reason in Error()) on failure.
  bool Boot();
  // A service made in code rather than in the boot scene (forms, sound, localization): owned here,
  // registered with the framework for the whole run and updated in its order.
  template <class T>
  T* AddService(std::unique_ptr<T> service) {
    T* raw = service.get();
    AdoptService(std::move(service));
    return raw;
  }
  void Frame();
  // Runs frames until the main procedure has started the game or start-up has failed, at most
  // `maxFrames`. True when the game runs.
  bool RunUntilGameStarts(int maxFrames);
  // Quit: the procedures leave (the game stops) and the services shut down.
  void Quit();

  engine::Engine& Engine() { return *engine_; }
  Game* CurrentGame() const;
  const std::string& Error() const { return error_; }

  static constexpr const char* kBootScene = "Assets/GameAssets/Scenes/Boot.json";

 private:
  void AdoptService(std::unique_ptr<fw::Service> service);
  void MakeCodeServices();

  ApplicationOptions options_;
  // Made first and freed last: the engine's objects reach the game's state until they are gone.
  std::unique_ptr<GameContext> context_;
  std::unique_ptr<engine::HostBridge> host_;  // outlives the engine that points at it
  std::unique_ptr<engine::Engine> engine_;
  std::string error_;
  bool quit_ = false;
  std::vector<std::unique_ptr<fw::Service>> services_;
  std::unique_ptr<DataTableAdapter> tables_;
  std::unique_ptr<FormAdapter> forms_;
  std::unique_ptr<LanguageAdapter> language_;
};

// Boots, runs `maxFrames` frames, quits. 0 when the game reached its main procedure, 1 otherwise
// (start-up failures are logged with the path and the reason).
int RunHeadless(const ApplicationOptions& options);

}  // namespace game
