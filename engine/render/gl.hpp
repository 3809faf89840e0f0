// The one place the renderer takes GL from: OpenGL ES 3.0, which WebGL2 offers as well. Use
// nothing beyond it (no desktop GL, no extensions), so the web build draws the same way.
#pragma once

#include <GLES3/gl3.h>
