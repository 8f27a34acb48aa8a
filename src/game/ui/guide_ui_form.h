/*
 * Declares the form that owns the guide markers and drives the tutorial. Arrows and bubbles live
 * in two maps of shared markers keyed by an integer id, and the tutorial's current marker has a
 * pointer of its own. Requests come in through event handlers or the public calls, while the
 * private update methods take one marker, a camera and a time step. Making a marker and
 * registering it under an id are separate calls, so a caller needs both.
 */
#pragma once
// The tutorial overlay ("GuideUIForm", group "Low"): it leads a new player through the ten main
// tutorial steps, one marker and one analytics step each, and draws every guide marker of the
// game on its own layer over the scene.
#include <array>
#include <map>
#include <memory>
#include <optional>

#include "engine/math.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "game/frame/game_event_base.h"
#include "game/frame/ugui_form.h"
#include "game/ui/guide_markers.h"
#include "kit/tween/tween.h"

namespace game {

class Game;
class Scene;

// The event that ends a main-tutorial step (Unlock ends any of them as well); none past step 9.
std::optional<CustomEventType> StepEndingEvent(int step);

class GuideUIForm : public UGuiForm {
 public:
  static constexpr const char* kFormName = "GuideUIForm";
  static constexpr int kTutorialMarkerId = -100;
  // Steps count from 0, so the ten steps are 0 to 9; StepEndingEvent(10) gives an empty optional.
  static constexpr int kLastStep = 9;
  static constexpr float kRaiseHeight = 0.16f;
  static constexpr float kRaiseSeconds = 2;
  static constexpr float kSeatMarkerHeight = 0.4f;
  static constexpr float kTakeSignDelay = 1.5f;
  static constexpr float kTourHold = 2;

  // These four offsets are plain members, not constants, so one form instance can be tuned without
  // touching the others. Arrow and sign start with the same values, 50 across and 100 up or down.
  int targeArrowOffSetX = 50;
  int targetArrowOffSetY = 100;
  int targetSignOffSetX = 50;
  int targetSignOffSetY = 100;

  void OnInit(const fw::UserData& userData) override;
  void OnOpen(const fw::UserData& userData) override;
  void OnClose(bool isShutdown, const fw::UserData& userData) override;
  void OnUpdate(double elapseSeconds, double realElapseSeconds) override;

  void ShowGuide();
  void GuideStepEnd();

  // Made but not registered.
  std::shared_ptr<ArrowForTargetPos> CreatArrow(engine::Vec3 point, MarkerCondition hide, float delay);
  std::shared_ptr<ImageForTarget> CreatImageForTarget(engine::Transform* target, const std::string& icon,
                                                      float duration, MarkerCondition hide);
  void RegisterArrow(int id, std::shared_ptr<ArrowForTargetPos> arrow);
  void RemoveArrow(int id);
  void RemoveBubble(int id);
  void DestroyAll();

  // Returns the live map, not a snapshot, so a loop over it must not register or remove arrows on
  // the way. Copy the shared pointer to keep a marker beyond its removal from the map.
  const std::map<int, std::shared_ptr<ArrowForTargetPos>>& Arrows() const { return arrows; }
  const std::map<int, std::shared_ptr<ImageForTarget>>& Bubbles() const { return iFTs; }
  // Null while no tutorial marker is held. The pointer is borrowed: it does not keep the marker
  // alive once the shared owners let go.
  ArrowForTargetPos* TutorialMarker() const { return newPlayerGuide.get(); }
  // False for a disabled canvas and also for an empty handle, so false does not tell the two cases
  // apart.
  bool LayerShown() const { return _pageCanvas && _pageCanvas->enabled(); }
  const std::array<engine::Rect, 5>& MainButtonRects() const { return _mainRects; }
  // The running game is taken from the main procedure; a host without one (tests) hands it in.
  void UseGame(Game* game) { _game = game; }

  // Event handlers.
  void OnUnlock(const void* sender, const GameEventBase& e);
  // The handlers share one signature with the base event type, so one that needs the event's own
  // data has to get it from the concrete event behind the reference.
  void OnGuideStepEnd(const void* sender, const GameEventBase& e);
  void OnGuideFishingADD(const void* sender, const GameEventBase& e);
  void OnCreateBubble(const void* sender, const GameEventBase& e);
  void OnRemoveBubble(const void* sender, const GameEventBase& e);
  void OnCreateArrow(const void* sender, const GameEventBase& e);
  void OnRemoveArrow(const void* sender, const GameEventBase& e);
  void OnShowGuild(const void* sender, const GameEventBase& e);
  void OnOpenMainUI(const void* sender, const GameEventBase& e);
  void OnChangeScene(const void* sender, const GameEventBase& e);

 private:
  template <class Fn>
  void ForEachEvent(Fn&& fn);
  void SendStep(int analyticsStep);
  void MakeStepMarker(int step, engine::Vec3 point, MarkerCondition hide, float delay, bool tour);
  // The result may be empty, so test it before using the point.
  std::optional<engine::Vec3> SteerPoint(int step) const;
  void ShowCleanStep();
  Scene* CurrentScene() const;
  void UpdateArrow(ArrowForTargetPos& a, const engine::Camera& cam, float dt);
  void UpdateBubble(ImageForTarget& b, const engine::Camera& cam, float dt);
  bool ToLocal(const engine::Camera& cam, engine::Vec3 world, engine::Vec2& local) const;
  engine::Vec2 PlaceEdgeArrow(const engine::Camera& cam, engine::Vec3 world, engine::RectTransform& edge, float mx,
                              float my, engine::Transform* pointer) const;

  // Borrowed, not owned: the form holds a bare pointer, so the game must outlive its use here. It
  // starts as null and needs a check until it has been set.
  Game* _game = nullptr;
  engine::Handle<engine::Canvas> canvas;
  engine::Handle<engine::Canvas> _pageCanvas;
  engine::Handle<engine::Camera> _camera;
  engine::Handle<engine::RectTransform> rectTrans;
  engine::Vec2 area;
  std::map<int, std::shared_ptr<ArrowForTargetPos>> arrows;
  // Separate from the arrow map, so an arrow and a bubble may carry the same id without clashing.
  // Within one map an id stands for a single marker.
  std::map<int, std::shared_ptr<ImageForTarget>> iFTs;
  engine::Handle<engine::RectTransform> arrowPrefab, targetSignPrefab, imageArrowPrefab, imageSignPrefab;
  // Shared ownership lets the same marker also sit in the arrow map; resetting this pointer alone
  // then does not destroy it.
  std::shared_ptr<ArrowForTargetPos> newPlayerGuide;
  kit::Tween _tweenerCore;
  std::array<engine::Rect, 5> _mainRects{};
};

void RegisterGuideUIForm();

}  // namespace game
