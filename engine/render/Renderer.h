#pragma once
// Base of everything drawn once per frame after the frame loop. Draw order: sorting layer
// (its place in SortingLayers), then order in layer, then depth (larger is further back, so
// drawn first), then creation order.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Instances.h"
#include "engine/render/Camera.h"

namespace engine {

// Drawing walks Instances<Renderer>::All() instead of searching every object of the scene.
class Renderer : public Component, public Instances<Renderer> {
public:

    const std::string& sortingLayerName() const { return m_sortingLayer; }
    void SetSortingLayerName(std::string name) { m_sortingLayer = std::move(name); }
    int sortingOrder() const { return m_sortingOrder; }
    void SetSortingOrder(int order) { m_sortingOrder = order; }
    // Draws through the view of the camera in use (screen points, see Graphics).
    virtual void Draw(const CameraView& view) = 0;

private:
    std::string m_sortingLayer = "Default";
    int m_sortingOrder = 0;
};

} // namespace engine
