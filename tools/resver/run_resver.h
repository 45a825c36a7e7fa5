// resver as a function of its arguments and three streams, so that it runs inside a test program as well
// as from main.
#pragma once

#include <istream>
#include <ostream>

// Returns the exit status: 0 answered (or written, or the check or relation held), 1 the library raised an
// error, a write was refused or failed, a check found a problem, a relation did not hold, or --strict met a
// package read as 0.0.0 by default; 2 bad usage. `in` is what "-" reads.
int RunResver(int argc, char** argv, std::istream& in, std::ostream& out, std::ostream& err);
