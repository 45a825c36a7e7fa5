// expat_version PACKAGE: expat's streaming parse, the way a program that wants no tree reads a package: the
// file goes to XML_Parse in 128 KiB chunks, and a start-element handler takes the Version attribute of the
// first element (the root), then unhooks itself. Nothing else is kept, but the whole file is parsed, since a
// package that is not well-formed further on does not load. Expat detects UTF-8 and UTF-16 from the
// byte-order mark and hands names and values over in UTF-8.
#include <expat.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <memory>
#include <string>

#include "bench/comparison/version_program.h"

namespace {

constexpr std::size_t kChunkBytes = 128 * 1024;

struct ParserFree {
    void operator()(XML_ParserStruct* parser) const { XML_ParserFree(parser); }
};

// What the handler needs: the parser to unhook itself from, and where the version goes.
struct RootVersion {
    XML_Parser parser;
    std::string version;
};

void XMLCALL OnFirstStartElement(void* userData, const XML_Char* /*name*/, const XML_Char** attributes) {
    auto* const root = static_cast<RootVersion*>(userData);
    for (const XML_Char** attribute = attributes; *attribute != nullptr; attribute += 2) {
        if (std::strcmp(attribute[0], "Version") == 0) {
            root->version = attribute[1];
            break;
        }
    }
    XML_SetStartElementHandler(root->parser, nullptr);
}

std::string ParseError(XML_Parser parser) {
    return std::string(XML_ErrorString(XML_GetErrorCode(parser))) + " at line " +
           std::to_string(XML_GetCurrentLineNumber(parser));
}

comparison::VersionOutcome Load(const char* path) {
    const int file = open(path, O_RDONLY | O_CLOEXEC);
    if (file < 0) return {false, "", std::strerror(errno)};
    const std::unique_ptr<XML_ParserStruct, ParserFree> parser(XML_ParserCreate(nullptr));
    if (!parser) {
        close(file);
        return {false, "", "no memory for the parser"};
    }
    RootVersion root{parser.get(), ""};
    XML_SetUserData(parser.get(), &root);
    XML_SetStartElementHandler(parser.get(), OnFirstStartElement);

    const std::unique_ptr<char[]> chunk(new char[kChunkBytes]);
    comparison::VersionOutcome outcome{true, "", ""};
    for (;;) {
        const ssize_t got = read(file, chunk.get(), kChunkBytes);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            outcome = {false, "", std::strerror(errno)};
            break;
        }
        if (XML_Parse(parser.get(), chunk.get(), static_cast<int>(got), got == 0) == XML_STATUS_ERROR) {
            outcome = {false, "", ParseError(parser.get())};
            break;
        }
        if (got == 0) {
            outcome.version = root.version;
            break;
        }
    }
    close(file);
    return outcome;
}

}  // namespace

int main(int argc, char** argv) { return comparison::RunVersionProgram(argc, argv, "expat", Load); }
