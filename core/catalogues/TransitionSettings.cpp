/*
 * Reads the two transition curves from their asset and puts them under fixed keys in the settings
 * store. Load chains the steps: it fetches the JSON, parses it with FromJson and publishes the
 * result with ApplyToLocalSettings, after which the parsed object is dropped.
 */
#include "core/catalogues/TransitionSettings.h"

#include "core/settings/AssetJson.h"
#include "core/settings/KeyTables.h"
#include "core/settings/LocalSettings.h"

namespace Tarvik {

TransitionSettings TransitionSettings::FromJson(const nlohmann::json& json, std::string_view asset) {
    TransitionSettings s;
    s.transitionInOutCurve = AssetJson::ReadCurve(json, "transitionInOutCurve", asset);
    s.transitionShakeCurve = AssetJson::ReadCurve(json, "transitionShakeCurve", asset);
    return s;
}

void TransitionSettings::Load(std::string_view path) {
    if (const auto* json = AssetJson::LoadAsset(path)) FromJson(*json, path).ApplyToLocalSettings();
}

void TransitionSettings::ApplyToLocalSettings() const {
    LocalSettings::Add(Keys::TransitionsCurves::inOut, transitionInOutCurve);
    LocalSettings::Add(Keys::TransitionsCurves::shake, transitionShakeCurve);
}

} // namespace Tarvik
