// resver as a function of its arguments and two streams, so that it runs inside a test program as well
// as from main.
#pragma once

#include <ostream>

// Returns the exit status: 0 answered (or, for pack, written), 1 the library raised an error or pack was
// refused or could not write, 2 bad usage.
int RunResver(int argc, char** argv, std::ostream& out, std::ostream& err);
