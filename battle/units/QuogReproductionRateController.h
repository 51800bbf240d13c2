#pragma once
// Rubber-banding of a side's reproduction: a curve over the side's share of the victory
// amount. A side that lost more than 50 units from its best count is rated as if it had its
// best count less 50.
#include <memory>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "core/catalogues/QuogRaceID.h"
#include "engine/core/Component.h"
#include "engine/core/Curve.h"

namespace Tarvik {

class QuogReproductionRateController : public engine::Component {
public:
    static constexpr int kForgivenLosses = 50;

    void SetCurve(engine::Curve curve) { m_animationCurve = std::move(curve); }
    float GetReproductionRateModifier(int aliveUnits);

    int allTimeMaxQuogsNum() const { return m_allTimeMaxQuogsNum; }
    int quogsVictoryAmount() const { return m_quogsVictoryAmount; }

protected:
    void Awake() override;

private:
    engine::Curve m_animationCurve;
    int m_allTimeMaxQuogsNum = 0;
    int m_quogsVictoryAmount = 0;
};

// The curves per creature type, with a default for the rest. Data asset
// "Settings/QuogReproductionRateControllersDatabase":
//   {"defaultController": {"curve": <curve>},
//    "perRaceControllers": [{"quogRaceID": "Blob", "controller": {"curve": <curve>}}, ...]}
class QuogReproductionRateControllersDatabase {
public:
    static constexpr std::string_view kResourcePath = "Settings/QuogReproductionRateControllersDatabase";

    // Loaded on first use and kept. A missing asset is logged and every side gets a flat 1.
    static QuogReproductionRateControllersDatabase& instance();
    // Forgets the loaded asset; for tests that change the data folder.
    static void ResetForTests();

    // A new object at the origin carrying the controller of the creature type.
    engine::GameObject* CreateReproductionRateControllerForRace(QuogRaceID race) const;

private:
    engine::Curve m_defaultController = engine::Curve::Constant(1);
    std::vector<std::pair<QuogRaceID, engine::Curve>> m_perRaceControllers;
};

} // namespace Tarvik
