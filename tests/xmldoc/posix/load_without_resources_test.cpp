// Load tells a file that cannot be opened from a process that cannot open anything: with no descriptor left
// it raises HResultError with EMFILE's HRESULT, as running out of memory raises, and leaves the tree and the
// error text alone; a FIFO or device fails as a file that does not open, with its message.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <exception>
#include <string>

#include <sys/stat.h>

#include "platform/hresult_error.h"
#include "platform/syserror.h"
#include "tests/support/posix/exhausted_descriptors.h"
#include "tests/support/temp_files.h"
#include "tests/xmldoc/tree_dump.h"
#include "xmldoc/document.h"

namespace {

using KelXmlDoc::CDocument;
using testing_support::DumpTree;
using testing_support::TempDir;
using testing_support::WidePath;

void Prepare(CDocument& document) {
    document.GetRoot().name = u"Before";
    document.GetRoot().AddChild().name = u"kept";
    document.lastError = u"earlier";
}

TEST(LoadWithoutResources, NoDescriptorLeftRaisesForEveryMode) {
    if (testing_support::TypeChecksNeedDescriptors()) {
        GTEST_SKIP() << "UndefinedBehaviorSanitizer's type checks need a descriptor; the other legs run this";
    }
    TempDir dir;
    const std::u16string path = WidePath(dir.Write("package.xml", std::string("<a Version=\"1\"/>")));
    for (int32_t mode : {0, 1, 2}) {
        CDocument document;
        Prepare(document);
        bool exhausted = false;
        const std::exception_ptr raised =
            testing_support::RaisedWithoutDescriptors([&] { document.Load(path.c_str(), mode); }, &exhausted);
        ASSERT_TRUE(exhausted);
        EXPECT_EQ(testing_support::HResultOf(raised), hresult::FromWin32(EMFILE)) << mode;
        EXPECT_EQ(document.GetErrorText(), u"earlier");
        EXPECT_EQ(DumpTree(document.GetRoot()), "Before{kept}");
    }
}

TEST(LoadWithoutResources, AFifoFailsWithItsMessage) {
    TempDir dir;
    const auto fifo = dir.Path() / "pipe";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    CDocument document;
    EXPECT_FALSE(document.Load(WidePath(fifo).c_str(), 0));
    EXPECT_EQ(document.GetErrorText(), platform::SystemMessageText(ENOTSUP));
}

}  // namespace
