// resver as a function of its arguments and two streams, so that it runs inside a test program as well
// as from main.
#pragma once

#include <ostream>

// Returns the exit status: 0 answered, 1 the library raised an error, 2 bad usage.
int RunResver(int argc, char** argv, std::ostream& out, std::ostream& err);
