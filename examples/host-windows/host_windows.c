/* An example host for Windows: loads OskResourceVersionControl.dll at run time with LoadLibraryW and
   GetProcAddress, as an application that treats the library as an optional plug-in would, and asks how a
   version compares with a package's.
   Usage: host-windows VERSION PACKAGE   (both in the ANSI code page, as the export reads them) */
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#include <stdio.h>

/* The export is __cdecl on x86 as well; on x64 there is only one calling convention. */
typedef int(__cdecl* CompareResPackageVersionFunction)(const char* version, const char* packagePath);

int main(int argc, char** argv) {
    if (argc != 3) {
        fprintf(stderr, "usage: host-windows VERSION PACKAGE\n");
        return 2;
    }

    /* Windows looks in the program's own folder first, so the DLL is shipped beside the .exe. */
    HMODULE library = LoadLibraryW(L"OskResourceVersionControl.dll");
    if (library == NULL) {
        fprintf(stderr, "host-windows: LoadLibraryW failed with error %lu\n", GetLastError());
        return 1;
    }
    /* GetProcAddress hands back a generic function pointer; the cast through void (*)(void) says on purpose
       that its real type is known. Binding by ordinal 1 would work as well. */
    CompareResPackageVersionFunction compare =
        (CompareResPackageVersionFunction)(void (*)(void))GetProcAddress(library, "CompareResPackageVersion");
    if (compare == NULL) {
        fprintf(stderr, "host-windows: GetProcAddress failed with error %lu\n", GetLastError());
        FreeLibrary(library);
        return 1;
    }

    /* 1: VERSION is newer than the package, 0: the same, -1: older. A missing or broken package counts as
       0.0.0; running out of memory arrives as a structured exception whose code is the HRESULT. */
    const int answer = compare(argv[1], argv[2]);
    printf("CompareResPackageVersion(\"%s\", \"%s\") = %d\n", argv[1], argv[2], answer);
    FreeLibrary(library);
    return 0;
}
