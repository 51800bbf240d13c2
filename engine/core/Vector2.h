/*
 * Provides a small 2D float vector with arithmetic, products, rotation and normalising. Its
 * operations work on values and hold no shared state, and most are constexpr; those that need a
 * square root, sine or cosine are not.
 */
#pragma once
#include <cmath>

namespace engine {

struct Vector2 {
    float x = 0, y = 0;

    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}

    static constexpr Vector2 Zero() { return {0, 0}; }
    static constexpr Vector2 One() { return {1, 1}; }
    static constexpr Vector2 Up() { return {0, 1}; }
    static constexpr Vector2 Down() { return {0, -1}; }
    static constexpr Vector2 Left() { return {-1, 0}; }
    static constexpr Vector2 Right() { return {1, 0}; }

    constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2 operator-() const { return {-x, -y}; }
    constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vector2& operator+=(Vector2 o) { x += o.x; y += o.y; return *this; }
    constexpr Vector2& operator-=(Vector2 o) { x -= o.x; y -= o.y; return *this; }
    constexpr Vector2& operator*=(float s) { x *= s; y *= s; return *this; }
    constexpr Vector2& operator/=(float s) { x /= s; y /= s; return *this; }
    friend constexpr Vector2 operator*(float s, Vector2 v) { return v * s; }
    // Compares the floats exactly, with no tolerance, so results of different calculations may
    // differ in the last bits and be unequal.
    friend constexpr bool operator==(Vector2, Vector2) = default;

    // Component-wise product.
    static constexpr Vector2 Scale(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
    static constexpr float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
    // Positive when b lies counter-clockwise of a: Cross(Right, Up) is 1 * 1 - 0 * 0 = 1, and
    // swapping the arguments gives -1.
    static constexpr float Cross(Vector2 a, Vector2 b) { return a.x * b.y - a.y * b.x; }
    static float Distance(Vector2 a, Vector2 b) { return (a - b).Length(); }
    // t is not clamped: from x = 0 to x = 10, t = 0.5 gives 5 and t = 2 gives 20.
    static constexpr Vector2 Lerp(Vector2 a, Vector2 b, float t) { return a + (b - a) * t; }

    // Turned counter-clockwise by an angle in degrees.
    static Vector2 Rotate(Vector2 v, float degrees) {
        float c, s;
        CosSin(degrees, c, s);
        return Rotate(v, c, s);
    }
    // The same turn with its cosine and sine worked out beforehand (by CosSin).
    static constexpr Vector2 Rotate(Vector2 v, float c, float s) { return {v.x * c - v.y * s, v.x * s + v.y * c}; }
    // Lets a caller turn many vectors by one angle while paying for the sine and cosine once.
    static void CosSin(float degrees, float& c, float& s) {
        const float r = degrees * 3.14159265358979f / 180.0f;
        c = std::cos(r);
        s = std::sin(r);
    }

    // Saves the square root when lengths are just compared with each other.
    constexpr float SqrLength() const { return x * x + y * y; }
    float Length() const { return std::sqrt(SqrLength()); }
    // Zero for a (near) zero vector rather than NaN.
    Vector2 Normalized() const {
        const float len = Length();
        return len > 1e-5f ? *this / len : Vector2{};
    }
};

} // namespace engine
