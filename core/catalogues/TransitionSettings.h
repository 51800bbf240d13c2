#pragma once
// The HUD transition curves, flattened under "transitionsCurves".
#include <memory>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Curve.h"

namespace Tarvik {

class TransitionSettings {
public:
    // Null when the asset gives no curve or an empty one; the store then refuses it and the id stays absent.
    std::shared_ptr<const engine::Curve> transitionInOutCurve;
    std::shared_ptr<const engine::Curve> transitionShakeCurve;

    static TransitionSettings FromJson(const nlohmann::json& json, std::string_view asset);
    // Loads the asset at `path` and flattens it. A missing asset is logged and adds nothing.
    static void Load(std::string_view path);
    void ApplyToLocalSettings() const;
};

} // namespace Tarvik
