// MessageTest.cpp: the message queue, input from the X display as window messages, and message
// boxes.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/seams/MessageBoxSeam.h"
#include "platform/linux/Sdl.h"
#include "platform/win32.h"
#include "tests/platform/TestWindow.h"
#include "tests/support/TempFolder.h"

// A posted message and the quit message alike: the loop peeks before it takes, and a peek that
// took the quit would leave the loop waiting for ever.
TEST(MessageQueue, PeekWithoutRemoveLeavesTheMessage)
{
    // The expected values are what a receiver reads back: the posted case carries 11 and 12
    // unchanged, while the quit case finds its exit code 3 in wParam and 0 in lParam.
    const struct
    {
        const char* what;
        std::function<void()> post;
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
    } cases[] = {
        {"posted", [] { PostMessageA(nullptr, WM_USER + 1, 11, 12); }, WM_USER + 1, 11, 12},
        {"quit", [] { PostQuitMessage(3); }, WM_QUIT, 3, 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        c.post();
        MSG first, second;
        ASSERT_TRUE(PeekMessageA(&first, nullptr, 0, 0, PM_NOREMOVE));
        // The second peek is the real check: it can succeed just because the first one left the
        // message in the queue.
        ASSERT_TRUE(PeekMessageA(&second, nullptr, 0, 0, PM_NOREMOVE));
        EXPECT_EQ(first.message, c.message);
        EXPECT_EQ(second.message, first.message);
        ASSERT_TRUE(PeekMessageA(&first, nullptr, 0, 0, PM_REMOVE));
        EXPECT_EQ(first.message, c.message);
        EXPECT_EQ(first.wParam, c.wParam);
        EXPECT_EQ(first.lParam, c.lParam);
        // With the same number as both ends of the filter, this looks for this one message.
        // Finding none shows that PM_REMOVE took it, so nothing is left over for the next case or
        // test.
        EXPECT_FALSE(PeekMessageA(&first, nullptr, c.message, c.message, PM_REMOVE));
    }
}

TEST(MessageQueue, QuitComesAfterTheMessagesBeforeIt)
{
    CTestWindow window("queue", 100, 100);
    PostMessageA(window.Handle(), WM_USER + 1, 1, 0);
    PostMessageA(window.Handle(), WM_USER + 2, 2, 0);
    PostQuitMessage(0);
    std::vector<UINT> order;
    MSG message;
    // GetMessageA returns 0 for WM_QUIT, which ends the loop, but still fills in the message. That
    // is why the checks after the loop can read the quit and its exit code from it.
    while (GetMessageA(&message, nullptr, 0, 0))
    {
        order.push_back(message.message);
        DispatchMessageA(&message);
    }
    EXPECT_EQ(message.message, static_cast<UINT>(WM_QUIT));
    EXPECT_EQ(message.wParam, 0u);
    // Other messages may follow the two posted ones, so the count is a lower bound, but nothing
    // may come ahead of them. The check is fatal because the next lines index the vector.
    ASSERT_GE(order.size(), 2u);
    EXPECT_EQ(order[0], static_cast<UINT>(WM_USER + 1));
    EXPECT_EQ(order[1], static_cast<UINT>(WM_USER + 2));
    EXPECT_EQ(window.Messages(WM_USER + 2).size(), 1u); // dispatched to the window's procedure
    // The quit is used up by the loop above. One left in the queue would end the message loop of a
    // later test in this process.
    EXPECT_FALSE(PeekMessageA(&message, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
}

TEST(MessageQueue, PostingToAGoneWindowFails)
{
    // The inner scope ends the window's life through its destructor, so the handle kept out here
    // names a window that has been destroyed.
    HWND gone;
    {
        CTestWindow window("gone", 50, 50);
        gone = window.Handle();
    }
    EXPECT_FALSE(PostMessageA(gone, WM_USER, 0, 0));
}

// The window shown and focused, its messages so far forgotten.
class InputTest : public ::testing::Test
{
  protected:
    // A fatal failure here makes googletest skip the test body. The order matters: gaining the
    // focus raises messages of its own, so they are pumped through the procedure first and then
    // cleared, or the tests would count them as their own input.
    void SetUp() override
    {
        ASSERT_NE(window.Handle(), nullptr);
        ASSERT_TRUE(window.ShowAndWaitForFocus());
        PumpWaiting();
        window.received.clear();
    }
    std::string Id() const { return std::to_string(window.XWindowId()); }

    CTestWindow window{"Input Test", 400, 300};
};

TEST_F(InputTest, TypedKeysArriveWithVirtualKeyCodes)
{
    // RunCommand returns when xdotool has finished, so the keys have been sent before the first
    // message is pumped. The expected list follows the order of the names here, and the left Shift
    // and Control are expected under the plain VK_SHIFT and VK_CONTROL.
    RunCommand("xdotool key --delay 30 a Left Escape KP_Add KP_Subtract F1 Return space 7 KP_1 "
               "Shift_L Control_L");
    const std::vector<int> expected = {'A',         VK_LEFT,    VK_ESCAPE, VK_ADD,
                                       VK_SUBTRACT, VK_F1,      VK_RETURN, VK_SPACE,
                                       '7',         VK_NUMPAD1, VK_SHIFT,  VK_CONTROL};
    // xdotool presses Num Lock first when it is off, to type KP_1; that key is not under test.
    auto withoutNumLock = [&](UINT message)
    {
        std::vector<CRecordedMessage> keys;
        for (const CRecordedMessage& m : window.Messages(message))
            if (m.wParam != VK_NUMLOCK)
                keys.push_back(m);
        return keys;
    };
    // The release of the last key ends the sequence, so once twelve releases are in, the presses
    // are in too. Num Lock is left out of the count, as its release would otherwise end the wait
    // one key early.
    ASSERT_TRUE(
        window.PumpUntil([&] { return withoutNumLock(WM_KEYUP).size() >= expected.size(); }));
    std::vector<CRecordedMessage> downs = withoutNumLock(WM_KEYDOWN);
    std::vector<CRecordedMessage> ups = withoutNumLock(WM_KEYUP);
    // The loop indexes both lists by the expected keys. The wait above already guarantees enough
    // releases, and this fatal check does the same for the presses.
    ASSERT_EQ(downs.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
    {
        EXPECT_EQ(downs[i].wParam, static_cast<WPARAM>(expected[i])) << i;
        EXPECT_EQ(ups[i].wParam, static_cast<WPARAM>(expected[i])) << i;
        EXPECT_EQ(LOWORD(downs[i].lParam), 1) << "repeat count";
        EXPECT_EQ(downs[i].lParam & (1 << 30), 0) << "a first press was up before";
        EXPECT_NE(ups[i].lParam & (1 << 30), 0) << "a release was down before";
    }
    // Bits 16 to 23 of lParam hold the scan code and bit 24 marks an extended key. Index 0 is the
    // A key, 1 is Left and 2 is Escape, which is not extended.
    EXPECT_EQ((downs[0].lParam >> 16) & 0xFF, 0x1E) << "scan code of A";
    EXPECT_NE(downs[1].lParam & (1 << 24), 0) << "arrows are extended keys";
    EXPECT_EQ(downs[2].lParam & (1 << 24), 0);
}

TEST_F(InputTest, HeldKeyRepeats)
{
    // The command blocks for the whole hold, so nothing is pumped until the key is up again, and
    // the presses and the release are then read in one go.
    RunCommand("xdotool keydown Up; sleep 1.2; xdotool keyup Up");
    ASSERT_TRUE(window.PumpUntil([&] { return !window.Messages(WM_KEYUP).empty(); }));
    std::vector<CRecordedMessage> downs = window.Messages(WM_KEYDOWN);
    // One real press and at least two repeats. Only the first may have bit 30 clear, since the key
    // was already down at the others.
    ASSERT_GE(downs.size(), 3u);
    EXPECT_EQ(downs[0].lParam & (1 << 30), 0);
    for (size_t i = 1; i < downs.size(); ++i)
    {
        EXPECT_EQ(downs[i].wParam, static_cast<WPARAM>(VK_UP));
        EXPECT_NE(downs[i].lParam & (1 << 30), 0) << "a repeat was down before";
    }
}

TEST_F(InputTest, MouseArrivesWithClientCoordinates)
{
    // Start elsewhere: a move onto where the pointer already is makes no motion event.
    RunCommand("xdotool mousemove --window " + Id() + " 7 9 sleep 0.1 mousemove --window " + Id() +
               " 123 45 sleep 0.1 click 1 sleep 0.1 click 3");
    // The right button's release is the last event of the command, so the moves and clicks before
    // it have arrived when it is seen.
    ASSERT_TRUE(window.PumpUntil([&] { return !window.Messages(WM_RBUTTONUP).empty(); }));
    std::vector<CRecordedMessage> moves = window.Messages(WM_MOUSEMOVE);
    ASSERT_FALSE(moves.empty());
    // The last move is the one checked, because the move to (7, 9) may be recorded as well. The
    // low word of lParam is x and the high word is y.
    EXPECT_EQ(LOWORD(moves.back().lParam), 123);
    EXPECT_EQ(HIWORD(moves.back().lParam), 45);
    const UINT buttons[] = {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_RBUTTONDOWN, WM_RBUTTONUP};
    // The state in wParam is the one after the event: a press includes its own button and a
    // release no longer does. The mask in the check below drops the other flags, such as those for
    // Shift and Control.
    const WPARAM held[] = {MK_LBUTTON, 0, MK_RBUTTON, 0};
    for (int i = 0; i < 4; ++i)
    {
        std::vector<CRecordedMessage> seen = window.Messages(buttons[i]);
        ASSERT_EQ(seen.size(), 1u) << buttons[i];
        EXPECT_EQ(LOWORD(seen[0].lParam), 123) << buttons[i];
        EXPECT_EQ(HIWORD(seen[0].lParam), 45) << buttons[i];
        EXPECT_EQ(seen[0].wParam & (MK_LBUTTON | MK_RBUTTON), held[i]) << buttons[i];
    }
}

TEST_F(InputTest, CapturedMouseLeftOfAndAboveTheWindowIsNegative)
{
    // The capture is what keeps mouse moves coming to this window once the pointer has left its
    // client area.
    SetCapture(window.Handle());
    EXPECT_EQ(GetCapture(), window.Handle());
    const int x = 200, y = 150; // room on the screen left of and above the client area
    SDL_SetWindowPosition(SdlWindowOf(window.Handle()), x, y);
    // The pointer is placed by the window's position as the X server has it.
    ASSERT_TRUE(window.PumpUntil(
        [&]
        {
            return RunCommand("xdotool getwindowgeometry " + Id()).find("Position: 200,150") !=
                   std::string::npos;
        }));
    // The first move is relative to the window and the second to the screen: 200 - 7 = 193 and 150
    // - 3 = 147, which is 7 left of and 3 above the client area's corner.
    RunCommand("xdotool mousemove --window " + Id() + " 10 10 sleep 0.1 mousemove " +
               std::to_string(x - 7) + " " + std::to_string(y - 3));
    ASSERT_TRUE(window.PumpUntil(
        [&]
        {
            // LOWORD gives an unsigned 16-bit value, so -7 comes out as 65529. The cast to SHORT
            // brings the sign back, and without it this wait would never end in success.
            std::vector<CRecordedMessage> moves = window.Messages(WM_MOUSEMOVE);
            return !moves.empty() && static_cast<SHORT>(LOWORD(moves.back().lParam)) < 0;
        }));
    LPARAM last = window.Messages(WM_MOUSEMOVE).back().lParam;
    EXPECT_EQ(static_cast<SHORT>(LOWORD(last)), -7);
    EXPECT_EQ(static_cast<SHORT>(HIWORD(last)), -3);
    ReleaseCapture();
    EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(InputTest, MouseMessagesStopWhileTurnedOff)
{
    SdlSetMouseMessages(false);
    // The key's message comes after the mouse's events, in the order the display sent them.
    RunCommand("xdotool mousemove --window " + Id() + " 30 30 click 1 key F8");
    // This is an EXPECT so that a timeout still reaches the next line. An ASSERT would return from
    // the test here and leave mouse messages off for the tests after it.
    EXPECT_TRUE(window.PumpUntil([&] { return !window.Messages(WM_KEYUP).empty(); }));
    SdlSetMouseMessages(true);
    EXPECT_TRUE(window.Messages(WM_MOUSEMOVE).empty());
    EXPECT_TRUE(window.Messages(WM_LBUTTONDOWN).empty());
}

TEST_F(InputTest, WindowCloseArrivesAsClose)
{
    HWND handle = window.Handle();
    RunCommand("xdotool windowclose " + Id());
    // The procedure records WM_CLOSE before it passes it to DefWindowProcA, but the condition is
    // tested again only after the pumping returns, so the default handling has run by the next
    // line.
    ASSERT_TRUE(window.PumpUntil([&] { return !window.Messages(WM_CLOSE).empty(); }));
    EXPECT_FALSE(IsWindow(handle)) << "the default handling of WM_CLOSE destroys the window";
}

TEST_F(InputTest, FocusChangesArriveAsActivation)
{
    // A second window takes the focus when it is shown; then the focus goes back and forth from
    // outside.
    CTestWindow other("Other Window", 200, 100);
    ASSERT_TRUE(other.ShowAndWaitForFocus());
    // Showing the second window moved the activation once already. Both records are emptied so
    // that index 0 below is the first change made from outside.
    window.received.clear();
    other.received.clear();
    RunCommand("xdotool windowfocus --sync " + Id());
    ASSERT_TRUE(window.PumpUntil([&] { return !window.Messages(WM_ACTIVATEAPP).empty(); }));
    EXPECT_EQ(window.Messages(WM_ACTIVATEAPP)[0].wParam, static_cast<WPARAM>(TRUE));
    EXPECT_EQ(GetFocus(), window.Handle());
    RunCommand("xdotool windowfocus --sync " + std::to_string(other.XWindowId()));
    ASSERT_TRUE(window.PumpUntil([&] { return window.Messages(WM_ACTIVATEAPP).size() >= 2; }));
    EXPECT_EQ(window.Messages(WM_ACTIVATEAPP)[1].wParam, static_cast<WPARAM>(FALSE));
    EXPECT_FALSE(SdlHasFocus(window.Handle()));
    // The second window sees the mirror image, a loss and then a gain. Nothing more is pumped
    // after the wait above, so both have been dispatched by then.
    std::vector<CRecordedMessage> otherActivations = other.Messages(WM_ACTIVATEAPP);
    ASSERT_EQ(otherActivations.size(), 2u);
    EXPECT_EQ(otherActivations[0].wParam, static_cast<WPARAM>(FALSE));
    EXPECT_EQ(otherActivations[1].wParam, static_cast<WPARAM>(TRUE));
}

// The strings are copies, so they stay readable after the call that passed them. captionNull keeps
// a null caption apart from an empty one, as both are stored as an empty string.
struct CShownBox
{
    HWND owner;
    std::string text;
    bool captionNull;
    std::string caption;
    UINT type;
};
static std::vector<CShownBox> shownBoxes;

// The IDOK returned here is the answer the caller of MessageBoxA gets, which the test checks. Null
// text is replaced because a std::string cannot be built from a null pointer.
static int RecordBox(HWND owner, const char* text, const char* caption, UINT type)
{
    shownBoxes.push_back(
        {owner, text ? text : "", caption == nullptr, caption ? caption : "", type});
    return IDOK;
}

TEST(MessageBox, SeamSeesEveryBoxAsCalled)
{
    CTestWindow window("boxes", 100, 100);
    PlatformSetMessageBoxHook(RecordBox);
    EXPECT_EQ(MessageBoxA(nullptr, "ERROR: Creating OpenGL Window!", nullptr, MB_OK), IDOK);
    EXPECT_EQ(MessageBoxA(window.Handle(), "Audio file not found!", "ERROR!", MB_OK), IDOK);
    // The hook comes out before the fatal check below, so a failure there cannot leave it in place
    // and keep the next test from getting a real box.
    PlatformSetMessageBoxHook(nullptr);
    ASSERT_EQ(shownBoxes.size(), 2u);
    EXPECT_EQ(shownBoxes[0].owner, nullptr);
    EXPECT_EQ(shownBoxes[0].text, "ERROR: Creating OpenGL Window!");
    EXPECT_TRUE(shownBoxes[0].captionNull);
    EXPECT_EQ(shownBoxes[1].owner, window.Handle());
    EXPECT_EQ(shownBoxes[1].caption, "ERROR!");
    EXPECT_EQ(shownBoxes[1].type, static_cast<UINT>(MB_OK));
}

TEST(MessageBox, RealBoxIsAnsweredAndFocusComesBack)
{
    CTestWindow window("Box Owner", 200, 100);
    ASSERT_TRUE(window.ShowAndWaitForFocus());
    // Answer the box from outside once it is mapped: its title is not searchable, so find it in the
    // tree.
    std::string answer =
        "( for i in $(seq 50); do sleep 0.1; id=$(xwininfo -root -tree | grep '\"Box Caption\"' |"
        " awk '{print $1}' | head -1); if [ -n \"$id\" ]; then sleep 0.3;"
        " xdotool key --window $id Return; break; fi; done ) &";
    // The trailing & puts the search in the background, so this returns at once and the key can be
    // sent while MessageBoxA blocks. It makes up to 50 tries 0.1 seconds apart, about five seconds
    // in all.
    std::system(answer.c_str());
    EXPECT_EQ(MessageBoxA(window.Handle(), "Press OK", "Box Caption", MB_OK), IDOK);
    EXPECT_TRUE(window.PumpUntil([&] { return SdlHasFocus(window.Handle()); }));
}

// Children of the no-display tests run this binary again with one of these set to the case to run.
static const char* const kChildCase = "PLATFORM_NO_DISPLAY_CASE";

TEST(NoDisplayChild, CreationFailsAndBoxesGoToStandardError)
{
    // An ordinary run of the whole binary meets this test too, with a display present, where its
    // expectations would not hold. The variable is set by the parent test just before it starts
    // the child.
    if (!std::getenv(kChildCase))
        GTEST_SKIP() << "runs only as the child of NoDisplay";
    RegisterTestWindowClass();
    CTestWindow window("never", 100, 100);
    EXPECT_EQ(window.Handle(), nullptr);
    EXPECT_EQ(MessageBoxA(nullptr, "no display here", nullptr, MB_OK), IDOK);
    EXPECT_EQ(ChangeDisplaySettingsA(nullptr, 0), DISP_CHANGE_FAILED);
}

TEST(NoDisplay, CreationFailsCleanlyInAChild)
{
    const struct
    {
        const char* name;
        const char* display; // null: unset
        const char* driver;  // null: unset
    } cases[] = {
        {"no DISPLAY, no driver asked", nullptr, nullptr},
        {"closed display, no driver asked", ":197", nullptr},
        {"closed display, x11 asked", ":197", "x11"},
    };
    for (const auto& c : cases)
    {
        CTempFolder folder("no-display");
        std::string errors = folder.File("no_display_stderr.txt");
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0)
        {
            // The environment is changed after the fork, so the parent keeps its own display for
            // the remaining tests.
            c.display ? setenv("DISPLAY", c.display, 1) : unsetenv("DISPLAY");
            c.driver ? setenv("SDL_VIDEODRIVER", c.driver, 1) : unsetenv("SDL_VIDEODRIVER");
            setenv(kChildCase, c.name, 1);
            // The redirection is made before execl and carries over into the new program, so its
            // error output lands in the file. Leaving by _exit skips the exit handlers and
            // buffered output copied from the parent.
            if (!freopen(errors.c_str(), "w", stderr))
                _exit(3);
            // Starting the binary afresh gives the child no SDL state from the parent. execl
            // returns only on failure, so exit code 2 means that the program did not start, and 3
            // that the redirection failed.
            execl("/proc/self/exe", "platform_tests", "--gtest_filter=NoDisplayChild.*",
                  "--no-display", nullptr);
            _exit(2);
        }
        int status = 0;
        // The file is read after the child has ended, when its output is complete.
        ASSERT_EQ(waitpid(child, &status, 0), child);
        std::ifstream file(errors);
        std::stringstream text;
        text << file.rdbuf();
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << c.name << "\n" << text.str();
        // The box was called with a null caption, for which Win32 uses the title "Error", so that
        // word comes before the text.
        EXPECT_NE(text.str().find("Error: no display here"), std::string::npos) << c.name << "\n"
                                                                                << text.str();
        EXPECT_NE(text.str().find("no display can be opened"), std::string::npos) << c.name;
    }
}
