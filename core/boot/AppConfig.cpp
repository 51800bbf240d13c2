/*
 * Looks each key up in the process environment anew on every call and keeps no copy between calls.
 */
#include "core/boot/AppConfig.h"

#include <cstdlib>

namespace Tarvik {
namespace {
std::string FromEnvironment(const char* name) {
    const char* value = std::getenv(name);
    // Building a std::string from the null that getenv returns for an unset name would be
    // undefined behaviour.
    return value ? value : "";
}
} // namespace

std::string AppConfig::AttributionDevKey() { return FromEnvironment("QUOGS_ATTRIBUTION_DEV_KEY"); }
std::string AppConfig::AnalyticsApiKey() { return FromEnvironment("QUOGS_ANALYTICS_API_KEY"); }

} // namespace Tarvik
