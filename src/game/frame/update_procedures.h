#pragma once
// The resource-update road of an updatable resource mode: CheckVersion -> UpdateVersion ->
// VerifyResources -> CheckResources -> UpdateResources, ending in Preload. Every failure (no answer,
// an unreadable or refused answer, a forced game update, a file that keeps failing, the whole road
// passing its budget) is logged and goes on to Preload with what is complete; checked files stay
// for the next start. Nothing is shown to the player.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "framework/event/event_args.h"
#include "framework/procedure/procedure_base.h"

namespace game {

struct VersionInfo {
  bool ForceUpdateGame = false;
  std::string LatestGameVersion;
  int InternalGameVersion = 0;
  int InternalResourceVersion = 0;
  std::string UpdatePrefixUri;
  int VersionListLength = 0;
  int VersionListHashCode = 0;
  int VersionListCompressedLength = 0;
  int VersionListCompressedHashCode = 0;
};

// None for text that is not a JSON object with the fields in their types.
std::optional<VersionInfo> ParseVersionInfo(const std::string& text, std::string& error);

// "{0} Bytes" below 1024, then "{0:F2} KB" ... "{0:F2} EB" in steps of 1024.
std::string GetByteLengthString(std::int64_t byteLength);

struct UpdateLengthData {
  std::string Name;
  std::int64_t Length = 0;
};

// Shared by the five: the road's budget and the way out to Preload.
class UpdateRoadProcedure : public fw::ProcedureBase {
 public:
  static constexpr std::int64_t kRoadBudgetSeconds = 20;
  static constexpr const char* kRoadStart = "ResourceRoadStart";

  // Splash: the road starts now (the engine's wall clock, UTC seconds).
  static void StartRoad(fw::ProcedureOwner& owner);

 protected:
  // Logs why and goes on to Preload; true when the road ends here.
  bool GiveUp(fw::ProcedureOwner& owner, const std::string& why);
  // Called first in each update: a failure noted or the budget spent ends the road.
  bool RoadOver(fw::ProcedureOwner& owner);
  void Fail(std::string why) {
    if (failure_.empty()) failure_ = std::move(why);
  }
  std::string failure_;
};

class ProcedureCheckVersion : public UpdateRoadProcedure {
 public:
  void OnEnter(fw::ProcedureOwner& owner) override;
  void OnUpdate(fw::ProcedureOwner& owner, double elapse, double realElapse) override;
  void OnLeave(fw::ProcedureOwner& owner, bool isShutdown) override;

 private:
  void OnWebRequestSuccess(const void* sender, const fw::GameEventArgs& e);
  void OnWebRequestFailure(const void* sender, const fw::GameEventArgs& e);
  bool m_CheckVersionComplete = false;
  bool m_NeedUpdateVersion = false;
  VersionInfo m_VersionInfo;
  std::string url_;
};

class ProcedureUpdateVersion : public UpdateRoadProcedure {
 public:
  void OnEnter(fw::ProcedureOwner& owner) override;
  void OnUpdate(fw::ProcedureOwner& owner, double elapse, double realElapse) override;

 private:
  bool m_UpdateVersionComplete = false;
};

class ProcedureVerifyResources : public UpdateRoadProcedure {
 public:
  void OnEnter(fw::ProcedureOwner& owner) override;
  void OnUpdate(fw::ProcedureOwner& owner, double elapse, double realElapse) override;

 private:
  bool m_VerifyResourcesComplete = false;
};

class ProcedureCheckResources : public UpdateRoadProcedure {
 public:
  void OnEnter(fw::ProcedureOwner& owner) override;
  void OnUpdate(fw::ProcedureOwner& owner, double elapse, double realElapse) override;

 private:
  bool m_CheckResourcesComplete = false;
  bool m_NeedUpdateResources = false;
  int m_UpdateResourceCount = 0;
  std::int64_t m_UpdateResourceTotalCompressedLength = 0;
};

class ProcedureUpdateResources : public UpdateRoadProcedure {
 public:
  void OnEnter(fw::ProcedureOwner& owner) override;
  void OnUpdate(fw::ProcedureOwner& owner, double elapse, double realElapse) override;

  const std::vector<UpdateLengthData>& Progress() const { return m_UpdateLengthData; }
  int UpdateSuccessCount() const { return m_UpdateSuccessCount; }

 private:
  UpdateLengthData* Find(const std::string& name);
  bool m_UpdateResourcesComplete = false;
  bool m_Finished = false;
  int m_UpdateCount = 0;
  std::int64_t m_UpdateTotalCompressedLength = 0;
  int m_UpdateSuccessCount = 0;
  std::vector<UpdateLengthData> m_UpdateLengthData;
};

// Registers the five by name ("game::ProcedureCheckVersion", ...). Safe to call twice.
void RegisterUpdateProcedures();

}  // namespace game
