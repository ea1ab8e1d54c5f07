// Feedback.cpp: reads the polygons of a GL_3D_COLOR_TEXTURE feedback buffer.
#include "tests/gl/Feedback.h"

#include <gtest/gtest.h>

#include "platform/gl.h"

// Steps through records made of a token, a corner count and the corners' floats; the returned
// pointers point into buffer, so they hold just as long as its storage does.
std::vector<std::vector<const float*>> ReadFeedbackPolygons(const std::vector<float>& buffer,
                                                            int used)
{
    std::vector<std::vector<const float*>> polygons;
    int k = 0;
    while (k < used)
    {
        const int token = static_cast<int>(buffer[k++]);
        if (token != GL_POLYGON_TOKEN)
        {
            // The length of another kind of record is not known here, so reading cannot resume
            // after it.
            ADD_FAILURE() << "unexpected feedback token " << token;
            break;
        }
        std::vector<const float*> corners(static_cast<size_t>(buffer[k++]));
        for (const float*& corner : corners)
        {
            corner = &buffer[k];
            k += kFedCornerFloats;
        }
        polygons.push_back(corners);
    }
    return polygons;
}
