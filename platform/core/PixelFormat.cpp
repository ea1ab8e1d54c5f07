// PixelFormat.cpp: choosing, describing and reading a window's pixel format from the formats the
// backend offers, alike for every backend.
#include "platform/core/Backend.h"

#include <algorithm>
#include <cstring>

#include "platform/core/WindowBase.h"

// How far an offered size is from the asked one: more is a small cost, less a large one.
static int SizeCost(int offered, int asked)
{
    return offered >= asked ? offered - asked : 64 * (asked - offered);
}

// -1 for a format that cannot serve the request at all.
static int FormatCost(const PIXELFORMATDESCRIPTOR& offered, const PIXELFORMATDESCRIPTOR& asked)
{
    const DWORD needed = asked.dwFlags & (PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL);
    if ((offered.dwFlags & needed) != needed || offered.iPixelType != asked.iPixelType)
        return -1;
    int cost = 0;
    bool askedDouble = (asked.dwFlags & PFD_DOUBLEBUFFER) != 0;
    bool offeredDouble = (offered.dwFlags & PFD_DOUBLEBUFFER) != 0;
    if (!(asked.dwFlags & PFD_DOUBLEBUFFER_DONTCARE) && askedDouble != offeredDouble)
        cost += 10000;
    cost += 4 * SizeCost(offered.cColorBits, asked.cColorBits);
    cost += SizeCost(offered.cAlphaBits, asked.cAlphaBits);
    if (!(asked.dwFlags & PFD_DEPTH_DONTCARE))
        cost += 2 * SizeCost(offered.cDepthBits, asked.cDepthBits);
    cost += SizeCost(offered.cStencilBits, asked.cStencilBits);
    return cost;
}

int WINAPI ChoosePixelFormat(HDC dc, const PIXELFORMATDESCRIPTOR* request)
{
    if (!CWindowBase::FromDc(dc) || !request)
        return 0;
    const std::vector<PIXELFORMATDESCRIPTOR>& formats = BackendOfferedFormats();
    int best = 0;
    int bestCost = 0;
    for (size_t i = 0; i < formats.size(); ++i)
    {
        int cost = FormatCost(formats[i], *request);
        if (cost >= 0 && (best == 0 || cost < bestCost))
            best = static_cast<int>(i) + 1, bestCost = cost;
    }
    return best;
}

int WINAPI DescribePixelFormat(HDC dc, int format, UINT size, LPPIXELFORMATDESCRIPTOR descriptor)
{
    const std::vector<PIXELFORMATDESCRIPTOR>& formats = BackendOfferedFormats();
    int count = static_cast<int>(formats.size());
    if (!CWindowBase::FromDc(dc) || format < 1 || format > count)
        return descriptor || format != 0 ? 0 : count;
    if (descriptor)
        std::memcpy(descriptor, &formats[format - 1],
                    std::min(size, static_cast<UINT>(sizeof *descriptor)));
    return count;
}

int WINAPI GetPixelFormat(HDC dc)
{
    CWindowBase* window = CWindowBase::FromDc(dc);
    return window ? window->pixelFormat : 0;
}
