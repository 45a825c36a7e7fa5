// The DLL's load and unload entry point: the library keeps no state, so there is nothing to set up.
#include "platform/win32/win32_support.h"

extern "C" BOOL WINAPI DllMain(HINSTANCE, DWORD, LPVOID) { return TRUE; }
