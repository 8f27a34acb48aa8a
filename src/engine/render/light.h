#pragma once
// A light the desktop front end shades with.
#include "engine/component.h"
#include "engine/math.h"

namespace engine {

// Content files give the number.
enum class LightType { Spot = 0, Directional = 1, Point = 2 };

class Light : public Component {
 public:
  LightType type = LightType::Directional;
  Color color = Color::White();
  float intensity = 1.0f;
};

}  // namespace engine
