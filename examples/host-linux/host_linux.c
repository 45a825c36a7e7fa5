/* An example host for Linux: loads libOskResourceVersionControl at run time with dlopen, as an application
   that treats the library as an optional plug-in would, and asks how a version compares with a package's.
   Usage: host-linux VERSION PACKAGE */
#include <dlfcn.h>
#include <locale.h>
#include <stdio.h>

typedef int (*CompareResPackageVersionFunction)(const char* version, const char* packagePath);

int main(int argc, char** argv) {
    if (argc != 3) {
        fprintf(stderr, "usage: host-linux VERSION PACKAGE\n");
        return 2;
    }
    /* The library reads both arguments in the locale's encoding; without this it would be the "C" locale's. */
    setlocale(LC_ALL, "");

    /* The SONAME names the interface this host was written for; the loader looks in LD_LIBRARY_PATH, the
       program's RUNPATH and the system's library folders. */
    void* library = dlopen("libOskResourceVersionControl.so.1", RTLD_NOW | RTLD_LOCAL);
    if (library == NULL) {
        fprintf(stderr, "host-linux: %s\n", dlerror());
        return 1;
    }
    /* POSIX lets dlsym's object pointer be read as a function pointer; ISO C has no cast for it. */
    CompareResPackageVersionFunction compare;
    *(void**)&compare = dlsym(library, "CompareResPackageVersion");
    if (compare == NULL) {
        fprintf(stderr, "host-linux: %s\n", dlerror());
        dlclose(library);
        return 1;
    }

    /* 1: VERSION is newer than the package, 0: the same, -1: older. A missing or broken package counts
       as 0.0.0, so it is never an error. */
    const int answer = compare(argv[1], argv[2]);
    printf("CompareResPackageVersion(\"%s\", \"%s\") = %d\n", argv[1], argv[2], answer);
    dlclose(library);
    return 0;
}
