/*
 * Draws a sprite or a plain quad through the painter and reports the sprite's size to the layout
 * system as its preferred size. Draw takes the placement, narrows it if the aspect is to be kept,
 * then picks one of three painter calls by sprite, fill type, rotation and effect tint.
 */
#include "engine/ui/Image.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/UiMetrics.h"

namespace engine::ui {

void Image::SetSprite(std::string path) {
    if (path == m_sprite) return;
    m_sprite = std::move(path);
    // The preferred size comes from the sprite, so a new one can change the layout around it.
    if (auto* rt = rectTransform()) LayoutRebuilder::MarkLayoutForRebuild(rt);
}

void Image::SetFillAmount(float amount) { m_fill.amount = std::clamp(amount, 0.0f, 1.0f); }

float Image::preferredWidth() const {
    if (m_sprite.empty()) return 0;
    const auto size = UiMetrics::Get().SpriteSize(m_sprite);
    return size ? size->x : 0;
}

float Image::preferredHeight() const {
    if (m_sprite.empty()) return 0;
    const auto size = UiMetrics::Get().SpriteSize(m_sprite);
    return size ? size->y : 0;
}

void Image::Draw(Painter& painter, float groupAlpha) const {
    ScreenPlacement p = Placement();
    if (p.rect.IsEmpty()) return;
    if (m_preserveAspect && !m_sprite.empty()) {
        const auto size = UiMetrics::Get().SpriteSize(m_sprite);
        if (size && size->x > 0 && size->y > 0) {
            const Vector2 pivot = rectTransform()->pivot();
            const float spriteRatio = size->x / size->y;
            const float rectRatio = p.rect.width / p.rect.height;
            // The side that has room to spare shrinks, and the pivot shares out the freed space: a
            // square sprite in a 200 x 100 rectangle becomes 100 wide and, with pivot.x at 0.5,
            // shifts by 50.
            if (spriteRatio > rectRatio) {
                const float old = p.rect.height;
                p.rect.height = p.rect.width / spriteRatio;
                p.rect.y += (old - p.rect.height) * pivot.y;
            } else {
                const float old = p.rect.width;
                p.rect.width = p.rect.height * spriteRatio;
                p.rect.x += (old - p.rect.width) * pivot.x;
            }
        }
    }
    const Color c = FinalColor(groupAlpha);
    if (m_sprite.empty() && m_fill.type == ImageType::Simple && p.rotation == 0) {
        painter.FillRect(p.rect, c);
    } else if (!m_sprite.empty() && !effectTint().IsNone()) {
        // The effect tint goes to the painter as its own argument, so this colour is built from
        // the other parts only.
        Color plain = Multiply(color(), transitionTint());
        plain.a *= groupAlpha;
        painter.DrawImageWithEffect(m_sprite, p.rect, plain, m_fill, p.rotation, p.pivot, effectTint());
    } else {
        painter.DrawImage(m_sprite, p.rect, c, m_fill, p.rotation, p.pivot);
    }
}

} // namespace engine::ui
