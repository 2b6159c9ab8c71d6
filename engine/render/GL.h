// The GL entry points, linked straight from libOpenGL (no loader): private to engine/render sources.
#pragma once

#define GL_GLEXT_PROTOTYPES 1
#include <GL/glcorearb.h>
