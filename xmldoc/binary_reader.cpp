// Reads a binary package: the marker string is passed over unchecked, then the root element record follows.
#include "xmldoc/binary_reader.h"

#include "stream/file_data_stream_reader.h"

namespace KelXmlDoc {

bool ReadBinaryDocument(CDocument& document, platform::FileHandle file) {
    document.Reset();
    CFileDataStreamReader reader(file);
    reader.ReadString();
    document.GetRoot().ReadFromStream(reader);
    return true;
}

}  // namespace KelXmlDoc
