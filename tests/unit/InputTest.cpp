// InputTest.cpp: the input object and its devices against scripted DirectInput devices, and the
// set-up's fallback.
#include "input/Input.h"
#include "input/Joystick.h"
#include "input/Keyboard.h"
#include "input/Mouse.h"
#include "platform/seams/DirectInputSeam.h"

#include <gtest/gtest.h>

#include <cstring>
#include <deque>
#include <string>
#include <vector>

// A device that logs every call into a shared log and answers reads and acquisitions from scripts
// (success when a script runs out). A successful read fills the buffer with the device's fill byte.
class FakeDevice : public IDirectInputDevice8A
{
  public:
    // The log is borrowed and shared, so calls from several devices land in one sequence and a
    // test can check the order between them, not just within one device.
    FakeDevice(std::string name, std::vector<std::string>* log) : name(std::move(name)), log(log) {}
    virtual ~FakeDevice() = default;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void**) override { return E_NOINTERFACE; }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++refs; }
    // Only counts down and never deletes, because the fakes are plain members of FakeDirectInput.
    // CreateDevice does not raise the count, so refs is meaningful only while one device object at
    // a time has used the fake: it then goes from 1 to 0.
    ULONG STDMETHODCALLTYPE Release() override
    {
        Log("Release");
        return --refs;
    }
    HRESULT STDMETHODCALLTYPE Acquire() override
    {
        Log("Acquire");
        return Next(acquireResults);
    }
    HRESULT STDMETHODCALLTYPE Unacquire() override
    {
        Log("Unacquire");
        return DI_OK;
    }
    // The size goes into the log so that a test also checks how much was asked for: 256 bytes for
    // the keyboard, 16 for the mouse. On a failure the buffer stays untouched, which the tests for
    // failed reads depend on.
    HRESULT STDMETHODCALLTYPE GetDeviceState(DWORD size, LPVOID data) override
    {
        Log("GetDeviceState " + std::to_string(size));
        HRESULT result = Next(readResults);
        if (SUCCEEDED(result))
            memset(data, fill, size);
        return result;
    }
    // The formats are told apart by the address of DirectInput's global objects, so a copy with
    // equal contents would be logged as "?".
    HRESULT STDMETHODCALLTYPE SetDataFormat(LPCDIDATAFORMAT format) override
    {
        Log(format == &c_dfDIKeyboard ? "SetDataFormat keyboard"
            : format == &c_dfDIMouse  ? "SetDataFormat mouse"
                                      : "SetDataFormat ?");
        return DI_OK;
    }
    // The flags are logged as one decimal number, so the expected strings hold the combined bits.
    // A handle other than fakeWindow changes the logged text and so fails the comparison.
    HRESULT STDMETHODCALLTYPE SetCooperativeLevel(HWND window, DWORD flags) override
    {
        Log("SetCooperativeLevel " + std::to_string(flags) +
            (window == fakeWindow ? "" : " wrong window"));
        return DI_OK;
    }

    static HWND fakeWindow;
    std::string name;
    std::vector<std::string>* log;
    // Results for the coming calls, one taken from the front per call. Entries that are not used
    // stay for the next call, so a test that wants a fresh script assigns the whole deque.
    std::deque<HRESULT> readResults;
    std::deque<HRESULT> acquireResults;
    // DirectInput reports a pressed key or button by the high bit of its byte, so by default a
    // successful read looks like everything held down.
    BYTE fill = 0x80;
    ULONG refs = 1;

  private:
    void Log(const std::string& call) { log->push_back(name + " " + call); }
    static HRESULT Next(std::deque<HRESULT>& script)
    {
        if (script.empty())
            return DI_OK;
        HRESULT result = script.front();
        script.pop_front();
        return result;
    }
};
// The handle is only compared, never used as a window, so any recognisable value other than null
// will do.
HWND FakeDevice::fakeWindow = reinterpret_cast<HWND>(0x1234);

// Hands out one keyboard and one mouse fake, or nothing when told to fail.
class FakeDirectInput : public IDirectInput8A
{
  public:
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void**) override { return E_NOINTERFACE; }
    ULONG STDMETHODCALLTYPE AddRef() override { return 1; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }
    // The result is cleared first, so a refused creation leaves the caller with null. What is
    // handed out points to members of this object, which must therefore outlive the devices built
    // on it. Any GUID other than the two system ones gets DIERR_DEVICENOTREG.
    HRESULT STDMETHODCALLTYPE CreateDevice(REFGUID guid, LPDIRECTINPUTDEVICE8A* device,
                                           LPUNKNOWN) override
    {
        *device = nullptr;
        if (failCreate)
            return DIERR_DEVICENOTREG;
        *device = guid == GUID_SysKeyboard ? &keyboard : guid == GUID_SysMouse ? &mouse : nullptr;
        return *device ? DI_OK : DIERR_DEVICENOTREG;
    }

    std::vector<std::string> log;
    // Both fakes keep the address of this object's log, so a copied FakeDirectInput would still
    // write into the log of the original.
    FakeDevice keyboard{"keyboard", &log};
    FakeDevice mouse{"mouse", &log};
    bool failCreate = false;
};

// gtest builds a new fixture for each test, so log, scripts and reference counts start fresh.
// Devices that a test body holds as locals are destroyed before directInput.
class InputDevices : public testing::Test
{
  protected:
    FakeDirectInput directInput;
    HWND window = FakeDevice::fakeWindow;
};

// The whole log is compared, so an extra call fails as surely as a missing one. The cases pin a
// difference: the mouse constructor ends with a read, the keyboard constructor stops after
// acquiring.
TEST_F(InputDevices, ConstructorsSetUpAcquireAndReadOnce)
{
    struct Case
    {
        const char* name;
        bool mouse;
        bool exclusive;
        std::vector<std::string> calls;
    } cases[] = {
        {"keyboard",
         false,
         false,
         {"keyboard SetDataFormat keyboard", "keyboard SetCooperativeLevel 6", "keyboard Acquire"}},
        {"exclusive mouse",
         true,
         true,
         {"mouse SetDataFormat mouse", "mouse SetCooperativeLevel 21", "mouse Acquire",
          "mouse GetDeviceState 16"}},
        {"shared mouse",
         true,
         false,
         {"mouse SetDataFormat mouse", "mouse SetCooperativeLevel 6", "mouse Acquire",
          "mouse GetDeviceState 16"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Destroying the device of the previous case logs calls too, so each case has to start
        // from an empty log.
        directInput.log.clear();
        if (c.mouse)
        {
            CMouse mouse(&directInput, window, c.exclusive);
            EXPECT_EQ(c.calls, directInput.log);
            EXPECT_EQ(0x80, mouse.state.rgbButtons[0]) << "the first read lands in state";
        }
        else
        {
            CKeyboard keyboard(&directInput, window);
            EXPECT_EQ(c.calls, directInput.log);
            // ASSERT stops at the first wrong key instead of reporting up to 256 of them.
            for (BYTE key : keyboard.keys)
                ASSERT_EQ(0, key) << "keys start cleared";
        }
    }
}

// One table drives both devices, since they must follow the same sequence: read, on failure
// acquire, and read again only if that worked. With a lost read and a refused acquisition the
// sequence ends after two calls and Update returns false.
TEST_F(InputDevices, UpdateReadsThenReacquiresOnceThenReadsAgain)
{
    struct Case
    {
        const char* name;
        std::deque<HRESULT> reads;
        std::deque<HRESULT> acquires;
        bool result;
        int calls; // after the first read: the acquisition and the second read, when they happen
        bool filled;
    } cases[] = {
        {"read succeeds", {DI_OK}, {}, true, 1, true},
        {"lost, acquire fails", {DIERR_INPUTLOST}, {DIERR_OTHERAPPHASPRIO}, false, 2, false},
        {"lost, re-acquired", {DIERR_INPUTLOST, DI_OK}, {DI_OK}, true, 3, true},
        {"not acquired, re-acquired, read fails",
         {DIERR_NOTACQUIRED, DIERR_INPUTLOST},
         {DI_OK},
         false,
         3,
         false},
    };
    // Both are built before any script is set, because the constructors acquire and the mouse also
    // reads, which would use up entries meant for Update.
    CKeyboard keyboard(&directInput, window);
    CMouse mouse(&directInput, window, true);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        for (FakeDevice* device : {&directInput.keyboard, &directInput.mouse})
        {
            device->readResults = c.reads;
            device->acquireResults = c.acquires;
            device->fill = 0x80;
        }
        // 0x11 differs from both 0 and the fill byte 0x80, so an untouched buffer can be told from
        // a cleared one and from a filled one.
        memset(keyboard.keys, 0x11, sizeof(keyboard.keys));
        memset(&mouse.state, 0x11, sizeof(mouse.state));
        directInput.log.clear();

        EXPECT_EQ(c.result, keyboard.Update());
        EXPECT_EQ(c.result, mouse.Update());

        std::vector<std::string> expected;
        const char* steps[] = {"GetDeviceState", "Acquire", "GetDeviceState"};
        // The calls made are a prefix of steps, and only step 1, the acquisition, has no size
        // after it. For calls = 2 this gives "keyboard GetDeviceState 256" and "keyboard Acquire".
        for (int i = 0; i < c.calls; ++i)
            expected.push_back(std::string("keyboard ") + steps[i] + (i == 1 ? "" : " 256"));
        for (int i = 0; i < c.calls; ++i)
            expected.push_back(std::string("mouse ") + steps[i] + (i == 1 ? "" : " 16"));
        EXPECT_EQ(expected, directInput.log);
        // 0x11 is wanted even where Update tried to re-acquire, so that path must not clear the
        // keys, although CKeyboard::Acquire does.
        BYTE want = c.filled ? 0x80 : 0x11;
        EXPECT_EQ(want, keyboard.keys[DIK_W]) << "a failed read leaves the keys alone";
        EXPECT_EQ(want, mouse.state.rgbButtons[0]) << "a failed read leaves the state alone";
    }
}

TEST_F(InputDevices, KeyboardAcquireClearsKeysEvenWhenItFailsMouseAcquireKeepsState)
{
    CKeyboard keyboard(&directInput, window);
    CMouse mouse(&directInput, window, true);
    keyboard.keys[DIK_ESCAPE] = 0x80;
    mouse.state.lX = 5;
    // Set after construction, so the constructors' own acquisitions do not take the entry. Each
    // script holds one failure: the first Acquire gets it, and the second finds the script empty
    // and succeeds.
    directInput.keyboard.acquireResults = {DIERR_OTHERAPPHASPRIO};
    directInput.mouse.acquireResults = {DIERR_OTHERAPPHASPRIO};

    EXPECT_FALSE(keyboard.Acquire());
    EXPECT_FALSE(mouse.Acquire());
    EXPECT_EQ(0, keyboard.keys[DIK_ESCAPE]);
    EXPECT_EQ(5, mouse.state.lX);
    EXPECT_TRUE(keyboard.Acquire());
    EXPECT_TRUE(mouse.Acquire());
}

TEST_F(InputDevices, InputUpdatesAndAcquiresKeyboardThenMouseAndReleasesThem)
{
    CInput* input = new CInput;
    // The devices are handed over to CInput, whose destructor releases them; the test deletes none
    // of them itself.
    input->keyboard = new CKeyboard(&directInput, window);
    input->mouse = new CMouse(&directInput, window, true);
    input->joystick = new CJoystick(&directInput, nullptr);
    directInput.log.clear();

    // The keyboard loses its read and is refused the acquisition, yet the mouse must still be read
    // and Update must still return true. Both scripts are then used up, so the later
    // input->Acquire() succeeds.
    directInput.keyboard.readResults = {DIERR_INPUTLOST};
    directInput.keyboard.acquireResults = {DIERR_OTHERAPPHASPRIO};
    EXPECT_TRUE(input->Update()) << "device failures are not passed on";
    input->Acquire();
    delete input;

    std::vector<std::string> expected = {
        "keyboard GetDeviceState 256",
        "keyboard Acquire",
        "mouse GetDeviceState 16", // Update
        "keyboard Acquire",
        "mouse Acquire", // Acquire
        "keyboard Unacquire",
        "keyboard Release",
        "mouse Unacquire",
        "mouse Release", // destructor
    };
    EXPECT_EQ(expected, directInput.log);
    EXPECT_EQ(0u, directInput.keyboard.refs);
    EXPECT_EQ(0u, directInput.mouse.refs);
}

// With no device behind them, the objects must still be usable: each call returns false instead of
// going through the null pointer. The zero in lX shows that the mouse state is initialised even
// when no read fills it.
TEST_F(InputDevices, DevicesThatCannotBeCreatedFailEveryCall)
{
    directInput.failCreate = true;
    CKeyboard keyboard(&directInput, window);
    CMouse mouse(&directInput, window, true);
    EXPECT_EQ(nullptr, keyboard.device);
    EXPECT_EQ(nullptr, mouse.device);
    EXPECT_FALSE(keyboard.Update());
    EXPECT_FALSE(mouse.Update());
    EXPECT_FALSE(keyboard.Acquire());
    EXPECT_FALSE(mouse.Acquire());
    EXPECT_EQ(0, mouse.state.lX);
}

TEST(InputSetUp, FailedDirectInputCreatesNoDevice)
{
    // The switch outlives this test, so it has to be turned off again below. The block uses only
    // EXPECT, because a failing ASSERT would return with the switch still on.
    DirectInputSeamFailCreate(true);
    {
        CInput input;
        EXPECT_FALSE(input.Initialize(nullptr, nullptr,
                                      CInput::KEYBOARD | CInput::MOUSE | CInput::JOYSTICK));
        EXPECT_EQ(nullptr, input.keyboard);
        EXPECT_EQ(nullptr, input.mouse);
        EXPECT_EQ(nullptr, input.joystick);
        EXPECT_EQ(nullptr, input.directInput);
        EXPECT_TRUE(input.Update());
        input.Acquire();
    }
    DirectInputSeamFailCreate(false);
    // Counted after the inner block has destroyed input, so anything it still held would show
    // here.
    EXPECT_EQ(0, DirectInputSeamLiveObjects());
}

TEST(InputSetUp, DevicesFollowTheFlagsAndAreAllReleased)
{
    struct Case
    {
        int flags;
        bool keyboard, mouse, joystick;
    } cases[] = {
        {CInput::KEYBOARD | CInput::MOUSE, true, true, false},
        {CInput::KEYBOARD, true, false, false},
        {CInput::MOUSE | CInput::JOYSTICK, false, true, true},
        {0, false, false, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.flags);
        // No window here: the cooperative level is refused and the devices stay at the background
        // default.
        CInput* input = new CInput;
        ASSERT_TRUE(input->Initialize(nullptr, nullptr, c.flags));
        EXPECT_NE(nullptr, input->directInput);
        EXPECT_EQ(c.keyboard, input->keyboard != nullptr);
        EXPECT_EQ(c.mouse, input->mouse != nullptr);
        EXPECT_EQ(c.joystick, input->joystick != nullptr);
        if (input->joystick)
        {
            // The joystick object exists because its flag was set, but it has no device, and its
            // Update still reports success.
            EXPECT_EQ(nullptr, input->joystick->device);
            EXPECT_TRUE(input->joystick->Update());
        }
        input->Acquire();
        EXPECT_TRUE(input->Update());
        // One for the DirectInput object plus one per keyboard or mouse. MOUSE | JOYSTICK gives 2,
        // as the joystick holds no device, and flags of 0 still give 1.
        EXPECT_EQ(1 + c.keyboard + c.mouse, DirectInputSeamLiveObjects());
        delete input;
        EXPECT_EQ(0, DirectInputSeamLiveObjects());
    }
}
