#pragma once
#include "core/settings/Keys.h"

#include <string>

namespace Tarvik {

// A typed address in the settings store: `id` is the dotted path, `type` the
// kind the value under it must have.
struct KeyInfo {
    Keys::Type type = Keys::Type::Entry;
    std::string id;
};

} // namespace Tarvik
