/*
 * Fetches the shared transition curves from the settings and substitutes a built-in one when a
 * curve is absent or has no keys.
 */
#include "battle/hud/HUDCurves.h"

#include "core/settings/KeyTables.h"
#include "core/settings/LocalSettings.h"
#include "core/util/U.h"

namespace Tarvik {
namespace {
std::shared_ptr<const engine::Curve> Read(const KeyInfo& key, const engine::Curve& fallback) {
    // An empty curve counts as missing. The result is therefore never null, and callers
    // dereference it without a check.
    if (auto curve = LocalSettings::GetCurve(key); curve && !curve->Empty()) return curve;
    U::LogError("The curve " + key.id + " is missing; the HUD uses a default one");
    return std::make_shared<const engine::Curve>(fallback);
}
} // namespace

std::shared_ptr<const engine::Curve> HUDCurves::InOut() {
    return Read(Keys::TransitionsCurves::inOut, engine::Curve::Linear(0, 0, 0.5f, 1));
}

std::shared_ptr<const engine::Curve> HUDCurves::Shake() {
    return Read(Keys::TransitionsCurves::shake, engine::Curve::Constant(0));
}

// Takes the last key as the latest, so keys must be in time order.
float HUDCurves::Duration(const engine::Curve& curve) { return curve.Empty() ? 0.0f : curve.Keys().back().time; }

} // namespace Tarvik
