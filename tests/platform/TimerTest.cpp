// TimerTest.cpp: the performance counter, local memory, the current directory and text conversion.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <unistd.h>

#include "platform/win32.h"

// Calls the platform layer's Win32 functions directly and compares their answers with fixed values
// or, for the directory, with what getcwd says. The tests share no state of their own and can run
// in any order. Elapsed time is judged by order and wide bounds alone, while text conversion runs
// from a table that gives the exact count and characters for each input.
TEST(PerformanceCounter, NeverRunsBackwards)
{
    LARGE_INTEGER frequency;
    ASSERT_TRUE(QueryPerformanceFrequency(&frequency));
    EXPECT_GT(frequency.QuadPart, 0);
    LARGE_INTEGER previous, now;
    ASSERT_TRUE(QueryPerformanceCounter(&previous));
    for (int i = 0; i < 100000; ++i)
    {
        QueryPerformanceCounter(&now);
        // Equal readings pass, since two calls can fall within one tick; only a step back fails.
        // The assertion ends the test at the first one.
        ASSERT_GE(now.QuadPart, previous.QuadPart);
        previous = now;
    }
    EXPECT_FALSE(QueryPerformanceCounter(nullptr));
    EXPECT_FALSE(QueryPerformanceFrequency(nullptr));
}

TEST(PerformanceCounter, ASleepIsASmallPositiveStep)
{
    LARGE_INTEGER frequency, before, after;
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&before);
    Sleep(2);
    QueryPerformanceCounter(&after);
    // Ticks over ticks per second give seconds: at a frequency of 1000000000, 2000000 ticks are
    // 0.002. The cast makes it a floating-point division; in integers the result would be 0.
    double seconds = static_cast<double>(after.QuadPart - before.QuadPart) / frequency.QuadPart;
    EXPECT_GE(seconds, 0.002);
    EXPECT_LT(seconds, 10.0); // a sanity bound on the units, not a speed goal
}

TEST(LocalMemory, ZeroInitialisedBlock)
{
    unsigned char* block = static_cast<unsigned char*>(LocalAlloc(LMEM_ZEROINIT, 8 + 4 * 256));
    ASSERT_NE(block, nullptr);
    for (int i = 0; i < 8 + 4 * 256; ++i)
        ASSERT_EQ(block[i], 0) << i;
    // LocalFree answers null on success and the handle itself on failure.
    EXPECT_EQ(LocalFree(block), nullptr);
}

TEST(CurrentDirectory, MatchesTheProcesssAndReportsTheRoomNeeded)
{
    char expected[4096];
    ASSERT_NE(getcwd(expected, sizeof expected), nullptr);
    const DWORD length = static_cast<DWORD>(std::strlen(expected));
    char buffer[MAX_PATH];
    ASSERT_LT(length, static_cast<DWORD>(MAX_PATH));
    EXPECT_EQ(GetCurrentDirectoryA(MAX_PATH, buffer), length);
    EXPECT_STREQ(buffer, expected);
    char tiny[2] = {'x', 'y'};
    // When the room is too small the answer counts the terminator, on success it does not: "/tmp"
    // would give 5 here and 4 above.
    EXPECT_EQ(GetCurrentDirectoryA(sizeof tiny, tiny), length + 1);
    EXPECT_EQ(tiny[0], 'x') << "a buffer too small is left alone";
}

TEST(MultiByteToWideChar, ConvertsAsWin32Counts)
{
    const struct
    {
        const char* name;
        const char* text;
        int length;
        int room;
        int result;
        std::wstring wide; // what lands in the buffer, terminator included when counted
    } cases[] = {
        {"terminated", "ambient.wav", -1, 260, 12, std::wstring(L"ambient.wav", 12)},
        {"counted, no terminator", "abc", 3, 260, 3, L"abc"},
        {"size query", "abc", -1, 0, 4, L""},
        {"buffer too small", "abcdef", -1, 3, 0, L""},
        {"empty terminated", "", -1, 260, 1, std::wstring(1, L'\0')},
        {"two-byte UTF-8", "caf\xC3\xA9", -1, 260, 5, std::wstring(L"caf\u00E9", 5)},
        // Bytes that are not UTF-8 are kept, each as the lone surrogate U+DC00 + byte.
        {"stray continuation byte", "a\x80z", 3, 260, 3, L"a\xDC80z"},
        {"cut sequence at the end", "a\xE2\x82", 3, 260, 3, L"a\xDCE2\xDC82"},
        {"Latin-1 folder name", "/tmp/caf\xE9", -1, 260, 10, std::wstring(L"/tmp/caf\xDCE9", 10)},
        {"zero length", "abc", 0, 260, 0, L""},
    };
    for (const auto& c : cases)
    {
        WCHAR wide[260];
        // The '#' filling keeps leftover memory from passing for a character or terminator that
        // the call never wrote.
        std::wmemset(wide, L'#', 260);
        // A room of 0 goes with a null buffer, the Win32 way to ask for the size: "abc" with
        // length -1 answers 4.
        int result =
            MultiByteToWideChar(CP_ACP, 0, c.text, c.length, c.room ? wide : nullptr, c.room);
        EXPECT_EQ(result, c.result) << c.name;
        if (result > 0 && c.room > 0)
        {
            // Building the string with a length keeps the terminator in the comparison, so
            // "ambient.wav" compares 12 characters.
            EXPECT_EQ(std::wstring(wide, result), c.wide) << c.name;
        }
    }
    EXPECT_EQ(MultiByteToWideChar(CP_ACP, 0, nullptr, -1, nullptr, 0), 0);
}
