#pragma once
// Application constants. The two SDK keys are settings read at start, never constants in
// code and never logged: they come from the environment (empty when unset).
#include <string>

namespace Tarvik {

class AppConfig {
public:
    // NOLINTBEGIN(readability-identifier-naming): established names
    static inline const std::string TarvikVersion1_1 = "sl2";
    static inline const std::string TarvikVersion1_2 = "1.2sl";
    static inline const std::string TarvikVersion1_3 = "1.3sl";
    static inline const std::string CurrentPreferencesVersion = TarvikVersion1_3;
    // NOLINTEND(readability-identifier-naming)

    // QUOGS_ATTRIBUTION_DEV_KEY: 22 letters and digits.
    static std::string AttributionDevKey();
    // QUOGS_ANALYTICS_API_KEY: 32 lower-case hexadecimal digits.
    static std::string AnalyticsApiKey();
};

} // namespace Tarvik
