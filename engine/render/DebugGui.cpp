#include "engine/render/DebugGui.h"

#include <imgui.h>
#include <backends/imgui_impl_sdl.h>
#include <backends/imgui_impl_sdlrenderer.h>

#include <algorithm>
#include <vector>

#include "engine/core/Time.h"
#include "engine/render/Display.h"
#include "engine/render/internal/RenderBackend.h"

namespace engine {
namespace {
struct State {
    std::vector<std::pair<long, std::function<void()>>> callbacks;
    long nextId = 1;
    bool shownWhenHeadless = false;
    bool attached = false;
    bool platform = false; // the SDL window back end is up (not headless)
};
State& S() {
    static State s;
    return s;
}
} // namespace

Subscription DebugGui::Add(std::function<void()> draw) {
    const long id = S().nextId++;
    S().callbacks.emplace_back(id, std::move(draw));
    return Subscription([id] { std::erase_if(S().callbacks, [id](const auto& c) { return c.first == id; }); });
}

void DebugGui::SetShownWhenHeadless(bool shown) { S().shownWhenHeadless = shown; }
bool DebugGui::shownWhenHeadless() { return S().shownWhenHeadless; }

// With nothing drawn ImGui runs no frame, so its last answer would stay: nothing is wanted then.
bool DebugGui::WantsPointer() { return S().attached && !S().callbacks.empty() && ImGui::GetIO().WantCaptureMouse; }

namespace render_internal {

void DebugGuiAttach() {
    State& s = S();
    if (s.attached || !Renderer()) return;
    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    ImGui::GetIO().IniFilename = nullptr; // no imgui.ini next to the game
    ImGui::StyleColorsDark();
    s.platform = Window() && ImGui_ImplSDL2_InitForSDLRenderer(Window());
    ImGui_ImplSDLRenderer_Init(Renderer());
    s.attached = true;
}

void DebugGuiDetach() {
    State& s = S();
    if (!s.attached) return;
    ImGui_ImplSDLRenderer_Shutdown();
    if (s.platform) ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext();
    s.attached = false;
    s.platform = false;
}

void DebugGuiProcessEvent(const SDL_Event& event) {
    if (S().platform) ImGui_ImplSDL2_ProcessEvent(&event);
}

void DebugGuiRender() {
    State& s = S();
    if (!s.attached || s.callbacks.empty()) return;
    if (Display::IsHeadless() && !s.shownWhenHeadless) return;
    ImGui_ImplSDLRenderer_NewFrame();
    if (s.platform) {
        ImGui_ImplSDL2_NewFrame();
    } else {
        ImGuiIO& io = ImGui::GetIO();
        io.DisplaySize = ImVec2(static_cast<float>(Display::width()), static_cast<float>(Display::height()));
        io.DeltaTime = std::max(1e-4f, Time::unscaledDeltaTime());
    }
    ImGui::NewFrame();
    // A callback may drop its own subscription while it runs.
    std::vector<long> ids;
    for (const auto& c : s.callbacks) ids.push_back(c.first);
    for (long id : ids) {
        auto it = std::find_if(s.callbacks.begin(), s.callbacks.end(), [id](const auto& c) { return c.first == id; });
        if (it != s.callbacks.end()) {
            auto draw = it->second;
            draw();
        }
    }
    ImGui::Render();
    ImGui_ImplSDLRenderer_RenderDrawData(ImGui::GetDrawData());
}

} // namespace render_internal
} // namespace engine
