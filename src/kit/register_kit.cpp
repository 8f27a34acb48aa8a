/*
 * Registers the joystick and the scroll list, with the fields listed here, in the engine's
 * component registry.
 */
#include "kit/register_kit.h"

#include "engine/registry.h"
#include "engine/ui/rect_transform.h"
#include "kit/joystick/joystick.h"
#include "kit/scroll_list/scroll_list.h"

namespace kit {

void RegisterKitComponents() {
  // The flag lives for the whole program: the first call registers and later calls return at once.
  static bool done = false;
  if (done) return;
  done = true;
  auto& r = engine::ComponentRegistry::Instance();
  r.Register<Joystick>("Joystick")
      .Field("radius", &Joystick::radius)
      .Field("deadZone", &Joystick::deadZone)
      .Field("handleRange", &Joystick::handleRange)
      .Field("axes", &Joystick::axes)
      .Field("handle", &Joystick::handle)
      .Field("floating", &Joystick::floating)
      .Field("visual", &Joystick::visual)
      .Field("holdAt", &Joystick::holdAt);
  // rowSource, dataSource and totalCount are not registered, so code has to set them; with no
  // rowSource or a count of 0 the list gets no views.
  r.Register<ScrollList>("ScrollList")
      .Field("content", &ScrollList::content)
      .Field("rowSize", &ScrollList::rowSize)
      .Field("spacing", &ScrollList::spacing)
      .Field("viewportRows", &ScrollList::viewportRows)
      .Field("horizontal", &ScrollList::horizontal);
}

}  // namespace kit
