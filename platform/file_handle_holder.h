// Holds one open file and closes it exactly once, also when an exception passes; it can let go without closing.
#pragma once

#include "platform/file.h"

class FileHandleHolder {
public:
    FileHandleHolder() = default;
    explicit FileHandleHolder(platform::FileHandle handle) : handle_(handle) {}
    virtual ~FileHandleHolder() { Close(); }
    FileHandleHolder(const FileHandleHolder&) = delete;
    FileHandleHolder& operator=(const FileHandleHolder&) = delete;

    platform::FileHandle Get() const { return handle_; }

    // Takes a handle; one already held is closed first.
    void Attach(platform::FileHandle handle) {
        Close();
        handle_ = handle;
    }

    // Lets go of the handle without closing it.
    platform::FileHandle Detach() {
        platform::FileHandle handle = handle_;
        handle_ = nullptr;
        return handle;
    }

    void Close() {
        if (handle_ != nullptr) {
            platform::CloseFile(handle_);
            handle_ = nullptr;
        }
    }

private:
    platform::FileHandle handle_ = nullptr;
};
