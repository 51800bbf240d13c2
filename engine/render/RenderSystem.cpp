/*
 * Collects the renderers that may be drawn, sorts them into a fresh list and draws from that list
 * through one view. RenderFrame picks the view, layer mask and background from the main camera, or
 * falls back to defaults, and brings the UI screen up to date before anything is painted.
 */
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

std::vector<Renderer*> RenderSystem::DrawOrder(unsigned layerMask) {
    struct Entry {
        Renderer* renderer;
        int layer;
        int order;
        float depth;
        long index;
    };
    // The renderers of active objects that are not being destroyed, as a search of the scene
    // finds them. Creation order ends every tie, so the order they are gathered in is free.
    std::vector<Entry> entries;
    entries.reserve(Renderer::All().size());
    // Points at the string inside a renderer, not at a copy, so names must not change during this
    // loop.
    const std::string* lastName = nullptr;
    int lastLayer = 0;
    for (Renderer* r : Renderer::All()) {
        if (!r->enabled() || r->IsBeingDestroyed()) continue;
        const GameObject* go = r->gameObject();
        if (!go || go->IsBeingDestroyed() || !go->activeInHierarchy()) continue;
        // The range test comes first because shifting a 32-bit value by a negative count or by 32
        // and more is undefined. A mask of 5 lets layers 0 and 2 through.
        if (go->layer() < 0 || go->layer() >= 32 || !(layerMask & (1u << go->layer()))) continue;
        // Neighbours mostly share a layer: look each name up once per run of it.
        if (!lastName || *lastName != r->sortingLayerName()) {
            lastName = &r->sortingLayerName();
            lastLayer = SortingLayers::IndexOf(*lastName);
        }
        entries.push_back({r, lastLayer, r->sortingOrder(), r->transform().depth(), r->creationIndex()});
    }
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        if (a.layer != b.layer) return a.layer < b.layer;
        if (a.order != b.order) return a.order < b.order;
        if (a.depth != b.depth) return a.depth > b.depth;
        // Indices differ between renderers, so no two entries tie and std::sort, which is not
        // stable, still gives the same order from frame to frame.
        return a.index < b.index;
    });
    std::vector<Renderer*> out;
    out.reserve(entries.size());
    for (const Entry& e : entries) out.push_back(e.renderer);
    return out;
}

void RenderSystem::DrawRenderers(const CameraView& view, unsigned layerMask) {
    // The list is complete before the first Draw, so a new order or layer set inside a Draw waits
    // for the next call. The pointers are not checked again: no renderer still to be drawn may be
    // deleted during the loop.
    for (Renderer* r : DrawOrder(layerMask)) r->Draw(view);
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
    unsigned mask = ~0u;
    if (camera) {
        mask = camera->cullingMask();
        view = camera->View();
        background = camera->backgroundColor();
    }
    background.a = 1; // the screen itself is opaque
    Graphics::Clear(background);
    DrawRenderers(view, mask);
    UiPainter& painter = UiPainter::Shared();
    painter.BeginFrame();
    ui::UiRenderer::Draw(painter);
    painter.EndFrame();
    render_internal::DebugGuiRender();
}

} // namespace engine
