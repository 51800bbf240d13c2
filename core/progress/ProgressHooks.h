#pragma once
// Where the progress owner reaches subsystems that come after it: the analytics facade
// installs OnWorldCompleted and the piggy bank OnPiggyBankMatchEnded. Unset hooks are skipped.
#include <functional>

#include "core/catalogues/WorldID.h"

namespace Tarvik {

struct ProgressHooks {
    // A match's trophies completed this world (analytics sends the next world's unlock).
    std::function<void(WorldID completedWorld)> OnWorldCompleted;
    // The human finished a match first; false: not the debug fill.
    std::function<void(bool debugFillPiggy)> OnPiggyBankMatchEnded;

    // The one set of hooks, main thread only.
    static ProgressHooks& Installed() {
        static ProgressHooks hooks;
        return hooks;
    }
};

} // namespace Tarvik
