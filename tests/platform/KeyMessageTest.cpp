// KeyMessageTest.cpp: the key messages that every backend queues from a key's virtual key and
// DirectInput code carry the scan code and extended-key bit that Win32 gives that key.
#include <gtest/gtest.h>

#include "platform/core/MessageQueue.h"
#include "platform/dinput.h"
#include "platform/win32.h"
#include "tests/platform/TestWindow.h"

TEST(KeyMessage, ScanCodeAndExtendedBitComeFromTheDirectInputCode)
{
    CTestWindow window("keys", 100, 100);
    ASSERT_TRUE(window.Handle());
    // Num Lock and Pause share the scan code 0x45, and have the extended bit the other way round
    // from their DirectInput codes.
    static const struct
    {
        const char* name;
        int virtualKey;
        int dik;
        int scanCode;
        bool extended;
    } keys[] = {
        {"A", 'A', DIK_A, 0x1E, false},
        {"keypad -", VK_SUBTRACT, DIK_SUBTRACT, 0x4A, false},
        {"up", VK_UP, DIK_UP, 0x48, true},
        {"keypad Enter", VK_RETURN, DIK_NUMPADENTER, 0x1C, true},
        {"right Ctrl", VK_CONTROL, DIK_RCONTROL, 0x1D, true},
        {"Num Lock", VK_NUMLOCK, DIK_NUMLOCK, 0x45, true},
        {"Pause", VK_PAUSE, DIK_PAUSE, 0x45, false},
    };
    for (const auto& key : keys)
    {
        QueueKeyMessage(window.Handle(), key.virtualKey, key.dik, true, false, false);
        MSG message;
        ASSERT_TRUE(PeekMessageA(&message, window.Handle(), WM_KEYDOWN, WM_KEYDOWN, PM_REMOVE))
            << key.name;
        EXPECT_EQ(static_cast<WPARAM>(key.virtualKey), message.wParam) << key.name;
        EXPECT_EQ(key.scanCode, (message.lParam >> 16) & 0xFF) << key.name;
        EXPECT_EQ(key.extended, (message.lParam & (1 << 24)) != 0) << key.name;
    }
}
