/*
 * Defines the event records for scene and data-table results as two class templates that take the
 * event id as argument. Their aliases are therefore separate types, and Id() selects the handlers
 * that the event service calls. A handler receives a GameEventArgs reference and has to cast it to
 * the alias that matches the id.
 */
#pragma once
// Framework notifications delivered through the event service (ids below the game's own, 100+).
#include <any>
#include <string>

#include "framework/event/event_args.h"

namespace fw {

enum FrameworkEventId : int {
  kLoadSceneSuccessEventId = 1,
  kLoadSceneFailureEventId = 2,
  kUnloadSceneSuccessEventId = 3,
  kUnloadSceneFailureEventId = 4,
  kLoadDataTableSuccessEventId = 5,
  kLoadDataTableFailureEventId = 6,
};

template <int kId>
class SceneEventArgs : public GameEventArgs {
 public:
  int Id() const override { return kId; }
  // Puts the fields back to their initial values so that a reused record carries nothing over; a
  // field added to the class needs its reset here. Resetting userData also destroys the object it
  // holds.
  void Clear() override {
    sceneAssetName.clear();
    errorMessage.clear();
    sceneId = 0;
    userData.reset();
  }
  std::string sceneAssetName;
  int sceneId = 0;            // the engine's id of the loaded scene
  std::string errorMessage;   // failures only
  std::any userData;
};

using LoadSceneSuccessEventArgs = SceneEventArgs<kLoadSceneSuccessEventId>;
using LoadSceneFailureEventArgs = SceneEventArgs<kLoadSceneFailureEventId>;
using UnloadSceneSuccessEventArgs = SceneEventArgs<kUnloadSceneSuccessEventId>;
using UnloadSceneFailureEventArgs = SceneEventArgs<kUnloadSceneFailureEventId>;

// The id is part of the type, so the success alias reports 5 and the failure alias 6, with no
// stored id for Clear to disturb.
template <int kId>
class DataTableEventArgs : public GameEventArgs {
 public:
  int Id() const override { return kId; }
  void Clear() override {
    tableName.clear();
    assetPath.clear();
    errorMessage.clear();
    userData.reset();
  }
  std::string tableName;
  std::string assetPath;
  std::string errorMessage;  // failures only
  std::any userData;
};

using LoadDataTableSuccessEventArgs = DataTableEventArgs<kLoadDataTableSuccessEventId>;
using LoadDataTableFailureEventArgs = DataTableEventArgs<kLoadDataTableFailureEventId>;

}  // namespace fw
