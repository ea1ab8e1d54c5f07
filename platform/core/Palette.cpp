// Palette.cpp: logical palettes, selected into a window's device context. Every display the layer
// draws on is true colour, so realising one changes nothing, but each call keeps its meaning.
#include <algorithm>
#include <vector>

#include "platform/core/WindowBase.h"

// A logical palette and its entries.
struct CPalette
{
    std::vector<PALETTEENTRY> entries;
};

static std::vector<CPalette*> palettes;

static CPalette* FindPalette(HGDIOBJ object)
{
    for (CPalette* palette : palettes)
        if (palette == object)
            return palette;
    return nullptr;
}

HPALETTE WINAPI CreatePalette(const LOGPALETTE* logical)
{
    if (!logical || logical->palNumEntries == 0)
        return nullptr;
    CPalette* palette = new CPalette;
    palette->entries.assign(logical->palPalEntry, logical->palPalEntry + logical->palNumEntries);
    palettes.push_back(palette);
    return reinterpret_cast<HPALETTE>(palette);
}

HPALETTE WINAPI SelectPalette(HDC dc, HPALETTE palette, BOOL)
{
    CWindowBase* window = CWindowBase::FromDc(dc);
    if (!window || (palette && !FindPalette(palette)))
        return nullptr;
    HPALETTE previous = window->palette;
    window->palette = palette;
    return previous;
}

UINT WINAPI RealizePalette(HDC)
{
    return 0;
}

BOOL WINAPI UnrealizeObject(HGDIOBJ object)
{
    return FindPalette(object) ? TRUE : FALSE;
}

// A deleted palette is no longer selected anywhere, so no window hands it out again.
BOOL WINAPI DeleteObject(HGDIOBJ object)
{
    CPalette* palette = FindPalette(object);
    if (!palette)
        return FALSE;
    for (CWindowBase* window : CWindowBase::All())
        if (window->palette == object)
            window->palette = nullptr;
    palettes.erase(std::find(palettes.begin(), palettes.end(), palette));
    delete palette;
    return TRUE;
}
