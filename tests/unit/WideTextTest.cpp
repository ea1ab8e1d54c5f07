// WideTextTest.cpp: the layer's byte string <-> wide text conversion keeps every byte string, valid
// UTF-8 or not.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/WideText.h"

static std::wstring Wide(const std::string& bytes)
{
    return WideFromBytes(bytes.data(), bytes.size());
}

// The code units of wide text, compared as numbers: gtest prints them readably, and valgrind
// follows the comparison (the C library's vector wmemcmp reads past the end in a way it takes for a
// fault).
static std::vector<uint32_t> Codes(const std::wstring& wide)
{
    return std::vector<uint32_t>(wide.begin(), wide.end());
}

TEST(WideTextTest, ValidUtf8BecomesCodePointsAndAnyOtherByteItsEscape)
{
    struct SCase
    {
        const char* name;
        std::string bytes;
        std::wstring wide;
    };
    const SCase cases[] = {
        {"ASCII path", "/home/ambient.wav", L"/home/ambient.wav"},
        {"two, three and four bytes", "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x8E\xB5",
         L"\u00E9\u20AC\U0001F3B5"},
        {"Latin-1 folder", "caf\xE9", L"caf\xDCE9"},
        {"Latin-1 byte before ASCII", "\xE9t\xE9", L"\xDCE9t\xDCE9"},
        {"stray continuation", "a\x80z", L"a\xDC80z"},
        {"sequence cut at the end", "a\xE2\x82", L"a\xDCE2\xDC82"},
        {"sequence cut by ASCII", "\xE2\x82z", L"\xDCE2\xDC82z"},
        {"overlong slash", "\xC0\xAF", L"\xDCC0\xDCAF"},
        {"overlong NUL", "\xC0\x80", L"\xDCC0\xDC80"},
        {"overlong three bytes", "\xE0\x80\xAF", L"\xDCE0\xDC80\xDCAF"},
        {"overlong four bytes", "\xF0\x80\x80\xAF", L"\xDCF0\xDC80\xDC80\xDCAF"},
        {"encoded surrogate", "\xED\xB3\xA9", L"\xDCED\xDCB3\xDCA9"},
        {"past U+10FFFF", "\xF4\x90\x80\x80", L"\xDCF4\xDC90\xDC80\xDC80"},
        {"lead bytes that never start a sequence", "\xF8\xFE\xFF", L"\xDCF8\xDCFE\xDCFF"},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Codes(Wide(c.bytes)), Codes(c.wide));
        EXPECT_EQ(BytesFromWide(c.wide.c_str()), c.bytes);
    }
}

TEST(WideTextTest, EveryByteAloneAndEveryPairOfBytesComesBackUnchanged)
{
    for (int first = 1; first < 256; ++first)
    {
        std::string alone(1, static_cast<char>(first));
        ASSERT_EQ(BytesFromWide(Wide(alone).c_str()), alone) << "byte " << first;
        for (int second = 1; second < 256; ++second)
        {
            std::string pair = alone + static_cast<char>(second);
            ASSERT_EQ(BytesFromWide(Wide(pair).c_str()), pair)
                << "bytes " << first << ", " << second;
        }
    }
}

// Wide text that no byte string yields still becomes bytes: the replacement character.
TEST(WideTextTest, OtherSurrogatesAndValuesPastTheLastCodePointBecomeTheReplacementCharacter)
{
    const std::wstring wide = {L'a', static_cast<wchar_t>(0xD800), static_cast<wchar_t>(0xDC7F),
                               static_cast<wchar_t>(0x110000), L'z'};
    EXPECT_EQ(BytesFromWide(wide.c_str()), "a\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBDz");
}
