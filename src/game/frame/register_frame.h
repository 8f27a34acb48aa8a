#pragma once

namespace game {

// Registers the start-up components (GameEntry, ConstantComponent, ResourceUpdateComponent,
// GameSetting, IEnumeratorTool) for content files. Safe to call twice.
void RegisterFrameComponents();

}  // namespace game
