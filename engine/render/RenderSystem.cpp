#include "engine/render/RenderSystem.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Display.h"
#include "engine/render/Graphics.h"
#include "engine/render/Renderer.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/UiPainter.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UiRenderer.h"
#include "engine/render/internal/RenderBackend.h"

namespace engine {

std::vector<Renderer*> RenderSystem::DrawOrder() {
    struct Entry {
        Renderer* renderer;
        int layer;
    };
    std::vector<Entry> entries;
    for (Renderer* r : World::Get().FindObjectsOfType<Renderer>())
        if (r->enabled()) entries.push_back({r, SortingLayers::IndexOf(r->sortingLayerName())});
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        if (a.layer != b.layer) return a.layer < b.layer;
        if (a.renderer->sortingOrder() != b.renderer->sortingOrder()) return a.renderer->sortingOrder() < b.renderer->sortingOrder();
        const float da = a.renderer->transform().depth(), db = b.renderer->transform().depth();
        if (da != db) return da > db;
        return a.renderer->creationIndex() < b.renderer->creationIndex();
    });
    std::vector<Renderer*> out;
    out.reserve(entries.size());
    for (const Entry& e : entries) out.push_back(e.renderer);
    return out;
}

void RenderSystem::SyncUiScreen() {
    if (ui::Screen::width() != Display::width() || ui::Screen::height() != Display::height())
        ui::Screen::SetSize(Display::width(), Display::height());
    if (ui::Screen::density() != Display::pixelsPerPoint()) ui::Screen::SetDensity(Display::pixelsPerPoint());
}

void RenderSystem::RenderFrame() {
    if (!Display::IsOpen()) return;
    SyncUiScreen();
    const Camera* camera = Camera::main();
    CameraView view;
    view.pixelSize = Display::size();
    Color background{0, 0, 0, 1};
    if (camera) {
        view = camera->View();
        background = camera->backgroundColor();
    }
    background.a = 1; // the screen itself is opaque
    Graphics::Clear(background);
    for (Renderer* r : DrawOrder()) r->Draw(view);
    UiPainter& painter = UiPainter::Shared();
    painter.BeginFrame();
    ui::UiRenderer::Draw(painter);
    painter.EndFrame();
    render_internal::DebugGuiRender();
}

} // namespace engine
