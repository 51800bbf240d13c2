#pragma once
// Building blocks of the menu screens' templates: rectangles placed or stretched in their
// parent, images, texts and buttons in the menus' look. Layouts are in canvas units of the
// menus' 1080 x 1920 reference screen.
#include <string>

#include "engine/core/Color.h"
#include "engine/core/Vector2.h"
#include "engine/ui/Alignment.h"

namespace engine::ui {
class Button;
class Image;
class RectTransform;
class Text;
} // namespace engine::ui

namespace Tarvik::MenuParts {

inline constexpr float kReferenceWidth = 1080;
inline constexpr float kReferenceHeight = 1920;

inline constexpr const char* kButtonSprite = "Sprites/UI/Button";
inline constexpr const char* kPanelSprite = "Sprites/UI/Panel";
inline constexpr engine::Color kInk{0.17f, 0.13f, 0.2f, 1};
inline constexpr engine::Color kWhite{1, 1, 1, 1};
inline constexpr engine::Color kPlayGreen{0.42f, 0.8f, 0.35f, 1};
inline constexpr engine::Color kPlateViolet{0.2f, 0.14f, 0.32f, 0.9f};
inline constexpr engine::Color kBadgeRed{0.93f, 0.27f, 0.27f, 1};

// Anchored at one point of its parent and pivoted on that point.
engine::ui::RectTransform* Place(const std::string& name, engine::ui::RectTransform* parent, engine::Vector2 anchor,
                                 engine::Vector2 position, engine::Vector2 size);
// Covering its parent less the insets (left, bottom) and (right, top).
engine::ui::RectTransform* Stretch(const std::string& name, engine::ui::RectTransform* parent,
                                   engine::Vector2 insetMin = {}, engine::Vector2 insetMax = {});
engine::ui::Image* AddImage(engine::ui::RectTransform* rect, const std::string& sprite, engine::Color color,
                            bool raycast = false);
engine::ui::Text* AddText(engine::ui::RectTransform* rect, const std::string& text, float size,
                          engine::ui::TextAnchor alignment, engine::Color color = kWhite, float outline = 0);
// A sprite button with a caption (empty: none) filling it.
engine::ui::Button* AddButton(engine::ui::RectTransform* rect, engine::Color tint, const std::string& caption,
                              float captionSize);

} // namespace Tarvik::MenuParts
