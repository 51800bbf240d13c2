/*
 * Builds spells from a table of creators indexed by the numeric value of the spell id.
 * Registration fills a slot and creation reads it, so a kind must be registered before its real
 * spell can be created.
 */
#include "battle/spells/SpellFactory.h"

#include <array>

#include "core/util/U.h"

namespace Tarvik {
namespace {
constexpr size_t kSpellCount = 12;

bool Known(SpellID id) {
    // The value is used directly as an array index, so 0 to 11 pass while -1 and 12 are refused.
    const int value = static_cast<int>(id);
    return value >= 0 && static_cast<size_t>(value) < kSpellCount;
}

std::array<SpellFactory::Creator, kSpellCount>& Creators() {
    // A function-local static is built on the first call, so registration also works during static
    // initialisation.
    static std::array<SpellFactory::Creator, kSpellCount> creators;
    return creators;
}
} // namespace

std::unique_ptr<Spell> SpellFactory::CreateSpell(SpellID id) {
    if (!Known(id)) {
        U::LogError("The spell " + U::Text(id) + " is not implemented");
        return nullptr;
    }
    // A creator that returns null falls through to the inert spell as well, so a known id still
    // yields an object.
    if (const Creator& creator = Creators()[static_cast<size_t>(id)])
        if (auto spell = creator()) return spell;
    return std::make_unique<InertSpell>(id);
}

std::optional<SpellData> SpellFactory::CreateSpellData(SpellID id) {
    if (!Known(id)) {
        U::LogError("The spell data of " + U::Text(id) + " is not implemented");
        return std::nullopt;
    }
    return SpellData{};
}

void SpellFactory::Register(SpellID id, Creator creator) {
    if (!Known(id)) {
        U::LogError("Cannot register the spell " + U::Text(id) + ": not a spell");
        return;
    }
    Creators()[static_cast<size_t>(id)] = std::move(creator);
}

bool SpellFactory::IsRegistered(SpellID id) { return Known(id) && static_cast<bool>(Creators()[static_cast<size_t>(id)]); }

} // namespace Tarvik
