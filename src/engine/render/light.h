#pragma once
// A light the desktop front end shades with.
#include "engine/component.h"
#include "engine/math.h"

namespace engine {

// Content files give the number ("lightType": 2).
enum class LightType { Spot = 0, Directional = 1, Point = 2 };

class Light : public Component {
 public:
  LightType lightType = LightType::Directional;  // "type" names the component in content files
  Color color = Color::White();
  float intensity = 1.0f;
};

}  // namespace engine
