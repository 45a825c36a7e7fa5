// What a resver run left on disk, for the end-to-end tests.
#include "tests/tools/written_files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <sstream>

#include "tests/support/temp_files.h"
#include "tools/resver/inspect/element_tree_json.h"
#include "xmldoc/document.h"

// Binary mode passes the bytes through unchanged; a file that cannot be opened gives equal
// iterators, so the result is empty.
std::string FileBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A failed load counts as a test failure, but the JSON of whatever root the document then holds is
// still returned.
std::string TreeJson(const std::filesystem::path& file, int32_t mode) {
    KelXmlDoc::CDocument document;
    EXPECT_TRUE(document.Load(testing_support::WidePath(file).c_str(), mode)) << file;
    std::ostringstream json;
    resver::WriteElementTreeJson(document.GetRoot(), json);
    return json.str();
}

// directory_iterator has no fixed order, so the names are sorted to compare with a fixed list.
std::vector<std::string> FolderEntries(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}
