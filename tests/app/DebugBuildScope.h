#pragma once
// The debug menu's tests run as a debug build whatever the build type, and give the flag back.
#include "engine/core/Application.h"

namespace Tarvik::Tests {

class AsDebugBuild {
public:
    AsDebugBuild() : m_was(engine::Application::isDebugBuild()) { engine::Application::SetDebugBuild(true); }
    ~AsDebugBuild() { engine::Application::SetDebugBuild(m_was); }
    AsDebugBuild(const AsDebugBuild&) = delete;
    AsDebugBuild& operator=(const AsDebugBuild&) = delete;

private:
    bool m_was;
};

} // namespace Tarvik::Tests
