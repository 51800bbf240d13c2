#pragma once
// One match straight from the current save, for `quogs --match`: start-up without the menus,
// the match, then a one-line summary and a quit (on a shown match, once the winner sequence
// has left the gameplay scene).
#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/World.h"

namespace Tarvik {

struct MatchRunOptions {
    bool aiAll = false;
    std::string quog;         // empty: the saved selection
    std::optional<int> world; // none: the saved selection
    // A match that is shown plays its winner sequence out before the quit; headless runs quit
    // as soon as the result is known. The result line is the same either way.
    bool showEnd = false;
    std::optional<int> level; // none: the saved level
};

class MatchRunner : public engine::Component {
public:
    static void Start(const MatchRunOptions& options);
    // The summary line of an ended match ("match result: reason=... hash=..."); `frames` are
    // the frames the match took.
    static std::string ResultLine(long frames);
    // Longest wait for the winner sequence of a shown match, in unscaled seconds.
    static constexpr float kEndSequenceLimit = 15;
    bool finished() const { return m_finished; }

protected:
    void Awake() override;

private:
    engine::Routine Run();
    static inline MatchRunOptions s_options;
    bool m_finished = false;
};

} // namespace Tarvik
