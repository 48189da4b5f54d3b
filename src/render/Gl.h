#pragma once
// The one OpenGL header of the renderer: OpenGL ES 3.0 (WebGL2) in the browser, OpenGL 3.3
// core through libepoxy on the desktop. Code here uses only what both have.

#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif
