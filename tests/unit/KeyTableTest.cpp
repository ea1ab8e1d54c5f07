// KeyTableTest.cpp: every key the engine listens to, in the key table of each backend (SDL's, and
// the browser's built here natively): it gives the DirectInput code and the virtual key it must,
// and no other key of the table gives either.
#include "platform/dinput.h"
#include "platform/linux/Events.h"
#include "platform/web/Browser.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

// The keys the engine polls through DirectInput (W, S, A, D, keypad + and -, Escape) and those its
// window-message fallback hears (the arrows, keypad + and -, Escape), with the codes each must
// give.
static const struct SEngineKey
{
    SDL_Scancode scancode;
    const char* domCode;
    int dik;
    int virtualKey;
} engineKeys[] = {
    {SDL_SCANCODE_W, "KeyW", DIK_W, 'W'},
    {SDL_SCANCODE_S, "KeyS", DIK_S, 'S'},
    {SDL_SCANCODE_A, "KeyA", DIK_A, 'A'},
    {SDL_SCANCODE_D, "KeyD", DIK_D, 'D'},
    {SDL_SCANCODE_KP_PLUS, "NumpadAdd", DIK_ADD, VK_ADD},
    {SDL_SCANCODE_KP_MINUS, "NumpadSubtract", DIK_SUBTRACT, VK_SUBTRACT},
    {SDL_SCANCODE_ESCAPE, "Escape", DIK_ESCAPE, VK_ESCAPE},
    {SDL_SCANCODE_UP, "ArrowUp", DIK_UP, VK_UP},
    {SDL_SCANCODE_DOWN, "ArrowDown", DIK_DOWN, VK_DOWN},
    {SDL_SCANCODE_LEFT, "ArrowLeft", DIK_LEFT, VK_LEFT},
    {SDL_SCANCODE_RIGHT, "ArrowRight", DIK_RIGHT, VK_RIGHT},
};

// Every key of one backend's table, by the DirectInput code and by the virtual key it gives.
struct SKeysByCode
{
    std::map<int, std::vector<std::string>> dik, virtualKey;

    void Add(const std::string& key, int givenDik, int givenVirtualKey)
    {
        dik[givenDik].push_back(key);
        virtualKey[givenVirtualKey].push_back(key);
    }
};

// Each engine key, named as the backend names it, is the one key of the table that gives its
// DirectInput code and the one that gives its virtual key.
static void ExpectEngineKeysAlone(SKeysByCode& table, std::string (*nameOf)(const SEngineKey&))
{
    for (const SEngineKey& key : engineKeys)
    {
        std::vector<std::string> alone = {nameOf(key)};
        EXPECT_EQ(alone, table.dik[key.dik]) << "the keys that give " << nameOf(key) << "'s code";
        EXPECT_EQ(alone, table.virtualKey[key.virtualKey])
            << "the keys that give " << nameOf(key) << "'s virtual key";
    }
}

TEST(KeyTable, SdlGivesEachEngineKeyItsOwnCodes)
{
    SKeysByCode table;
    for (int scancode = 0; scancode < SDL_NUM_SCANCODES; ++scancode)
    {
        int virtualKey = 0, dik = 0;
        if (SdlKeyCodes(scancode, &virtualKey, &dik))
            table.Add(SDL_GetScancodeName(static_cast<SDL_Scancode>(scancode)), dik, virtualKey);
    }
    ExpectEngineKeysAlone(table, [](const SEngineKey& key)
                          { return std::string(SDL_GetScancodeName(key.scancode)); });
}

TEST(KeyTable, BrowserGivesEachEngineKeyItsOwnCodes)
{
    SKeysByCode table;
    for (size_t i = 0; const char* code = BrowserKeyCodeAt(i); ++i)
    {
        int virtualKey = 0, dik = 0;
        ASSERT_TRUE(BrowserKeyCodes(code, &virtualKey, &dik)) << code;
        table.Add(code, dik, virtualKey);
    }
    ExpectEngineKeysAlone(table, [](const SEngineKey& key) { return std::string(key.domCode); });
}
