// Many host threads calling the export at once over the same package files: calls share nothing, so every
// answer must be the one a lone thread gets. Run under ThreadSanitizer this also shows there is no race.
#include <gtest/gtest.h>

#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "OskResourceVersionControl.h"
#include "tests/support/binary_package.h"
#include "tests/support/temp_files.h"

namespace {

using testing_support::NarrowPath;
using testing_support::PackageElement;
using testing_support::TempDir;

constexpr int kThreads = 16;
constexpr int kCallsPerThread = 1000;

// One call of the export and the answer it must give.
struct Call {
    std::string package;  // a file name in the shared folder
    const char* version;  // null for a null argument
    int expected;
};

std::string Utf16LeWithMark(const std::u16string& text) { return "\xFF\xFE" + testing_support::Utf16LeBytes(text); }

// Every kind of package the probe tells apart, written once and then only read.
void WritePackages(const TempDir& dir) {
    dir.Write("utf16le.xml", Utf16LeWithMark(u"<Package Version=\"2.1.13\"><Item Name=\"\u00E9\"/></Package>"));
    dir.Write("utf8.xml", std::string("\xEF\xBB\xBF<Package Version=\"1.10\"><Item Name=\"\xC3\xA9\"/></Package>"));
    dir.Write("ascii.xml", std::string("<?xml version=\"3.0\"?><Package Version=\"9\"><Item/></Package>"));
    PackageElement nested{u"Pkg", u"", {{u"Name", u"ui"}, {u"Version", u"2.2"}}, {}};
    for (int index = 0; index < 40; ++index) {
        nested.children.push_back({u"Item", u"text", {{u"Id", std::u16string(u"item-") + char16_t(u'a' + index % 26)}}, {}});
    }
    dir.Write("binary.xmd", testing_support::EncodeBinaryPackage(nested));
    dir.Write("example.xmd", testing_support::ExamplePackage());
    dir.Write("malformed.xml", std::string("<Package Version=\"5.0\"><Item></Package"));
}

const Call kCalls[] = {
    {"utf16le.xml", "2.1.13", 0},  {"utf16le.xml", "2.1.9", -1},  {"utf16le.xml", "2.2", 1},
    {"utf8.xml", "1.10", 0},       {"utf8.xml", "1.9", -1},       {"utf8.xml", "1.10.0", 1},
    {"ascii.xml", "3.0", 0},       {"ascii.xml", "3", -1},        {"ascii.xml", "9", 1},
    {"binary.xmd", "2.2", 0},      {"binary.xmd", "2.10", 1},     {"binary.xmd", nullptr, -1},
    {"example.xmd", "1.0", 0},     {"example.xmd", "0.9", -1},    {"example.xmd", "1.01", 1},
    {"missing.xml", "0.0.0", 0},   {"missing.xml", "0", -1},      {"missing.xml", "0.0.1", 1},
    {"malformed.xml", "0.0.0", 0}, {"malformed.xml", "5.0", 1},   {"malformed.xml", "", -1},
};
constexpr std::size_t kCallCount = sizeof kCalls / sizeof kCalls[0];

int CallExport(const std::vector<std::string>& paths, std::size_t index) {
    return CompareResPackageVersion(kCalls[index].version, paths[index].c_str());
}

std::string Describe(const Call& call) {
    return std::string(call.version ? call.version : "(null)") + " against " + call.package;
}

// Holds every thread back until all have started, so their calls really overlap.
class StartGate {
public:
    void Wait() {
        std::unique_lock<std::mutex> hold(mutex_);
        opened_.wait(hold, [this] { return open_; });
    }
    void Open() {
        {
            std::lock_guard<std::mutex> hold(mutex_);
            open_ = true;
        }
        opened_.notify_all();
    }

private:
    std::mutex mutex_;
    std::condition_variable opened_;
    bool open_ = false;
};

TEST(ConcurrentExport, EveryThreadGetsTheSingleThreadedAnswer) {
    TempDir dir;
    WritePackages(dir);
    std::vector<std::string> paths;
    for (const Call& call : kCalls) paths.push_back(NarrowPath(dir.Path() / call.package));

    std::vector<int> alone(kCallCount);
    for (std::size_t index = 0; index < kCallCount; ++index) {
        alone[index] = CallExport(paths, index);
        EXPECT_EQ(alone[index], kCalls[index].expected) << Describe(kCalls[index]);
    }

    // Each thread records its wrong answers; the test thread reports them after the join.
    std::vector<std::vector<std::string>> wrong(kThreads);
    StartGate gate;
    std::vector<std::thread> threads;
    for (int thread = 0; thread < kThreads; ++thread) {
        threads.emplace_back([&, thread] {
            gate.Wait();
            for (int call = 0; call < kCallsPerThread; ++call) {
                // Threads walk the table from different places, so different packages are read at once.
                const std::size_t index = (static_cast<std::size_t>(thread) * 5 + call) % kCallCount;
                const int answer = CallExport(paths, index);
                if (answer != alone[index]) {
                    std::ostringstream line;
                    line << Describe(kCalls[index]) << ": " << answer << " instead of " << alone[index];
                    wrong[thread].push_back(line.str());
                }
            }
        });
    }
    gate.Open();
    for (std::thread& thread : threads) thread.join();

    for (int thread = 0; thread < kThreads; ++thread) {
        EXPECT_TRUE(wrong[thread].empty()) << "thread " << thread << ": " << wrong[thread].size()
                                           << " wrong answers, the first " << wrong[thread].front();
    }
}

}  // namespace
