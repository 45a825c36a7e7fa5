// The help text of resver.
#include "tools/resver/usage.h"

namespace resver {

const char kUsage[] =
    "usage: resver compare VERSION PACKAGE\n"
    "       resver version PACKAGE\n"
    "       resver inspect [--json] PACKAGE\n"
    "       resver --help\n"
    "\n"
    "Shows what the OskResourceVersionControl library sees in a resource package.\n"
    "VERSION and PACKAGE are read as the library's export reads its arguments.\n"
    "\n"
    "commands:\n"
    "  compare VERSION PACKAGE   print 1, 0 or -1, as CompareResPackageVersion answers: VERSION orders\n"
    "                            after, the same as, or before the package's version\n"
    "  version PACKAGE           print the version the library reads from the package, in UTF-8\n"
    "                            (0.0.0 when the package is missing, unreadable or has none)\n"
    "  inspect PACKAGE           show whether the package exists, its format, whether it loaded, the\n"
    "                            load error, the version and the element tree\n"
    "\n"
    "options:\n"
    "  --json       with inspect: print one JSON object with the keys exists, format, loaded, error,\n"
    "               version and tree\n"
    "  -h, --help   print this help\n"
    "  --           end of options: put it before a VERSION or PACKAGE that begins with '-'\n"
    "\n"
    "exit status (the same for every command):\n"
    "  0  the answer was printed (compare prints its answer; it is not the exit status)\n"
    "  1  the library raised an error, reported on standard error\n"
    "  2  bad usage, reported on standard error with this help\n";

}  // namespace resver
