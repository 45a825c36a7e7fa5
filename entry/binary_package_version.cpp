// The root record of a binary package: the marker string, the root's name and text (passed over, not
// copied), then its attributes up to the first one named Version, through the reader a load uses, so that
// every short or cut-off record reads as it does there.
#include "entry/binary_package_version.h"

#include "entry/package_version.h"
#include "stream/file_data_stream_reader.h"
#include "xmldoc/element.h"
#include "xmldoc/stored_string.h"

namespace {

constexpr char16_t kVersionName[] = u"Version";

std::u16string ReadText(CFileDataStreamReader& reader) {
    const void* bytes = reader.ReadString();
    return KelXmlDoc::StoredStringText(bytes, reader.GetStringLength());
}

}  // namespace

std::u16string ReadBinaryPackageVersion(platform::FileHandle file) {
    CFileDataStreamReader reader(file);
    reader.SkipString();  // the marker
    reader.SkipString();  // the root's name
    reader.SkipString();  // the root's text
    const int32_t attributeCount = reader.ReadInt32();
    // A load adds no further attribute once a read has come up short.
    for (int32_t index = 0; index < attributeCount && !reader.HasEnded(); ++index) {
        const std::u16string name = ReadText(reader);
        if (KelXmlDoc::EqualNoCase(name.c_str(), kVersionName)) return ReadText(reader);
        reader.SkipString();
    }
    return kDefaultPackageVersion;
}
