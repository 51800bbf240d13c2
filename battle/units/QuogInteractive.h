#pragma once
// Selection of a unit by the spell circle of its own side.
#include "engine/core/Component.h"

namespace engine {
class Collider2D;
} // namespace engine

namespace Tarvik {

class Quog;
class QuogVisual;

class QuogInteractive : public engine::Component {
public:
    void Setup(Quog* quog, QuogVisual* visual);

    // The other collider is a spell circle of this unit's side.
    bool CheckForFinger(const engine::Collider2D* collider) const;
    void SelectQuog();
    void DeselectQuog();

    void OnOverlapBegin(engine::Collider2D* other);
    void OnOverlapEnd(engine::Collider2D* other);

protected:
    void OnTriggerEnter2D(engine::Collider2D* other) override { OnOverlapBegin(other); }
    void OnTriggerExit2D(engine::Collider2D* other) override { OnOverlapEnd(other); }

private:
    QuogVisual* m_visual = nullptr;
    Quog* m_quog = nullptr;
};

} // namespace Tarvik
