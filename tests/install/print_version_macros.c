/* Prints the version macros of the installed public header, which the install test compares with the
   project version and with `resver --version`. */
#include <stdio.h>

#include "OskResourceVersionControl.h"

int main(void) {
    printf("%d.%d.%d %s\n", OSK_RVC_VERSION_MAJOR, OSK_RVC_VERSION_MINOR, OSK_RVC_VERSION_PATCH,
           OSK_RVC_VERSION_STRING);
    return 0;
}
