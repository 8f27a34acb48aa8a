#include "framework/ui/ui_group.h"

#include <algorithm>

namespace fw {

namespace {
void Show(UIForm& form, bool visible) {
  if (auto* root = form.Handle(); root && root->activeSelf() != visible) root->SetActive(visible);
}
}  // namespace

UIGroup::UIGroup(std::string name, int depth, engine::GameObject& object, UIGroupHelper& helper)
    : name_(std::move(name)), depth_(depth), object_(&object), helper_(&helper) {
  helper.SetDepth(depth);
}

void UIGroup::SetDepth(int depth) {
  if (depth == depth_) return;
  depth_ = depth;
  if (auto* h = helper_.Get()) h->SetDepth(depth);
  Refresh();
}

void UIGroup::SetPause(bool pause) {
  if (pause == pause_) return;
  pause_ = pause;
  Refresh();
}

bool UIGroup::Contains(const UIForm* form) const {
  return std::find(forms_.begin(), forms_.end(), form) != forms_.end();
}

void UIGroup::AddOnTop(UIForm* form) {
  forms_.push_back(form);
  ++version_;
}

void UIGroup::Remove(UIForm* form) {
  auto it = std::find(forms_.begin(), forms_.end(), form);
  if (it == forms_.end()) return;
  forms_.erase(it);
  ++version_;
}

void UIGroup::MoveToTop(UIForm* form) {
  Remove(form);
  AddOnTop(form);
}

// Walks from the top down. The top form is revealed; a form under it is covered, and paused too
// when the group is paused or a form above it pauses what it covers. A callback that opens or closes
// a form of this group refreshes the group itself, so this pass then stops.
void UIGroup::Refresh() {
  const uint64_t version = version_;
  const std::vector<UIForm*> forms = forms_;
  bool pause = pause_;
  bool cover = false;
  for (int i = static_cast<int>(forms.size()) - 1; i >= 0; --i) {
    UIForm& f = *forms[i];
    const int position = i + 1;
    if (f.depthInGroup_ != position || f.notifiedGroupDepth_ != depth_) {
      f.depthInGroup_ = position;
      f.notifiedGroupDepth_ = depth_;
      if (auto* logic = f.Logic()) logic->OnDepthChanged(depth_, position);
      if (version_ != version) return;
    }
    auto call = [&](auto&& fn) {
      if (auto* logic = f.Logic()) fn(*logic);
      return version_ == version;
    };
    if (pause) {
      if (!f.covered_) {
        f.covered_ = true;
        if (!call([](UIFormLogic& l) { l.OnCover(); })) return;
      }
      if (!f.paused_) {
        f.paused_ = true;
        if (!call([](UIFormLogic& l) { l.OnPause(); })) return;
        Show(f, false);
      }
      continue;
    }
    if (f.paused_) {
      f.paused_ = false;
      Show(f, true);
      if (!call([](UIFormLogic& l) { l.OnResume(); })) return;
    }
    if (f.pauseCovered_) pause = true;
    if (cover) {
      if (!f.covered_) {
        f.covered_ = true;
        if (!call([](UIFormLogic& l) { l.OnCover(); })) return;
      }
    } else {
      if (f.covered_) {
        f.covered_ = false;
        if (!call([](UIFormLogic& l) { l.OnReveal(); })) return;
      }
      cover = true;
    }
  }
}

}  // namespace fw
