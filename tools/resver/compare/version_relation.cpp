// compare-versions: whether two versions bear a relation, by the library's own comparison.
#include "tools/resver/compare/version_relation.h"

#include "entry/version_compare.h"

namespace resver {

bool VersionRelationHolds(const std::u16string& first, VersionRelation relation, const std::u16string& second) {
    const int32_t order = CompareVersionTexts(first, second);
    switch (relation) {
        case VersionRelation::Lt: return order < 0;
        case VersionRelation::Le: return order <= 0;
        case VersionRelation::Eq: return order == 0;
        case VersionRelation::Ne: return order != 0;
        case VersionRelation::Ge: return order >= 0;
        case VersionRelation::Gt: return order > 0;
    }
    return false;
}

}  // namespace resver
