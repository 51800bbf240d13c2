#pragma once
// One match straight from the current save, for `quogs --match`: start-up without the menus,
// the match, then a one-line summary and a quit.
#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/World.h"

namespace Tarvik {

struct MatchRunOptions {
    bool aiAll = false;
    std::string quog;         // empty: the saved selection
    std::optional<int> world; // none: the saved selection
};

class MatchRunner : public engine::Component {
public:
    static void Start(const MatchRunOptions& options);
    // The summary line of an ended match ("match result: reason=... hash=..."); `frames` are
    // the frames the match took.
    static std::string ResultLine(long frames);
    bool finished() const { return m_finished; }

protected:
    void Awake() override;

private:
    engine::Routine Run();
    static inline MatchRunOptions s_options;
    bool m_finished = false;
};

} // namespace Tarvik
