#pragma once
// Compiling and linking GLSL programs.
#include <string>

#include "desktop/gl.h"

namespace desktop {

// 0 with `error` holding the driver's log on failure.
GLuint BuildProgram(const char* vertexSource, const char* fragmentSource, std::string& error);

}  // namespace desktop
