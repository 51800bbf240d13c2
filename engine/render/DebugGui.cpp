#include "engine/render/DebugGui.h"

#include <imgui.h>
#include <imgui_internal.h> // the windows drawn last frame, to tell where a press lands
#include <backends/imgui_impl_sdl.h>
#include <backends/imgui_impl_sdlrenderer.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <map>
#include <vector>

#include "engine/core/Time.h"
#include "engine/render/Display.h"
#include "engine/render/Text.h"
#include "engine/render/internal/RenderBackend.h"

namespace engine {
namespace {
struct WindowRect {
    float x0, y0, x1, y1;
};

struct State {
    std::vector<std::pair<long, std::function<void()>>> callbacks;
    long nextId = 1;
    bool shownWhenHeadless = false;
    bool attached = false;
    bool platform = false; // the SDL window back end is up (not headless)
    // The pointer as the window's events tell it, in window points.
    bool pointerKnown = false;
    float pointerX = -FLT_MAX, pointerY = -FLT_MAX;
    bool held[3] = {};
    bool pressed[3] = {}; // since the last frame, so a click within one frame still counts
    std::vector<WindowRect> windows; // the root windows of the last frame
    std::map<int, ImFont*> fonts;    // by pixel size
    std::vector<int> fontsToAdd;
};
State& S() {
    static State s;
    return s;
}

int ButtonIndex(Uint8 button) {
    switch (button) {
    case SDL_BUTTON_LEFT: return 0;
    case SDL_BUTTON_RIGHT: return 1;
    case SDL_BUTTON_MIDDLE: return 2;
    default: return -1;
    }
}

bool OverWindow(float x, float y) {
    return std::any_of(S().windows.begin(), S().windows.end(),
                       [x, y](const WindowRect& r) { return x >= r.x0 && x < r.x1 && y >= r.y0 && y < r.y1; });
}

void CollectWindows() {
    State& s = S();
    s.windows.clear();
    for (const ImGuiWindow* w : ImGui::GetCurrentContext()->Windows)
        if (w->Active && !w->Hidden && w->RootWindow == w && !(w->Flags & ImGuiWindowFlags_NoMouseInputs))
            s.windows.push_back({w->Pos.x, w->Pos.y, w->Pos.x + w->Size.x, w->Pos.y + w->Size.y});
}

// Fonts join the atlas between frames; the renderer's texture of it is made again.
void AddPendingFonts() {
    State& s = S();
    if (s.fontsToAdd.empty()) return;
    ImGuiIO& io = ImGui::GetIO();
    if (io.Fonts->Fonts.empty()) io.Fonts->AddFontDefault();
    for (int px : s.fontsToAdd)
        if (!s.fonts.count(px)) s.fonts[px] = io.Fonts->AddFontFromFileTTF(Text::kRegularFont, static_cast<float>(px));
    s.fontsToAdd.clear();
    ImGui_ImplSDLRenderer_DestroyFontsTexture(); // the next NewFrame builds it with the new fonts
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
bool DebugGui::WantsPointer() {
    const State& s = S();
    if (!s.attached || s.callbacks.empty()) return false;
    return ImGui::GetIO().WantCaptureMouse || (s.pointerKnown && OverWindow(s.pointerX, s.pointerY));
}

ImFont* DebugGui::Font(float pixelSize) {
    State& s = S();
    const int px = std::max(1, static_cast<int>(std::lround(pixelSize)));
    if (auto it = s.fonts.find(px); it != s.fonts.end()) return it->second;
    if (std::find(s.fontsToAdd.begin(), s.fontsToAdd.end(), px) == s.fontsToAdd.end()) s.fontsToAdd.push_back(px);
    return nullptr;
}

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
    // Sizes asked for before stay asked for: the new context has only its default font.
    for (const auto& [px, font] : s.fonts) s.fontsToAdd.push_back(px);
    s.fonts.clear();
}

void DebugGuiDetach() {
    State& s = S();
    if (!s.attached) return;
    ImGui_ImplSDLRenderer_Shutdown();
    if (s.platform) ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext();
    s.attached = false;
    s.platform = false;
    s.windows.clear();
    for (const auto& [px, font] : s.fonts) s.fontsToAdd.push_back(px);
    s.fonts.clear();
}

void DebugGuiProcessEvent(const SDL_Event& event) {
    State& s = S();
    if (s.platform) ImGui_ImplSDL2_ProcessEvent(&event);
    switch (event.type) {
    case SDL_MOUSEMOTION:
        s.pointerKnown = true;
        s.pointerX = static_cast<float>(event.motion.x);
        s.pointerY = static_cast<float>(event.motion.y);
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        s.pointerKnown = true;
        s.pointerX = static_cast<float>(event.button.x);
        s.pointerY = static_cast<float>(event.button.y);
        const int b = ButtonIndex(event.button.button);
        if (b < 0) break;
        // A press belongs to the debug GUI or to the game, never both: one the game gets (off
        // every debug window, as drawn last frame) ImGui never sees, even if a window opens
        // under it before the release.
        if (event.type == SDL_MOUSEBUTTONDOWN) {
            if (!DebugGuiWantsPointerAt(s.pointerX, s.pointerY)) break;
            s.held[b] = true;
            s.pressed[b] = true;
        } else {
            s.held[b] = false;
        }
        break;
    }
    case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_LEAVE) s.pointerX = s.pointerY = -FLT_MAX;
        break;
    default:
        break;
    }
}

bool DebugGuiWantsPointerAt(float x, float y) {
    const State& s = S();
    if (!s.attached || s.callbacks.empty()) return false;
    return OverWindow(x, y) || (ImGui::GetIO().WantCaptureMouse && ImGui::IsAnyMouseDown());
}

void DebugGuiRender() {
    State& s = S();
    if (!s.attached || s.callbacks.empty() || (Display::IsHeadless() && !s.shownWhenHeadless)) {
        s.windows.clear();
        return;
    }
    AddPendingFonts();
    ImGui_ImplSDLRenderer_NewFrame();
    ImGuiIO& io = ImGui::GetIO();
    if (s.platform) {
        ImGui_ImplSDL2_NewFrame();
        if (s.pointerKnown) {
            io.MousePos = ImVec2(s.pointerX, s.pointerY);
            for (int b = 0; b < 3; ++b) io.MouseDown[b] = s.held[b] || s.pressed[b];
        }
    } else {
        io.DisplaySize = ImVec2(static_cast<float>(Display::width()), static_cast<float>(Display::height()));
        io.DeltaTime = std::max(1e-4f, Time::unscaledDeltaTime());
    }
    std::fill(std::begin(s.pressed), std::end(s.pressed), false);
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
    CollectWindows();
    ImGui_ImplSDLRenderer_RenderDrawData(ImGui::GetDrawData());
}

} // namespace render_internal
} // namespace engine
