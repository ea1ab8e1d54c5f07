// Colour.h: an RGB colour with 0..1 components, for the painters.
#pragma once

class CColour
{
  public:
    CColour() : r(0.0), g(0.0), b(0.0) {}
    CColour(double r, double g, double b) : r(r), g(g), b(b) {}

    CColour operator*(double s) const { return CColour(r * s, g * s, b * s); }
    CColour operator+(const CColour& c) const { return CColour(r + c.r, g + c.g, b + c.b); }
    // This colour blended toward `other` by t (0 keeps this, 1 gives other; t is clamped).
    CColour Mix(const CColour& other, double t) const
    {
        t = t < 0.0 ? 0.0 : t > 1.0 ? 1.0 : t;
        return CColour(r + (other.r - r) * t, g + (other.g - g) * t, b + (other.b - b) * t);
    }

    double r, g, b;
};
