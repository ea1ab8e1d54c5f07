// Vector3.h: the three-component float vector of the scene (y is up).
#pragma once

#include <cmath>

class CVector3
{
  public:
    CVector3() : x(0.0f), y(0.0f), z(0.0f) {}
    CVector3(float x, float y, float z) : x(x), y(y), z(z) {}

    CVector3 operator+(const CVector3& v) const { return CVector3(x + v.x, y + v.y, z + v.z); }
    CVector3 operator-(const CVector3& v) const { return CVector3(x - v.x, y - v.y, z - v.z); }
    CVector3 operator*(float s) const { return CVector3(x * s, y * s, z * s); }
    CVector3& operator+=(const CVector3& v)
    {
        x += v.x;
        y += v.y;
        z += v.z;
        return *this;
    }
    bool operator==(const CVector3& v) const { return x == v.x && y == v.y && z == v.z; }

    // Euclidean length over all three components.
    float Length() const { return std::sqrt(x * x + y * y + z * z); }

    float x, y, z;
};
