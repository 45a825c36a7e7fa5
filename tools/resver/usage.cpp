// The help text of resver.
#include "tools/resver/usage.h"

namespace resver {

// Adjacent literals join into one null-terminated array whose size the compiler counts, so the
// extern declaration needs no length. Continuation lines start at the description column: 28
// spaces under commands, 15 under options. Every line ends in a newline, so the text prints as it
// is. The 32766 in pack's exit status is the value of kMaxBinaryStringUnits, written out by hand,
// so the two must change together.
const char kUsage[] =
    "usage: resver compare VERSION PACKAGE\n"
    "       resver version PACKAGE\n"
    "       resver inspect [--json] PACKAGE\n"
    "       resver pack TEXT_PACKAGE BINARY_PACKAGE\n"
    "       resver --help\n"
    "       resver --version\n"
    "\n"
    "Shows what the OskResourceVersionControl library sees in a resource package.\n"
    "VERSION and the file names are read as the library's export reads its arguments.\n"
    "\n"
    "commands:\n"
    "  compare VERSION PACKAGE   print 1, 0 or -1, as CompareResPackageVersion answers: VERSION orders\n"
    "                            after, the same as, or before the package's version\n"
    "  version PACKAGE           print the version the library reads from the package, in UTF-8\n"
    "                            (0.0.0 when the package is missing, unreadable or has none)\n"
    "  inspect PACKAGE           show whether the package exists, its format, whether it loaded, the\n"
    "                            load error, the version and the element tree\n"
    "  pack TEXT_PACKAGE BINARY_PACKAGE\n"
    "                            write the element tree of a text package, read as the library reads\n"
    "                            it, as a binary \"<XMD\" package; prints nothing. BINARY_PACKAGE is\n"
    "                            replaced whole or not at all\n"
    "\n"
    "options:\n"
    "  --json       with inspect: print one JSON object with the keys exists, format, loaded, error,\n"
    "               version and tree\n"
    "  -h, --help   print this help\n"
    "  --version    print the version of the library resver is built from\n"
    "  --           end of options: put it before a VERSION or file name that begins with '-'\n"
    "\n"
    "exit status (the same for every command):\n"
    "  0  the answer was printed (compare prints its answer; it is not the exit status), or pack\n"
    "     wrote BINARY_PACKAGE\n"
    "  1  the library raised an error, or pack refused (TEXT_PACKAGE does not load, is binary already,\n"
    "     or holds a string longer than 32766 UTF-16 code units) or could not write; the reason is on\n"
    "     standard error and BINARY_PACKAGE is left as it was\n"
    "  2  bad usage, reported on standard error with this help\n";

}  // namespace resver
