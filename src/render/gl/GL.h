#pragma once

// The OpenGL interface. It is large, and cannot share a source file with Qt: include it from source
// files only. Headers hold handles (GLHandle.h) or names as `uint32_t`.

#define GLEW_NO_GLU
#include <GL/glew.h>
