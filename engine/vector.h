/*
 * Small value types whose operators work axis by axis and return a new vector, enough to write
 * start + (end - start) * t. Fields names each axis to a visitor.
 */
#pragma once
// Plain 2D and 3D float vectors, with the arithmetic that interpolation needs.

namespace Engine {

struct Vector2 {
    float x = 0, y = 0;

    friend Vector2 operator+(Vector2 a, Vector2 b) { return {a.x + b.x, a.y + b.y}; }
    friend Vector2 operator-(Vector2 a, Vector2 b) { return {a.x - b.x, a.y - b.y}; }
    friend Vector2 operator*(Vector2 a, float k) { return {a.x * k, a.y * k}; }
    // Exact comparison per axis, with no tolerance for rounding.
    friend bool operator==(Vector2, Vector2) = default;
    // Authored as { "x": .., "y": .. }.
    template <class Visitor>
    void Fields(Visitor& v) {
        v("x", x);
        v("y", y);
    }
};

struct Vector3 {
    float x = 0, y = 0, z = 0;

    friend Vector3 operator+(Vector3 a, Vector3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
    friend Vector3 operator-(Vector3 a, Vector3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
    friend Vector3 operator*(Vector3 a, float k) { return {a.x * k, a.y * k, a.z * k}; }
    friend bool operator==(Vector3, Vector3) = default;
    // The axes are passed as lvalues, so a visitor can take them by reference and write to them.
    template <class Visitor>
    void Fields(Visitor& v) {
        v("x", x);
        v("y", y);
        v("z", z);
    }
};

}  // namespace Engine
