// WideText.cpp: UTF-8 to wide text and back, with invalid bytes carried as lone surrogates.
#include "platform/core/WideText.h"

#include <cstdint>

// The escape of a byte that is not part of a valid sequence: U+DC80 ... U+DCFF for 0x80 ... 0xFF.
static const unsigned long escapeBase = 0xDC00;

// The code point of the valid UTF-8 sequence at text[*at] (advancing past it), or the escape of its
// first byte (advancing by one) when the sequence is malformed, cut short, overlong, a surrogate or
// past U+10FFFF.
static unsigned long DecodeOne(const unsigned char* text, size_t length, size_t* at)
{
    unsigned char lead = text[*at];
    int extra = lead < 0x80         ? 0
                : (lead >> 5) == 6  ? 1
                : (lead >> 4) == 14 ? 2
                : (lead >> 3) == 30 ? 3
                                    : -1;
    if (extra < 0 || *at + extra >= length)
    {
        ++*at;
        return lead < 0x80 ? lead : escapeBase + lead;
    }
    unsigned long code = extra == 0 ? lead : lead & (0x3F >> extra);
    for (int i = 1; i <= extra; ++i)
    {
        unsigned char next = text[*at + i];
        if ((next & 0xC0) != 0x80)
        {
            ++*at;
            return escapeBase + lead;
        }
        code = (code << 6) | (next & 0x3F);
    }
    static const unsigned long smallest[] = {0, 0x80, 0x800, 0x10000};
    if (code < smallest[extra] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
    {
        ++*at;
        return escapeBase + lead;
    }
    *at += extra + 1;
    return code;
}

std::wstring WideFromBytes(const char* text, size_t length)
{
    const unsigned char* bytes = reinterpret_cast<const unsigned char*>(text);
    std::wstring wide;
    wide.reserve(length);
    for (size_t at = 0; at < length;)
        wide += static_cast<WCHAR>(DecodeOne(bytes, length, &at));
    return wide;
}

// Appends the UTF-8 form of a code point below U+110000 that is no surrogate.
static void AppendUtf8(unsigned long c, std::string* out)
{
    if (c < 0x80)
        *out += static_cast<char>(c);
    else if (c < 0x800)
    {
        *out += static_cast<char>(0xC0 | (c >> 6));
        *out += static_cast<char>(0x80 | (c & 0x3F));
    }
    else if (c < 0x10000)
    {
        *out += static_cast<char>(0xE0 | (c >> 12));
        *out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        *out += static_cast<char>(0x80 | (c & 0x3F));
    }
    else
    {
        *out += static_cast<char>(0xF0 | (c >> 18));
        *out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        *out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        *out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

std::string BytesFromWide(const WCHAR* wide)
{
    std::string out;
    for (; *wide; ++wide)
    {
        // WCHAR may be signed: take its bits as an unsigned code.
        unsigned long c = static_cast<unsigned long>(static_cast<uint32_t>(*wide));
        if (c >= escapeBase + 0x80 && c <= escapeBase + 0xFF)
            out += static_cast<char>(c - escapeBase);
        else if ((c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF)
            AppendUtf8(0xFFFD, &out);
        else
            AppendUtf8(c, &out);
    }
    return out;
}
