/* A tiny host that links the library and calls its export once; the install test builds it through the
   CMake package and through pkg-config. Usage: consumer VERSION PACKAGE */
#include <stdio.h>

#include "OskResourceVersionControl.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        fprintf(stderr, "usage: consumer VERSION PACKAGE\n");
        return 2;
    }
    printf("CompareResPackageVersion(\"%s\", \"%s\") = %d\n", argv[1], argv[2],
           CompareResPackageVersion(argv[1], argv[2]));
    return 0;
}
