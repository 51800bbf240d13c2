#pragma once
// A value in the settings store: a leaf of one of the store's kinds, or a node.
#include "engine/core/AssetRefs.h"
#include "engine/core/Color.h"
#include "engine/core/Curve.h"

#include <cstdint>
#include <memory>
#include <string>
#include <variant>

namespace Tarvik::Settings {

class Entry;

// std::monostate is the none value. A null asset or node pointer is none as
// well: that is how an empty asset reference arrives from a data asset.
// Asset references point into data assets that stay loaded for the whole run.
using Value = std::variant<std::monostate,
                           int32_t,
                           float,
                           std::string,
                           bool,
                           engine::Color,
                           std::shared_ptr<const engine::Curve>,
                           std::shared_ptr<const engine::SpriteAsset>,
                           std::shared_ptr<const engine::ObjectTemplateAsset>,
                           std::shared_ptr<const engine::MaterialAsset>,
                           std::shared_ptr<Entry>>;

bool IsNone(const Value& value);

// The text form used in logs and in the store's print: integers in decimal,
// floats as their shortest round-trip text ("0.5", "3"), booleans "True" or
// "False", colours "RGBA(r, g, b, a)", assets by path or name, nodes by their
// child count, and "none".
std::string ToText(const Value& value);
std::string FloatToText(float value);

} // namespace Tarvik::Settings
