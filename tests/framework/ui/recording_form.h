/*
 * Provides a form logic whose callbacks turn into lines of text, so that tests can compare the
 * order of calls as a list of strings. The lines of all instances go into one FormJournal, which
 * keeps the order of calls between different forms too. The journal and the instance counter live
 * as long as the process, so a test must call Reset before it relies on line contents or numbers.
 */
#pragma once
// A form logic that writes every call it gets into one shared journal, as "label#instance:Call(args)".
#include <functional>
#include <string>
#include <vector>

#include "engine/registry.h"
#include "framework/ui/ui_form_logic.h"

namespace fw_test {

// Function-local statics give one shared list and counter to all the files that include this
// header, with no separate definition needed. Both accessors return references, so callers can
// clear or advance the values in place.
struct FormJournal {
  static std::vector<std::string>& Lines() {
    static std::vector<std::string> lines;
    return lines;
  }
  static int& NextInstance() {
    static int next = 1;
    return next;
  }
  static void Reset() {
    Lines().clear();
    NextInstance() = 1;
  }
};

class RecordingForm : public fw::UIFormLogic {
 public:
  // Filled in from the template through the field registered at the end of this header.
  std::string label;
  int instance = 0;
  // Runs inside OnUpdate when set (tests that open or close forms from a form's update).
  std::function<void(RecordingForm&)> onUpdate;
  // Runs inside OnClose when set.
  std::function<void(RecordingForm&)> onClose;

  void OnInit(const fw::UserData& data) override {
    // The number is taken in OnInit and not in the constructor, so it stays the same when a closed
    // instance is opened again.
    instance = FormJournal::NextInstance()++;
    Write("OnInit(" + Data(data) + ")");
  }
  void OnRecycle() override { Write("OnRecycle"); }
  void OnOpen(const fw::UserData& data) override { Write("OnOpen(" + Data(data) + ")"); }
  void OnClose(bool isShutdown, const fw::UserData& data) override {
    Write(std::string("OnClose(") + (isShutdown ? "shutdown" : "normal") + "," + Data(data) + ")");
    // The line is written before the handler runs, so calls caused by the handler appear after it
    // in the journal.
    if (onClose) onClose(*this);
  }
  void OnPause() override { Write("OnPause"); }
  void OnResume() override { Write("OnResume"); }
  void OnCover() override { Write("OnCover"); }
  void OnReveal() override { Write("OnReveal"); }
  void OnRefocus(const fw::UserData& data) override { Write("OnRefocus(" + Data(data) + ")"); }
  void OnUpdate(double elapse, double realElapse) override {
    Write("OnUpdate(" + Num(elapse) + "," + Num(realElapse) + ")");
    if (onUpdate) onUpdate(*this);
  }
  void OnDepthChanged(int groupDepth, int depthInGroup) override {
    Write("OnDepthChanged(" + std::to_string(groupDepth) + "," + std::to_string(depthInGroup) + ")");
  }

  std::string Id() const { return label + "#" + std::to_string(instance); }

 private:
  void Write(const std::string& call) { FormJournal::Lines().push_back(Id() + ":" + call); }
  // Writes "-" for no data and the number for an int; data of another type becomes "?" and does
  // not throw.
  static std::string Data(const fw::UserData& data) {
    if (!data.has_value()) return "-";
    if (auto* i = std::any_cast<int>(&data)) return std::to_string(*i);
    return "?";
  }
  static std::string Num(double v) {
    // std::to_string writes six decimals, so the ending is trimmed: 0.25 becomes "0.250000" and
    // then "0.25", while 2 becomes "2.", which also loses its point.
    std::string s = std::to_string(v);
    s.erase(s.find_last_not_of('0') + 1);
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s;
  }
};

inline void RegisterRecordingForm() {
  engine::ComponentRegistry::Instance().Register<RecordingForm>("TestRecordingForm").Field("label", &RecordingForm::label);
}

}  // namespace fw_test
