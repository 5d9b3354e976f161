// Small value types shared by the whole engine: points, sizes, rectangles, colours and
// 2D affine transforms. Coordinates are in points, y up, origin bottom-left.
#pragma once

#include <cstdint>

namespace stage {

// A point or a vector in points.
struct Vec2 {
  float x = 0.0f;
  float y = 0.0f;

  friend constexpr Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
  friend constexpr Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
  friend constexpr Vec2 operator*(Vec2 a, float s) { return {a.x * s, a.y * s}; }
  friend constexpr bool operator==(Vec2 a, Vec2 b) = default;
};

// A width and a height in points.
struct Size {
  float width = 0.0f;
  float height = 0.0f;

  friend constexpr bool operator==(Size a, Size b) = default;
};

// Axis-aligned rectangle; (x, y) is the lower-left corner.
struct Rect {
  float x = 0.0f;
  float y = 0.0f;
  float width = 0.0f;
  float height = 0.0f;

  // The rectangle's edges.
  constexpr float min_x() const { return x; }
  constexpr float min_y() const { return y; }
  constexpr float max_x() const { return x + width; }
  constexpr float max_y() const { return y + height; }
  // Edges count as inside: a tap exactly on the border of a button hits it.
  constexpr bool contains(Vec2 p) const {
    return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height;
  }
  friend constexpr bool operator==(Rect a, Rect b) = default;
};

// Widths along a rectangle's four edges: the screen's edges a player cannot use (a notch,
// rounded corners, system bars), in whatever unit the owner says (CSS px or points).
struct Insets {
  float left = 0.0f;
  float top = 0.0f;
  float right = 0.0f;
  float bottom = 0.0f;

  friend constexpr bool operator==(Insets a, Insets b) = default;
};

// An RGB colour, 0 to 255 a channel.
struct Color3 {
  std::uint8_t r = 255;
  std::uint8_t g = 255;
  std::uint8_t b = 255;

  friend constexpr bool operator==(Color3 a, Color3 b) = default;
};

// An RGBA colour, 0 to 255 a channel.
struct Color4 {
  std::uint8_t r = 255;
  std::uint8_t g = 255;
  std::uint8_t b = 255;
  std::uint8_t a = 255;

  friend constexpr bool operator==(Color4 a, Color4 b) = default;
};

// x' = a*x + c*y + tx ; y' = b*x + d*y + ty
struct Affine {
  float a = 1.0f;
  float b = 0.0f;
  float c = 0.0f;
  float d = 1.0f;
  float tx = 0.0f;
  float ty = 0.0f;

  // Maps `p` through the transform.
  constexpr Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  // (lhs * rhs).apply(p) == lhs.apply(rhs.apply(p))
  friend constexpr Affine operator*(const Affine& l, const Affine& r) {
    // clang-format off
    return {l.a * r.a + l.c * r.b,          l.b * r.a + l.d * r.b,
            l.a * r.c + l.c * r.d,          l.b * r.c + l.d * r.d,
            l.a * r.tx + l.c * r.ty + l.tx, l.b * r.tx + l.d * r.ty + l.ty};
    // clang-format on
  }
  // The inverse transform; a singular one maps every point far away, so no hit test succeeds.
  Affine inverse() const;
};

}  // namespace stage
