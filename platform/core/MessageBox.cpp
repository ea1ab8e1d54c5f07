// MessageBox.cpp: message boxes, answered by the test seam's hook when one is set and otherwise
// shown by the backend.
#include "platform/core/Backend.h"
#include "platform/seams/MessageBoxSeam.h"

int WINAPI MessageBoxA(HWND owner, LPCSTR text, LPCSTR caption, UINT type)
{
    if (MessageBoxHook hook = PlatformMessageBoxHook())
        return hook(owner, text, caption, type);
    return BackendShowMessageBox(owner, caption ? caption : "Error", text ? text : "", type);
}
