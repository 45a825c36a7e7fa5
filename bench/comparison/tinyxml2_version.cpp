// tinyxml2_version PACKAGE: tinyxml2's LoadFile with its defaults, then the root element's Version attribute.
// tinyxml2 reads UTF-8 only, so a UTF-16LE package fails here.
#include <tinyxml2.h>

#include "bench/comparison/version_program.h"

namespace {

comparison::VersionOutcome Load(const char* path) {
    tinyxml2::XMLDocument document;
    if (document.LoadFile(path) != tinyxml2::XML_SUCCESS) return {false, "", document.ErrorStr()};
    const tinyxml2::XMLElement* root = document.RootElement();
    const char* version = root == nullptr ? nullptr : root->Attribute("Version");
    return {true, version == nullptr ? "" : version, ""};
}

}  // namespace

int main(int argc, char** argv) { return comparison::RunVersionProgram(argc, argv, "tinyxml2", Load); }
