// resver as a function of its arguments and three streams.
#include "tools/resver/run_resver.h"

#include <exception>
#include <string>

#include "tools/resver/command_line.h"
#include "tools/resver/commands.h"
#include "tools/resver/common/failure_report.h"
#include "tools/resver/usage.h"

namespace {

// Commands return their own status, 0 or 1; 2 is kept for a command line that is not understood.
constexpr int kExitFailed = 1;
constexpr int kExitBadUsage = 2;

// Builds the phrase that failure messages follow: one package is named, several get a general
// phrase, and a "-" target is shown as standard output rather than quoted.
std::string WhileDoing(const resver::CommandLine& line) {
    using resver::ShownArgument;
    const char* first = line.packages.empty() ? nullptr : line.packages.front();
    const bool one = line.packages.size() == 1;
    switch (line.command) {
        case resver::Command::Compare:
            return "comparing " + ShownArgument(line.version) + " with the version of " + ShownArgument(first);
        case resver::Command::CompareVersions:
            return "comparing " + ShownArgument(line.version) + " with " + ShownArgument(line.otherVersion);
        case resver::Command::Version:
            return one ? "reading the version of " + ShownArgument(first) : "reading versions";
        case resver::Command::Check:
            return one ? "checking " + ShownArgument(first) : "checking packages";
        case resver::Command::Inspect:
            return one ? "inspecting " + ShownArgument(first) : "inspecting packages";
        case resver::Command::Pack:
            return "packing " + ShownArgument(first) + " into " +
                   (std::string(line.target) == "-" ? "standard output" : ShownArgument(line.target));
        case resver::Command::Unpack:
            return "unpacking " + ShownArgument(first) + " into " +
                   (std::string(line.target) == "-" ? "standard output" : ShownArgument(line.target));
        case resver::Command::SetVersion:
            return "setting the version of " + ShownArgument(first) + " to " + ShownArgument(line.version);
        case resver::Command::LibraryVersion:
            return "printing the version";
        case resver::Command::Help:
            // Help leaves the switch so that it shares the final return with any command value not
            // listed.
            break;
    }
    return "printing the help";
}

// Hands the parsed line to its command; Help, and any value not listed, print the usage and return
// 0.
int Run(const resver::CommandLine& line, resver::ResverIo& io) {
    switch (line.command) {
        case resver::Command::Compare: return resver::RunCompare(line, io);
        case resver::Command::CompareVersions: return resver::RunCompareVersions(line, io);
        case resver::Command::Version: return resver::RunVersion(line, io);
        case resver::Command::Check: return resver::RunCheck(line, io);
        case resver::Command::Inspect: return resver::RunInspect(line, io);
        case resver::Command::Pack: return resver::RunPack(line, io);
        case resver::Command::Unpack: return resver::RunUnpack(line, io);
        case resver::Command::SetVersion: return resver::RunSetVersion(line, io);
        case resver::Command::LibraryVersion: return resver::RunLibraryVersion(io);
        case resver::Command::Help: break;
    }
    io.out << resver::kUsage;
    return 0;
}

}  // namespace

// Parses the arguments, runs the command, then checks the output stream; an exception from parsing
// or running is reported with what was being done, and its status is returned in place of the
// command's.
int RunResver(int argc, char** argv, std::istream& in, std::ostream& out, std::ostream& err) {
    resver::CommandLine line;
    std::string problem;
    bool understood = false;
    try {
        understood = resver::ParseCommandLine(argc, argv, &line, &problem);
    } catch (...) {
        // Taking the arguments apart allocates too; running out of memory there is reported like anywhere.
        return resver::ReportFailure(std::current_exception(), "reading the command line", err);
    }
    // A line that does not parse gets the parser's problem and a pointer to --help on `err`, and
    // status 2; nothing is run.
    if (!understood) {
        err << "resver: " << problem << "\ntry 'resver --help'\n";
        return kExitBadUsage;
    }
    int status = 0;
    try {
        // The copy of standard input, if "-" made one, goes with `io` before the status is returned.
        resver::ResverIo io(in, out, err);
        status = Run(line, io);
        // Flushing inside the try makes buffered output reach the stream now, so a failed write
        // shows in its state below.
        out.flush();
    } catch (...) {
        return resver::ReportFailure(std::current_exception(), WhileDoing(line), err);
    }
    // A failed write makes the run fail with status 1 even when the command itself returned 0.
    if (!out) {
        err << "resver: " << WhileDoing(line) << ": the output could not be written\n";
        return kExitFailed;
    }
    return status;
}
