// compare-versions: whether two versions bear a relation, by the library's own comparison.
#pragma once

#include <string>

#include "tools/resver/command_line.h"

namespace resver {

// CompareVersionTexts(first, second) read through the relation: lt holds when it answers -1, le when -1 or
// 0, and so on. Fields that differ as text but not in value order as "greater" both ways, so "1.01" gt "1.1"
// and "1.1" gt "1.01" both hold, and eq holds for neither.
bool VersionRelationHolds(const std::u16string& first, VersionRelation relation, const std::u16string& second);

}  // namespace resver
