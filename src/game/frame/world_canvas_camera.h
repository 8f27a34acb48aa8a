#pragma once
// The camera the world canvases of pads and gates are seen through: the loaded "UICamera" when a
// scene holds one, else none, which the engine reads as the main camera of the moment. Streets
// need not hold a "UICamera"; its absence is the ordinary case and is not reported.
namespace engine {
class Camera;
class GameObject;
}  // namespace engine

namespace game {

engine::Camera* WorldCanvasCamera();
// Gives the first canvas on `owner` or below it that camera; nothing without a canvas.
void UseWorldCanvasCamera(engine::GameObject& owner);

}  // namespace game
