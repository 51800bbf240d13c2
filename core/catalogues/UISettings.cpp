/*
 * Moves font materials from an asset into the settings store and reads them back. Load parses the
 * asset into pairs of id and material, and ApplyToLocalSettings adds each pair under the key from
 * GetFontMaterialKey. GetFontMaterial builds its key the same way, so writer and reader stay in
 * step.
 */
#include "core/catalogues/UISettings.h"

#include <string>

#include "core/settings/AssetJson.h"
#include "core/settings/LocalSettings.h"
#include "core/settings/SettingsHelper.h"

namespace Tarvik {

UISettings UISettings::FromJson(const nlohmann::json& json, std::string_view asset) {
    UISettings s;
    const auto* list = AssetJson::ReadArray(json, "m_materials", asset);
    // A null list ends the loop before its size is read, so an absent array yields no entries.
    for (size_t i = 0; list && i < list->size(); ++i) {
        const auto& item = (*list)[i];
        const std::string context = std::string(asset) + ".m_materials[" + std::to_string(i) + "]";
        if (!item.is_object()) {
            AssetJson::LogBadField(asset, "m_materials[" + std::to_string(i) + "]", "an object");
            continue;
        }
        // Read as text first: a bad name must drop the entry, not stand in for Default.
        const std::string name = AssetJson::ReadString(item, "fontMaterialId", "Default", context);
        const auto id = engine::EnumParse<FontMaterialId>(name);
        if (!id) {
            AssetJson::LogBadField(context, "fontMaterialId", "a FontMaterialId member name");
            continue;
        }
        // The id alone decides whether an entry is kept; its material may be null.
        s.m_materials.push_back({*id, AssetJson::ReadMaterial(item, "m_material", context)});
    }
    // Counts accepted entries, so a list whose entries were all dropped counts as empty.
    AssetJson::RequireEntries(json, "m_materials", s.m_materials.size(), asset, "texts use the default font material");
    return s;
}

void UISettings::Load(std::string_view path) {
    if (const auto* json = AssetJson::LoadAsset(path)) FromJson(*json, path).ApplyToLocalSettings();
}

void UISettings::ApplyToLocalSettings() const {
    for (const auto& entry : m_materials) LocalSettings::Add(GetFontMaterialKey(entry.fontMaterialId), entry.m_material);
}

KeyInfo UISettings::GetFontMaterialKey(FontMaterialId id) {
    return {Keys::Type::Material, "ui.font.material." + Settings::Helper::EnumToKeyId(id)};
}

std::shared_ptr<const engine::MaterialAsset> UISettings::GetFontMaterial(FontMaterialId id) {
    return LocalSettings::GetMaterial(GetFontMaterialKey(id));
}

} // namespace Tarvik
