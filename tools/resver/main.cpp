// resver: shows what the OskResourceVersionControl library sees in a resource package, and writes packages.
#include <clocale>
#include <iostream>

#include "tools/resver/run_resver.h"

int main(int argc, char** argv) {
    // The library reads narrow arguments in the locale's code page, as the export does in its host.
    std::setlocale(LC_ALL, "");
    return RunResver(argc, argv, std::cin, std::cout, std::cerr);
}
