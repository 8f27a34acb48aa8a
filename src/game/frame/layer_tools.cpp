/*
 * Looks up each layer number on its first call and keeps it in a function static, so the first
 * answer holds for the whole process, across game contexts.
 */
#include "game/frame/layer_tools.h"

#include "engine/layers.h"

namespace game {

int LayerTools::Player() {
  static const int layer = engine::Layers::NameToLayer("Player");
  return layer;
}

int LayerTools::UI() {
  static const int layer = engine::Layers::NameToLayer("UI");
  return layer;
}

int LayerTools::NPC() {
  static const int layer = engine::Layers::NameToLayer("NPC");
  return layer;
}

}  // namespace game
