// Vec3.h: the double-precision 3D vector the model builder works in (the model's +x forward, +z
// up).
#pragma once

#include <cmath>

class CVec3
{
  public:
    CVec3() : x(0.0), y(0.0), z(0.0) {}
    CVec3(double x, double y, double z) : x(x), y(y), z(z) {}

    CVec3 operator+(const CVec3& v) const { return CVec3(x + v.x, y + v.y, z + v.z); }
    CVec3 operator-(const CVec3& v) const { return CVec3(x - v.x, y - v.y, z - v.z); }
    CVec3 operator*(double s) const { return CVec3(x * s, y * s, z * s); }
    // Dot and cross products.
    double Dot(const CVec3& v) const { return x * v.x + y * v.y + z * v.z; }
    CVec3 Cross(const CVec3& v) const
    {
        return CVec3(y * v.z - z * v.y, z * v.x - x * v.z, x * v.y - y * v.x);
    }
    // The vector scaled to length 1; a zero vector stays zero.
    CVec3 Normalised() const
    {
        double length = std::sqrt(Dot(*this));
        return length > 0.0 ? *this * (1.0 / length) : *this;
    }

    double x, y, z;
};
