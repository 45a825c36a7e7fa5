// The version of the library resver is built from, handed in by the build from the project's version.
#include "tools/resver/compare/library_version.h"

#ifndef OSK_PROJECT_VERSION
#error "the build defines OSK_PROJECT_VERSION from the project version"
#endif

namespace resver {

const char kLibraryVersion[] = OSK_PROJECT_VERSION;

}  // namespace resver
