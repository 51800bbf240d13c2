#pragma once
// Text materials by purpose, flattened under "ui.font.material.<FontMaterialId>".
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "core/settings/KeyInfo.h"
#include "engine/core/AssetRefs.h"
#include "engine/core/EnumNames.h"

namespace Tarvik {

class UISettings {
public:
    enum class FontMaterialId : int32_t {
        Default = 0,
        BlueOutline = 1,
        ButtonOutlineWhite = 2,
        GoldGradient = 3,
        GreenOutline = 4,
        PlainBrown = 5,
        PlainWhite = 6,
        PopupPlainText = 7,
        PopupTitle = 8,
        PurpleOutline = 9,
        RedOutline = 10,
        CommonOutlineWhite = 11,
    };

    struct FontMaterialEntry {
        FontMaterialId fontMaterialId = FontMaterialId::Default;
        std::shared_ptr<const engine::MaterialAsset> m_material; // null for an empty reference
    };

    std::vector<FontMaterialEntry> m_materials;

    // An entry whose id names no member is logged and left out.
    static UISettings FromJson(const nlohmann::json& json, std::string_view asset);
    // Loads the asset at `path` and flattens it. A missing asset is logged and adds nothing.
    static void Load(std::string_view path);
    // Entries in list order; a repeated id keeps the first material (the store logs the second).
    void ApplyToLocalSettings() const;

    static KeyInfo GetFontMaterialKey(FontMaterialId id);
    // Null when no entry gave this id a material.
    static std::shared_ptr<const engine::MaterialAsset> GetFontMaterial(FontMaterialId id);
};

} // namespace Tarvik

ENGINE_ENUM_NAMES(Tarvik::UISettings::FontMaterialId, {Default, "Default"}, {BlueOutline, "BlueOutline"},
                  {ButtonOutlineWhite, "ButtonOutlineWhite"}, {GoldGradient, "GoldGradient"},
                  {GreenOutline, "GreenOutline"}, {PlainBrown, "PlainBrown"}, {PlainWhite, "PlainWhite"},
                  {PopupPlainText, "PopupPlainText"}, {PopupTitle, "PopupTitle"}, {PurpleOutline, "PurpleOutline"},
                  {RedOutline, "RedOutline"}, {CommonOutlineWhite, "CommonOutlineWhite"})
