#include "ApplicationVersion.h"

// The build passes the project version to this library; a build without it still runs.
#ifndef ASTROLABE_VERSION
#define ASTROLABE_VERSION "unknown"
#endif

std::string ApplicationVersion::text() {
    return ASTROLABE_VERSION;
}
