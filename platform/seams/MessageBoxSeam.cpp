// MessageBoxSeam.cpp: the hook that answers message boxes for tests.
#include "platform/seams/MessageBoxSeam.h"

static MessageBoxHook messageBoxHook = nullptr;

void PlatformSetMessageBoxHook(MessageBoxHook hook)
{
    messageBoxHook = hook;
}

MessageBoxHook PlatformMessageBoxHook()
{
    return messageBoxHook;
}
