// ZEN_ASSERT: a programmer error aborts in debug builds and tests, and is logged and rejected in release.
#pragma once

#include "engine/core/Log.h"

#include <cstdlib>

#if defined(NDEBUG) && !defined(ZEN_ASSERT_ABORTS)
#define ZEN_ASSERT(cond, why)                                                                                \
    ((cond) ? true : (ZEN_LOG_ERROR("assert", "%s:%d: %s (%s)", __FILE__, __LINE__, why, #cond), false))
#else
#define ZEN_ASSERT(cond, why)                                                                                \
    ((cond)                                                                                                  \
         ? true                                                                                              \
         : (ZEN_LOG_ERROR("assert", "%s:%d: %s (%s)", __FILE__, __LINE__, why, #cond), std::abort(), false))
#endif
