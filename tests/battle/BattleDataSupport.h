#pragma once
// Shared set-up of the battle tests: a throwaway data folder, a settings store filled by just
// the loads a test names, and a clean scene and physics world.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsLayers.h"
#include "tests/core/catalogues/CatalogueTestSupport.h"

namespace Tarvik::BattleTests {

using Tarvik::testing::ForgetStore;
using Tarvik::testing::Json;
using Tarvik::testing::TempDataDir;
using Tarvik::testing::UseStoreLoadedBy;

inline void ResetScene() {
    engine::World::Reset();
    engine::Physics2D::Reset();
    engine::PhysicsLayers::Reset();
}

inline int CountAtLeast(const engine::LogCapture& log, engine::LogLevel level) {
    int n = 0;
    for (const auto& line : log.Lines()) n += static_cast<int>(line.level) >= static_cast<int>(level);
    return n;
}

} // namespace Tarvik::BattleTests
