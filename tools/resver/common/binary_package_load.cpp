// A binary package loaded as the library's binary reader loads it, with the stream reader's positions.
#include "tools/resver/common/binary_package_load.h"

#include "platform/file.h"
#include "platform/file_handle_holder.h"
#include "platform/syserror.h"
#include "stream/file_data_stream_reader.h"

namespace resver {

BinaryLoad LoadBinaryPackage(KelXmlDoc::CDocument& document, const std::u16string& path) {
    BinaryLoad load;
    FileHandleHolder file(platform::OpenFileForReading(path, platform::OpenAccess::ReadShareReadWrite));
    if (file.Get() == nullptr) {
        load.openError = platform::LastErrorCode();
        return load;
    }
    load.opened = true;
    // The steps of the library's binary reader: reset, pass over the marker string, read the root record.
    document.Reset();
    CFileDataStreamReader reader(file.Get());
    reader.ReadString();
    document.GetRoot().ReadFromStream(reader);
    if (reader.HasEnded()) load.endedAt = reader.GetEndPosition();
    load.bytesRead = reader.GetPosition();
    return load;
}

bool FindRootAttributeValue(const std::u16string& path, int32_t index, uint64_t* start, uint64_t* end) {
    FileHandleHolder file(platform::OpenFileForReading(path, platform::OpenAccess::ReadShareReadWrite));
    if (file.Get() == nullptr) return false;
    CFileDataStreamReader reader(file.Get());
    // The marker, the root's name and text, its attribute count, then name and value per attribute.
    reader.ReadString();
    reader.ReadString();
    reader.ReadString();
    reader.ReadInt32();
    for (int32_t skipped = 0; skipped < index; ++skipped) {
        reader.ReadString();
        reader.ReadString();
    }
    reader.ReadString();
    *start = reader.GetPosition();
    reader.ReadString();
    *end = reader.GetPosition();
    return !reader.HasEnded();
}

}  // namespace resver
