// The OpenGL 3.3 entry points (glvnd exports them all; GL_GLEXT_PROTOTYPES is
// set by the build, so no loader is needed).
#pragma once

#include <GL/gl.h>
#include <GL/glext.h>
