/* OskResourceVersionControl: compares a dotted version with the version recorded in a resource package.
   Usable from C and C++, on Windows (OskResourceVersionControl.dll) and Linux (libOskResourceVersionControl.so). */
#ifndef OSK_RESOURCE_VERSION_CONTROL_H
#define OSK_RESOURCE_VERSION_CONTROL_H

/* OSK_RVC_VERSION_MAJOR, _MINOR, _PATCH and OSK_RVC_VERSION_STRING: the version this header belongs to. */
#include "OskResourceVersionControlVersion.h"

#ifdef _WIN32
#define OSK_RVC_CALL __cdecl
#ifdef OSK_RVC_BUILDING
#define OSK_RVC_API __declspec(dllexport)
#else
#define OSK_RVC_API __declspec(dllimport)
#endif
#else
#define OSK_RVC_CALL
#define OSK_RVC_API __attribute__((visibility("default")))
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* Orders `version` (for example "2.1.13") against the "Version" of the package file at `packagePath`:
   1 when `version` is later, -1 when earlier, 0 when equal. Both are NUL-terminated strings in the calling
   thread's ANSI code page; either may be null. A package that is missing, unreadable or without a version
   counts as "0.0.0".
   The fields are the runs between full stops ("1..2" has the same two fields as "1.2"). Fields equal as
   text are skipped; the first pair that differs as text decides by value (its leading number: "2-beta"
   counts 2, "x" counts 0): 1 when the value in `version` is greater or the same, -1 when smaller. So "1.10"
   is later than "1.9", and "1.01" against "1.1" answers 1 both ways. When every shared field is equal as
   text, the side with more fields is later: "1.2" is earlier than "1.2.0".
   The call reports failures (out of memory, a failed code-page conversion) only by not returning: on
   Windows it raises a structured exception whose code is the HRESULT; on Linux the C++ exception passes
   out unchanged. */
OSK_RVC_API int OSK_RVC_CALL CompareResPackageVersion(const char* version, const char* packagePath);

#ifdef __cplusplus
}
#endif

#endif /* OSK_RESOURCE_VERSION_CONTROL_H */
