#include "battle/match/Arena.h"

#include "engine/core/GameObject.h"

namespace Tarvik {
namespace {
void CollectDescendants(const engine::Transform& parent, std::vector<engine::Transform*>& out) {
    for (engine::Transform* child : parent.children()) {
        out.push_back(child);
        CollectDescendants(*child, out);
    }
}
} // namespace

std::vector<engine::Transform*> Arena::GetStartSpots() const {
    std::vector<engine::Transform*> spots;
    if (m_startingSpotsTransform) CollectDescendants(*m_startingSpotsTransform, spots);
    return spots;
}

void Arena::Awake() {
    // The first arena stays the instance; later ones are left alone for their owner to use.
    if (!s_instance) s_instance = this;
}

void Arena::OnDestroy() {
    if (s_instance.Get() == this) s_instance.Reset();
}

} // namespace Tarvik
