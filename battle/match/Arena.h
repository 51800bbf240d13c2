#pragma once
// The battlefield of a match: where the sides start and the tint of the leaves. The first
// live arena is the instance.
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"

namespace Tarvik {

class Arena : public engine::Component {
public:
    static Arena* Instance() { return s_instance.Get(); }

    // The start spots are the descendants of this transform, depth first.
    void SetStartingSpotsTransform(engine::Transform* spots) { m_startingSpotsTransform = spots; }
    // A fresh list on every call, so callers may remove from it.
    std::vector<engine::Transform*> GetStartSpots() const;

    engine::Color leavesColor() const { return m_leavesColor; }
    void SetLeavesColor(engine::Color color) { m_leavesColor = color; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    static inline engine::Ref<Arena> s_instance;
    engine::Transform* m_startingSpotsTransform = nullptr;
    engine::Color m_leavesColor{1, 1, 1, 1};
};

} // namespace Tarvik
