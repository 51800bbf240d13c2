/*
 * Turns numbers into their shortest decimal text and rounds halves to the even neighbour, with a
 * saturating variant for int results.
 */
#include "engine/core/NumberText.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace engine {
namespace {
template <class T>
std::string Shortest(T value) {
    // Room for the longest shortest form of a double ("-2.2250738585072014e-308").
    char buffer[32];
    // to_chars writes no terminating zero, so the returned end pointer gives the length.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}
} // namespace

std::string NumberText::Decimal(float value) { return Shortest(value); }
std::string NumberText::Decimal(double value) { return Shortest(value); }

float NumberText::RoundHalfToEven(float value) { return std::nearbyint(value); }
double NumberText::RoundHalfToEven(double value) { return std::nearbyint(value); }

int NumberText::RoundHalfToEvenInt(float value) {
    // NaN fails both range checks below and would reach the cast, which is undefined for it.
    if (std::isnan(value)) return 0;
    // A double holds both int limits exactly, a float does not: 2147483647 would become
    // 2147483648.
    const double rounded = std::nearbyint(static_cast<double>(value));
    if (rounded >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    if (rounded <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    return static_cast<int>(rounded);
}

} // namespace engine
