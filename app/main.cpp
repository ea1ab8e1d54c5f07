// main.cpp: the Linux entry point: hands the module handle to WinMain and nothing else.
#include "app/WinMain.h"

int main()
{
    return WinMain(GetModuleHandleA(NULL), NULL, NULL, 0);
}
