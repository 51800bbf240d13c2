/*
 * Holds a shared, read-only material for a creature's body; null until set.
 */
#pragma once
#include <memory>

#include "engine/core/AssetRefs.h"

namespace Tarvik {

struct QuogVisualInfo {
    std::shared_ptr<const engine::MaterialAsset> bodyMaterial;
};

} // namespace Tarvik
