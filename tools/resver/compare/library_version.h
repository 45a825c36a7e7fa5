// The version of the library resver is built from, for resver --version.
#pragma once

namespace resver {

// The project version the build was configured with, such as "1.0.0": the same sources make the shared
// library of that version, and its CMake package and pkg-config file carry it too.
extern const char kLibraryVersion[];

}  // namespace resver
