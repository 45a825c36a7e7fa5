// Holds a file open through a handle of its own, with the access and sharing another program might use,
// so tests can show what the library makes of a package that is busy elsewhere.
#pragma once

#include <filesystem>

namespace testing_support {

enum class HeldAccess { Read, ReadWrite };

// The share modes of the holding handle, combined with |.
enum HeldSharing : unsigned { kShareNothing = 0, kShareReading = 1, kShareWriting = 2 };

class HeldFile {
public:
    HeldFile(const std::filesystem::path& path, HeldAccess access, unsigned sharing);
    ~HeldFile();
    HeldFile(const HeldFile&) = delete;
    HeldFile& operator=(const HeldFile&) = delete;

    bool IsOpen() const { return handle_ != nullptr; }

private:
    void* handle_;
};

}  // namespace testing_support
