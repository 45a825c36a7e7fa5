/* A host built for the MSVC ABI (clang for *-pc-windows-msvc, linked by lld-link) that binds to the DLL
   through the MSVC import library OskResourceVersionControl.lib, as a Visual C++ project would. It uses no
   C runtime, so it needs nothing of MSVC's to build or run: it takes its arguments from the command line
   itself and writes through KERNEL32 alone. Usage: msvc_host VERSION PACKAGE */
#include "OskResourceVersionControl.h"

/* The few KERNEL32 calls it makes, declared as <windows.h> declares them. */
typedef void* HANDLE;
#define OSK_KERNEL32 __declspec(dllimport) __stdcall
OSK_KERNEL32 char* GetCommandLineA(void);
OSK_KERNEL32 HANDLE GetStdHandle(unsigned long stdHandle);
OSK_KERNEL32 int WriteFile(HANDLE file, const void* buffer, unsigned long size, unsigned long* written,
                           void* overlapped);
OSK_KERNEL32 __declspec(noreturn) void ExitProcess(unsigned int exitCode);
#define STD_OUTPUT_HANDLE ((unsigned long)-11)
#define STD_ERROR_HANDLE ((unsigned long)-12)

enum { kMaxArguments = 4, kLineSize = 1024 };

/* Splits the command line in place at blanks outside double quotes; quotes are dropped. That is enough for
   the test's arguments, which hold no quote characters of their own. */
static int SplitCommandLine(char* line, char** arguments) {
    int count = 0;
    while (*line != '\0') {
        while (*line == ' ' || *line == '\t') {
            ++line;
        }
        if (*line == '\0') {
            break;
        }
        char* out = line;
        if (count < kMaxArguments) {
            arguments[count] = out;
        }
        ++count;
        int quoted = 0;
        while (*line != '\0' && (quoted || (*line != ' ' && *line != '\t'))) {
            if (*line == '"') {
                quoted = !quoted;
            } else {
                *out++ = *line;
            }
            ++line;
        }
        if (*line != '\0') {
            ++line;
        }
        *out = '\0';
    }
    return count;
}

typedef struct {
    char text[kLineSize];
    unsigned long length;
} Line;

static void Append(Line* line, const char* text) {
    while (*text != '\0' && line->length + 1 < kLineSize) {
        line->text[line->length++] = *text++;
    }
}

static void AppendInt(Line* line, int value) {
    char digits[12];
    int count = 0;
    unsigned magnitude = value < 0 ? 0u - (unsigned)value : (unsigned)value;
    do {
        digits[count++] = (char)('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    if (value < 0) {
        Append(line, "-");
    }
    while (count > 0) {
        char digit[2] = {digits[--count], '\0'};
        Append(line, digit);
    }
}

static void Write(unsigned long stream, const Line* line) {
    unsigned long written = 0;
    WriteFile(GetStdHandle(stream), line->text, line->length, &written, 0);
}

void HostMain(void) {
    char* arguments[kMaxArguments];
    Line line;
    line.length = 0;
    if (SplitCommandLine(GetCommandLineA(), arguments) != 3) {
        Append(&line, "usage: msvc_host VERSION PACKAGE\n");
        Write(STD_ERROR_HANDLE, &line);
        ExitProcess(2);
    }
    const int answer = CompareResPackageVersion(arguments[1], arguments[2]);
    Append(&line, "CompareResPackageVersion(\"");
    Append(&line, arguments[1]);
    Append(&line, "\", \"");
    Append(&line, arguments[2]);
    Append(&line, "\") = ");
    AppendInt(&line, answer);
    Append(&line, "\n");
    Write(STD_OUTPUT_HANDLE, &line);
    ExitProcess(0);
}
