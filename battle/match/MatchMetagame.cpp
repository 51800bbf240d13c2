#include "battle/match/MatchMetagame.h"

#include "core/util/U.h"

namespace Tarvik {
namespace {
std::unique_ptr<MatchMetagame>& Slot() {
    static std::unique_ptr<MatchMetagame> link = std::make_unique<MatchMetagame>();
    return link;
}
} // namespace

MatchMetagame& MatchMetagame::Get() { return *Slot(); }

void MatchMetagame::Install(std::unique_ptr<MatchMetagame> link) {
    Slot() = link ? std::move(link) : std::make_unique<MatchMetagame>();
}

void MatchMetagame::PrepareMatch() {
    U::LogError("No match preparation is installed: the match record keeps its participants");
}

} // namespace Tarvik
