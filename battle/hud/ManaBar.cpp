/*
 * Shows the human side's mana by polling it each frame instead of listening for changes. Setup
 * builds the row of nodes from a template, and Update then spreads the mana over them, writes the
 * number and passes the value to the shake check. That check adds up the time spent at the maximum
 * and starts or stops the shake component on the same object, if there is one. Nothing is updated
 * until the match has started, so new nodes stay empty until then.
 */
#include "battle/hud/ManaBar.h"

#include <algorithm>
#include <cmath>

#include "battle/hud/ShakeHUDTransition.h"
#include "battle/match/GameManager.h"
#include "battle/match/PlayerManager.h"
#include "core/util/U.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Tarvik {

void ManaBarNode::SetFill(float fill) {
    if (engine::ui::Image* bar = m_fillBar.Get()) bar->SetFillAmount(std::clamp(fill, 0.0f, 1.0f));
}

float ManaBarNode::fill() const { return m_fillBar ? m_fillBar->fillAmount() : 0.0f; }

void ManaBar::SetParts(engine::ui::RectTransform* nodesContainer, engine::ui::Text* manaText) {
    m_manaBarNodesContainer = nodesContainer;
    m_manaText = manaText;
}

void ManaBar::Setup(int nodesCount) {
    // The old nodes go first, so even a call with 0 or a negative count leaves the bar empty.
    for (const auto& node : m_nodes)
        if (node) engine::Destroy(node->gameObject());
    m_nodes.clear();
    engine::ui::RectTransform* container = m_manaBarNodesContainer.Get();
    if (!container) container = GetComponent<engine::ui::RectTransform>();
    if (nodesCount < 0) {
        U::LogWarning("A mana bar of " + std::to_string(nodesCount) + " nodes has none");
        return;
    }
    for (int i = 0; i < nodesCount; ++i) {
        engine::GameObject* go = engine::Resources::Instantiate(m_manaBarNodeTemplate);
        // A template that fails ends the loop; the nodes already built stay in use.
        if (!go) return;
        auto* node = go->GetComponent<ManaBarNode>();
        auto* rect = go->GetComponent<engine::ui::RectTransform>();
        if (!node || !rect) {
            U::LogError("The template " + m_manaBarNodeTemplate + " makes no mana bar node");
            engine::Destroy(go);
            return;
        }
        rect->SetParent(container);
        // Each node takes an equal share of the container; the template's size is its margin.
        const float n = static_cast<float>(nodesCount);
        // Read before the anchors change and put back after them. With 10 nodes, node 3 spans 0.3
        // to 0.4 of the container's width, and a template width of -6 makes it 6 units narrower
        // than that share.
        const engine::Vector2 margin = rect->sizeDelta();
        rect->SetAnchors({static_cast<float>(i) / n, 0}, {static_cast<float>(i + 1) / n, 1});
        rect->SetPivot({0.5f, 0.5f});
        rect->SetAnchoredPosition({0, 0});
        rect->SetSizeDelta(margin);
        node->SetFill(0);
        m_nodes.emplace_back(node);
    }
}

void ManaBar::Update() {
    const GameManager* match = GameManager::Instance();
    const PlayerManager* human = match ? match->HumanPlayer() : nullptr;
    if (!match || !match->gameHasStarted() || !human) return;
    const float mana = human->manaPoints();
    if (engine::ui::Text* text = m_manaText.Get()) text->SetText(std::to_string(static_cast<int>(std::floor(mana))));
    // Each node takes what is left after the nodes before it, and SetFill clamps the result. At
    // 3.4 mana, nodes 0 to 2 are full, node 3 gets 0.4, node 4 gets -0.6 and so shows 0, and the
    // text reads 3.
    for (size_t i = 0; i < m_nodes.size(); ++i)
        if (m_nodes[i]) m_nodes[i]->SetFill(mana - static_cast<float>(i));
    // A missing configuration gives a maximum of 0, which the shake check treats as never full.
    const float maximum = human->playerConfiguration ? static_cast<float>(human->playerConfiguration->GetMaxManaPoints()) : 0.0f;
    UpdateManabarShake(mana, maximum);
}

void ManaBar::UpdateManabarShake(float mana, float maximum) {
    ShakeHUDTransition* shake = GetComponent<ShakeHUDTransition>();
    if (maximum > 0 && mana >= maximum) {
        m_manaBarTimeFull += engine::Time::deltaTime();
        // IsShaking is tested because this branch runs every frame while the mana is full; without
        // it the shake would be started again each time.
        if (shake && !shake->IsShaking() && m_manaBarTimeFull >= m_shakeDelay) shake->StartShaking();
        return;
    }
    if (shake && shake->IsShaking()) shake->StopShaking();
    // Any drop below the maximum restarts the count, so the full delay has to pass again before
    // the next shake.
    m_manaBarTimeFull = 0;
}

} // namespace Tarvik
