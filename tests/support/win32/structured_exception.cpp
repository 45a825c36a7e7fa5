// RunWatchingForStructuredException with a vectored handler that only looks at the watched thread: other
// threads' exceptions (the C++ runtime's own throws among them) pass on untouched.
#include "tests/support/win32/structured_exception.h"

#include <atomic>
#include <stdexcept>

#include "platform/win32/win32_support.h"

namespace testing_support {

namespace {

std::atomic<DWORD> g_watchedThread{0};
RaisedException g_seen;

LONG CALLBACK RecordAndEndThread(EXCEPTION_POINTERS* exception) {
    if (GetCurrentThreadId() != g_watchedThread.load()) return EXCEPTION_CONTINUE_SEARCH;
    const EXCEPTION_RECORD& record = *exception->ExceptionRecord;
    g_seen.raised = true;
    g_seen.code = record.ExceptionCode;
    g_seen.noncontinuable = (record.ExceptionFlags & EXCEPTION_NONCONTINUABLE) != 0;
    ExitThread(1);
}

DWORD WINAPI RunWork(LPVOID argument) {
    (*static_cast<const std::function<void()>*>(argument))();
    return 0;
}

}  // namespace

RaisedException RunWatchingForStructuredException(const std::function<void()>& work) {
    g_seen = RaisedException();
    void* handler = AddVectoredExceptionHandler(1, RecordAndEndThread);
    if (handler == nullptr) throw std::runtime_error("cannot add a vectored exception handler");
    // Started suspended, so the handler knows the thread before the work can raise anything.
    DWORD id = 0;
    const HANDLE thread =
        CreateThread(nullptr, 0, RunWork, const_cast<std::function<void()>*>(&work), CREATE_SUSPENDED, &id);
    if (thread == nullptr) {
        RemoveVectoredExceptionHandler(handler);
        throw std::runtime_error("cannot start a thread");
    }
    g_watchedThread.store(id);
    ResumeThread(thread);
    WaitForSingleObject(thread, INFINITE);
    CloseHandle(thread);
    g_watchedThread.store(0);
    RemoveVectoredExceptionHandler(handler);
    return g_seen;
}

}  // namespace testing_support
