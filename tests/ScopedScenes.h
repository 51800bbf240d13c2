#pragma once
// Scene builders one test registers for itself. The scene table outlives the test, so they are
// taken out again when it ends: a later test in the same process must not run a builder that
// points into this one's stack.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/World.h"

namespace test_support {

class ScopedScenes {
public:
    ScopedScenes() = default;
    ScopedScenes(const ScopedScenes&) = delete;
    ScopedScenes& operator=(const ScopedScenes&) = delete;
    ~ScopedScenes() {
        for (const std::string& name : m_names) engine::World::Get().UnregisterScene(name);
    }

    void Register(const std::string& name, std::function<void()> builder) {
        engine::World::Get().RegisterScene(name, std::move(builder));
        m_names.push_back(name);
    }

private:
    std::vector<std::string> m_names;
};

} // namespace test_support
