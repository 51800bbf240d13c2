#pragma once
// The two number rules texts and counters share: a number's default decimal text (the
// shortest text that reads back as the same value: 2 reads "2", 1.5 reads "1.5") and
// rounding to the nearest integer with halves going to the even neighbour (2.5 gives 2,
// 3.5 gives 4), which is std::nearbyint under the default rounding mode, not std::round.
#include <string>

namespace engine {

class NumberText {
public:
    // "nan", "inf" and "-inf" for the values that have no digits.
    static std::string Decimal(float value);
    static std::string Decimal(double value);
    static std::string Decimal(long long value) { return std::to_string(value); }
    static std::string Decimal(int value) { return std::to_string(value); }

    static float RoundHalfToEven(float value);
    static double RoundHalfToEven(double value);
    // Saturates at the int range; NaN gives 0.
    static int RoundHalfToEvenInt(float value);
};

} // namespace engine
