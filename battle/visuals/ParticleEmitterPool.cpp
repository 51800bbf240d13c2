/*
 * Lends out pooled particle systems in a requested colour and takes them back when they finish.
 * PlayAt takes a free element, places it, colours it and starts it; Update looks through the
 * elements in use and returns those that have stopped. Set-up happens once, in whichever of Start
 * and PlayAt runs first.
 */
#include "battle/visuals/ParticleEmitterPool.h"

#include <tuple>

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/ParticleRenderer.h"

namespace Tarvik {

// Orders colours channel by channel, giving the map the strict ordering it needs. Values are
// compared exactly and alpha counts, so two colours that differ only in alpha have separate
// gradients.
bool ParticleEmitterPool::ColorLess::operator()(const engine::Color& a, const engine::Color& b) const {
    return std::tie(a.r, a.g, a.b, a.a) < std::tie(b.r, b.g, b.b, b.a);
}

void ParticleEmitterPool::Start() { EnsureInitialised(); }

void ParticleEmitterPool::EnsureInitialised() {
    if (m_initialised) return;
    m_initialised = true;
    m_cachedGradients.clear();
    m_toRemoveElements.clear();
    Init(kStartSize, kIncrementAmount);
}

engine::ParticleSystem* ParticleEmitterPool::Create() {
    engine::GameObject* copy = nullptr;
    // The template name is read as each copy is made, so it has to be set before the pool is first
    // filled. An empty name skips the lookup and gives the plain effect below.
    if (!m_effectTemplate.empty()) copy = engine::Resources::Instantiate(m_effectTemplate);
    if (!copy) {
        // Instantiate has logged the unknown template; a plain effect keeps the pool usable.
        copy = engine::GameObject::Create("Pooled effect");
        copy->AddComponent<engine::ParticleSystem>();
        copy->AddComponent<engine::ParticleRenderer>();
    }
    copy->transform().SetParent(&transform(), true);
    engine::ParticleSystem* system = copy->GetComponentInChildren<engine::ParticleSystem>(true);
    if (!system) system = copy->AddComponent<engine::ParticleSystem>();
    return system;
}

engine::Gradient ParticleEmitterPool::Recolor(const engine::Gradient& gradient, engine::Color color) {
    constexpr engine::Color kWhite{1, 1, 1, 1};
    constexpr engine::Color kBlack{0, 0, 0, 1};
    std::vector<engine::GradientColorKey> keys = gradient.colorKeys();
    for (engine::GradientColorKey& key : keys) {
        // Gradient keys carry no alpha of their own: compare the colour channels only.
        const engine::Color c{key.color.r, key.color.g, key.color.b, 1};
        // The match is exact: with blue asked for, keys of white, red and black become white, blue
        // and black, while a key of 0.99 grey is recoloured too.
        if (c == kWhite || c == kBlack) continue;
        key.color = color;
    }
    return engine::Gradient(std::move(keys), gradient.alphaKeys());
}

engine::ParticleSystem* ParticleEmitterPool::PlayAt(const engine::Transform& where, engine::Color color) {
    EnsureInitialised();
    engine::ParticleSystem* system = GetFreeElement();
    if (!system) return nullptr;
    auto cached = m_cachedGradients.find(color);
    if (cached == m_cachedGradients.end())
        cached = m_cachedGradients
                     .emplace(color, Recolor(system->colorOverLifetime.value_or(engine::Gradient{}), color))
                     .first;
    system->transform().SetPosition(where.position());
    system->startColor = color;
    system->colorOverLifetime = cached->second;
    system->Play();
    return system;
}

void ParticleEmitterPool::Update() {
    if (UsedElements.empty()) return;
    m_toRemoveElements.clear();
    // Finished systems are gathered first and returned afterwards, so UsedElements is not altered
    // while this loop walks it.
    for (engine::ParticleSystem* system : UsedElements)
        if (!system->isPlaying()) m_toRemoveElements.push_back(system);
    for (engine::ParticleSystem* system : m_toRemoveElements) ReturnElement(system);
}

} // namespace Tarvik
