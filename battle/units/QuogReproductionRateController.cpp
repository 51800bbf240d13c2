/*
 * Rates a side's reproduction by its progress towards the victory amount, and makes the controller
 * objects that do the rating. The database is filled from a JSON asset on first use, held in a
 * static slot, and picks a curve by creature type. Creating a controller copies that curve into a
 * new object, which from then on keeps its own record of the highest unit count. Until Awake has
 * read the victory amount, the side is rated as at its goal.
 */
#include "battle/units/QuogReproductionRateController.h"

#include <algorithm>
#include <string>

#include "core/settings/AssetJson.h"
#include "core/settings/KeyTables.h"
#include "core/settings/LocalSettings.h"
#include "engine/core/GameObject.h"

namespace Tarvik {

void QuogReproductionRateController::Awake() {
    m_quogsVictoryAmount = LocalSettings::GetInt(Keys::Game::quogsVictoryAmount);
}

// The record only rises, so the result depends on earlier calls. With a best of 120 and 40 alive,
// the side is rated as max(40, 120 - 50) = 70; for a victory amount of 200 the curve is read at
// 0.35. The share is not capped and passes 1 once the rated count exceeds the victory amount.
float QuogReproductionRateController::GetReproductionRateModifier(int aliveUnits) {
    m_allTimeMaxQuogsNum = std::max(aliveUnits, m_allTimeMaxQuogsNum);
    const int rated = std::max(aliveUnits, m_allTimeMaxQuogsNum - kForgivenLosses);
    // A victory amount of 0 would divide by zero: rate the side as at its goal.
    const float share = m_quogsVictoryAmount > 0
                            ? static_cast<float>(rated) / static_cast<float>(m_quogsVictoryAmount)
                            : 1.0f;
    return m_animationCurve.Evaluate(share);
}

namespace {
std::unique_ptr<QuogReproductionRateControllersDatabase>& Slot() {
    static std::unique_ptr<QuogReproductionRateControllersDatabase> database;
    return database;
}

// An empty result makes the caller keep what it has: the default curve stays flat, and a creature
// type's entry is dropped, which leaves that type on the default.
std::optional<engine::Curve> ReadController(const AssetJson::Json& controller, const std::string& asset) {
    const auto it = controller.find("curve");
    if (it == controller.end()) {
        AssetJson::LogBadField(asset, "curve", "a curve");
        return std::nullopt;
    }
    engine::Curve curve = AssetJson::ParseCurve(*it, asset, "curve");
    if (curve.Empty()) return std::nullopt;
    return curve;
}
} // namespace

QuogReproductionRateControllersDatabase& QuogReproductionRateControllersDatabase::instance() {
    auto& database = Slot();
    if (database) return *database;
    // Stored before the asset is read, so the outcome of a failed load is kept too and loading is
    // not tried again on each call.
    database = std::make_unique<QuogReproductionRateControllersDatabase>();
    const AssetJson::Json* json = AssetJson::LoadAsset(kResourcePath);
    if (!json) return *database;
    const std::string asset(kResourcePath);
    if (const AssetJson::Json* fallback = AssetJson::ReadObject(*json, "defaultController", asset))
        if (auto curve = ReadController(*fallback, asset + ".defaultController")) database->m_defaultController = *curve;
    if (const AssetJson::Json* list = AssetJson::ReadArray(*json, "perRaceControllers", asset))
        for (size_t i = 0; i < list->size(); ++i) {
            const AssetJson::Json& entry = (*list)[i];
            const std::string name = asset + ".perRaceControllers[" + std::to_string(i) + "]";
            if (!entry.is_object()) {
                AssetJson::LogBadField(asset, "perRaceControllers[" + std::to_string(i) + "]", "an object");
                continue;
            }
            // A missing or non-string name counts as no race. Such an entry is reported and
            // skipped below, while the rest of the list is still read.
            const auto race = entry.contains("quogRaceID") && entry["quogRaceID"].is_string()
                                  ? engine::EnumParse<QuogRaceID>(entry["quogRaceID"].get<std::string>())
                                  : std::nullopt;
            const AssetJson::Json* controller = AssetJson::ReadObject(entry, "controller", name);
            if (!race || !controller) {
                AssetJson::LogBadField(name, race ? "controller" : "quogRaceID", race ? "an object" : "a member name");
                continue;
            }
            if (auto curve = ReadController(*controller, name + ".controller"))
                database->m_perRaceControllers.emplace_back(*race, *curve);
        }
    return *database;
}

// Destroys the database, so a reference taken from instance() earlier must not be used afterwards.
void QuogReproductionRateControllersDatabase::ResetForTests() { Slot().reset(); }

engine::GameObject* QuogReproductionRateControllersDatabase::CreateReproductionRateControllerForRace(
    QuogRaceID race) const {
    const engine::Curve* curve = &m_defaultController;
    // The first match wins: an earlier entry hides a later one for the same race.
    for (const auto& [id, perRace] : m_perRaceControllers)
        if (id == race) {
            curve = &perRace;
            break;
        }
    engine::GameObject* go = engine::GameObject::Create("QuogReproductionRateController");
    go->AddComponent<QuogReproductionRateController>()->SetCurve(*curve);
    return go;
}

} // namespace Tarvik
