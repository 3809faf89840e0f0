/*
 * Runs glfwInit at most once and keeps the outcome, so a failed start is not retried and later
 * callers get the same answer with the last text OnError stored.
 */
#include "engine/backends/desktop/glfw_library.hpp"

#include <GLFW/glfw3.h>

#include <cstdlib>

namespace eng {

namespace {
std::string gLastError;
void OnError(int, const char* text) { gLastError = text ? text : "unknown GLFW error"; }
}  // namespace

bool UseGlfw(std::string* error) {
    static int state = 0;  // 0 not tried, 1 ready, -1 failed
    if (state == 0) {
        glfwSetErrorCallback(OnError);
        state = glfwInit() ? 1 : -1;
        if (state == 1) std::atexit(glfwTerminate);
    }
    if (state < 0 && error) *error = "no window system: " + gLastError;
    return state > 0;
}

}  // namespace eng
