// resver as a function of its arguments and two streams.
#include "tools/resver/run_resver.h"

#include <exception>
#include <string>

#include "tools/resver/command_line.h"
#include "tools/resver/commands.h"
#include "tools/resver/failure_report.h"
#include "tools/resver/usage.h"

namespace {

constexpr int kExitAnswered = 0;
constexpr int kExitFailed = 1;
constexpr int kExitBadUsage = 2;

std::string Quoted(const char* argument) { return std::string("'") + argument + "'"; }

std::string WhileDoing(const resver::CommandLine& line) {
    switch (line.command) {
        case resver::Command::Compare:
            return "comparing " + Quoted(line.version) + " with the version of " + Quoted(line.package);
        case resver::Command::Version:
            return "reading the version of " + Quoted(line.package);
        case resver::Command::Inspect:
            return "inspecting " + Quoted(line.package);
        case resver::Command::Pack:
            return "packing " + Quoted(line.package) + " into " + Quoted(line.target);
        case resver::Command::LibraryVersion:
            return "printing the version";
        case resver::Command::Help:
            break;
    }
    return "printing the help";
}

void Run(const resver::CommandLine& line, std::ostream& out) {
    switch (line.command) {
        case resver::Command::Compare: resver::RunCompare(line, out); return;
        case resver::Command::Version: resver::RunVersion(line, out); return;
        case resver::Command::Inspect: resver::RunInspect(line, out); return;
        case resver::Command::Pack: resver::RunPack(line); return;
        case resver::Command::LibraryVersion: resver::RunLibraryVersion(out); return;
        case resver::Command::Help: out << resver::kUsage; return;
    }
}

}  // namespace

int RunResver(int argc, char** argv, std::ostream& out, std::ostream& err) {
    resver::CommandLine line;
    std::string problem;
    bool understood = false;
    try {
        understood = resver::ParseCommandLine(argc, argv, &line, &problem);
    } catch (...) {
        // Taking the arguments apart allocates too; running out of memory there is reported like anywhere.
        return resver::ReportFailure(std::current_exception(), "reading the command line", err);
    }
    if (!understood) {
        err << "resver: " << problem << "\n\n" << resver::kUsage;
        return kExitBadUsage;
    }
    try {
        Run(line, out);
        out.flush();
    } catch (...) {
        return resver::ReportFailure(std::current_exception(), WhileDoing(line), err);
    }
    if (!out) {
        err << "resver: " << WhileDoing(line) << ": the output could not be written\n";
        return kExitFailed;
    }
    return kExitAnswered;
}
