// pugixml_version PACKAGE: pugixml's load_file with its defaults (the encoding detected from the byte-order
// mark, UTF-16LE converted to its internal UTF-8), then the root element's Version attribute.
#include <pugixml.hpp>

#include "bench/comparison/version_program.h"

namespace {

comparison::VersionOutcome Load(const char* path) {
    pugi::xml_document document;
    const pugi::xml_parse_result result = document.load_file(path);
    if (!result) return {false, "", result.description()};
    return {true, document.document_element().attribute("Version").value(), ""};
}

}  // namespace

int main(int argc, char** argv) { return comparison::RunVersionProgram(argc, argv, "pugixml", Load); }
