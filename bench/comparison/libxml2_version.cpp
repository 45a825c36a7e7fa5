// libxml2_version PACKAGE: libxml2's xmlReadFile with no options (the encoding detected from the byte-order
// mark), then the root element's Version attribute.
#include <libxml/parser.h>
#include <libxml/tree.h>

#include "bench/comparison/version_program.h"

namespace {

comparison::VersionOutcome Load(const char* path) {
    xmlDocPtr document = xmlReadFile(path, nullptr, 0);
    if (document == nullptr) {
        const xmlError* error = xmlGetLastError();
        return {false, "", error != nullptr && error->message != nullptr ? error->message : "not loaded"};
    }
    comparison::VersionOutcome outcome{true, "", ""};
    const xmlNode* root = xmlDocGetRootElement(document);
    if (xmlChar* version = root == nullptr ? nullptr : xmlGetProp(root, BAD_CAST "Version")) {
        outcome.version = reinterpret_cast<const char*>(version);
        xmlFree(version);
    }
    xmlFreeDoc(document);
    xmlCleanupParser();
    return outcome;
}

}  // namespace

int main(int argc, char** argv) { return comparison::RunVersionProgram(argc, argv, "libxml2", Load); }
