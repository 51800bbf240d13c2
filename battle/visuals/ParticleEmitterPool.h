#pragma once
// A pool of copies of one particle effect, each played at a spot in a player's colour: the
// birth and death effects of units. Copies are never destroyed, only reused; a copy goes back
// to the free list once it has stopped playing.
#include <map>
#include <string>
#include <vector>

#include "core/util/BaseObjectPool.h"
#include "engine/core/Color.h"
#include "engine/particles/Gradient.h"

namespace engine {
class ParticleSystem;
class Transform;
} // namespace engine

namespace Tarvik {

class ParticleEmitterPool : public BaseObjectPool<engine::ParticleSystem*> {
public:
    static constexpr int kStartSize = 10;
    static constexpr int kIncrementAmount = 5;

    // The object template the copies are made from; set when the scene is built.
    std::string m_effectTemplate;

    // Takes a free copy, puts it at where's position in `color` and plays it.
    engine::ParticleSystem* PlayAt(const engine::Transform& where, engine::Color color);

    // Gradients built so far, one per colour asked for.
    size_t cachedGradientCount() const { return m_cachedGradients.size(); }
    // White and black keys keep their colour, every other colour key takes `color`; alpha keys stay.
    static engine::Gradient Recolor(const engine::Gradient& gradient, engine::Color color);

protected:
    void Start() override;
    void Update() override;
    engine::ParticleSystem* Create() override;

private:
    struct ColorLess {
        bool operator()(const engine::Color& a, const engine::Color& b) const;
    };
    void EnsureInitialised();

    bool m_initialised = false;
    std::map<engine::Color, engine::Gradient, ColorLess> m_cachedGradients;
    std::vector<engine::ParticleSystem*> m_toRemoveElements;
};

} // namespace Tarvik
