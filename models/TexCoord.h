// TexCoord.h: one texture coordinate of an MD2 model, in texture space (0 to 1 across the skin).
#pragma once

// s across the skin's width, t across its height (t = 0 is the first stored row of the image).
struct TexCoord
{
    float s;
    float t;
};
