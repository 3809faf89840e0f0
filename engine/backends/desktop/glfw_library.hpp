// GLFW is set up once per process and shared by every window and hidden context.
#pragma once

#include <string>

namespace eng {

/// Initialises GLFW on first use; false (with GLFW's reason) when there is no display.
bool UseGlfw(std::string* error);

}  // namespace eng
