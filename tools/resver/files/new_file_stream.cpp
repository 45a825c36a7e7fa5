// An output stream into a newly created file, with the system's reason for a failed write.
#include "tools/resver/files/new_file_stream.h"

#include <stdexcept>

#include "platform/syserror.h"
#include "tools/resver/common/package_file.h"
#include "tools/resver/common/utf8_encoding.h"

namespace resver {

namespace {

// Writes reach the file in pieces of this size.
constexpr std::size_t kBufferBytes = 64 * 1024;

}  // namespace

// The put area is the whole vector, so overflow runs only once all 65536 bytes are taken.
NewFileStream::Buffer::Buffer() : bytes_(kBufferBytes) { setp(bytes_.data(), bytes_.data() + bytes_.size()); }

bool NewFileStream::Buffer::Drain() {
    // Counted before the reset below, which empties the put area whether or not the write
    // succeeds.
    const std::size_t pending = static_cast<std::size_t>(pptr() - pbase());
    setp(bytes_.data(), bytes_.data() + bytes_.size());
    // Once failed, later bytes are dropped unwritten and `error` keeps the first failure's code.
    if (failed) return false;
    if (pending > 0 && !file.Write(bytes_.data(), pending)) {
        failed = true;
        error = platform::LastErrorCode();
        return false;
    }
    return true;
}

NewFileStream::Buffer::int_type NewFileStream::Buffer::overflow(int_type next) {
    // The byte that did not fit takes the emptied first slot; eof from a failed drain makes the
    // stream set badbit.
    if (!Drain()) return traits_type::eof();
    if (!traits_type::eq_int_type(next, traits_type::eof())) {
        *pptr() = traits_type::to_char_type(next);
        pbump(1);
    }
    return traits_type::not_eof(next);
}

// flush() lands here, and -1 makes it set badbit.
int NewFileStream::Buffer::sync() { return Drain() ? 0 : -1; }

// buffer_ is built after the std::ostream base, so it is attached only here.
NewFileStream::NewFileStream() : std::ostream(nullptr) { rdbuf(&buffer_); }

NewFileStream::~NewFileStream() = default;

bool NewFileStream::Create(const std::filesystem::path& path, const std::filesystem::path* model,
                           bool privateToUser, uint32_t* error) {
    if (buffer_.file.Create(path, model, privateToUser)) return true;
    *error = platform::LastErrorCode();
    return false;
}

void NewFileStream::Abandon() { buffer_.file.Close(); }

void NewFileStream::Finish(const std::string& shownName) {
    flush();
    uint32_t error = buffer_.error;
    // A stream that failed without a system code keeps error at 0, reported as reason unknown.
    bool failed = buffer_.failed || !good();
    if (!failed && !buffer_.file.Sync()) {
        failed = true;
        error = platform::LastErrorCode();
    }
    // Close runs even after a failure, releasing the handle, yet only the first failure's code is
    // reported.
    if (!buffer_.file.Close() && !failed) {
        failed = true;
        error = platform::LastErrorCode();
    }
    if (failed) {
        throw std::runtime_error("cannot write the temporary file '" + shownName + "': " +
                                 EncodeUtf8(error != 0 ? SystemErrorText(error) : u"reason unknown"));
    }
}

}  // namespace resver
