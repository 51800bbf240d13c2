// Temporary: MatchInfo's instance, until the match record's own source is merged.
#include "battle/match/MatchInfo.h"

namespace Tarvik {

MatchInfo& MatchInfo::instance() {
    static MatchInfo info;
    return info;
}

} // namespace Tarvik
