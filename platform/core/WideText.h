// WideText.h: the layer's conversion between the system's byte strings (UTF-8) and wide text,
// reversible for any bytes, so that a Linux path that is not valid UTF-8 still names its file after
// a trip through wide text.
#pragma once

#include <cstddef>
#include <string>

#include "platform/wintypes.h"

// Wide text of `length` bytes: each valid UTF-8 sequence becomes its code point; each byte that is
// not part of one (a stray continuation, a cut or overlong sequence, an encoded surrogate, 0xF5 ...
// 0xFF) becomes the lone low surrogate U+DC00 + byte, which no valid sequence yields.
std::wstring WideFromBytes(const char* text, size_t length);
// The bytes of zero-terminated wide text: code points as UTF-8, the escapes U+DC80 ... U+DCFF back
// to their bytes; any other surrogate or a value past U+10FFFF becomes U+FFFD.
// BytesFromWide(WideFromBytes(b)) == b for every byte string b.
std::string BytesFromWide(const WCHAR* wide);
