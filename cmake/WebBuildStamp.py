#!/usr/bin/env python3
"""WebBuildStamp.py: stamps a freshly linked browser program: a digest of its WebAssembly goes into the module as a
custom section and into its script in place of the placeholder that cmake/WebBuildStamp.js left there, so that the
page loads only the module its script was built with.

Usage: WebBuildStamp.py PROGRAM.wasm PROGRAM.js
"""
import hashlib
import os
import sys

SECTION_NAME = b"opengl-game-build"
PLACEHOLDER = "@WEB_BUILD_STAMP@"
WASM_HEADER = b"\0asm\1\0\0\0"


def leb128(value):
    """The unsigned LEB128 encoding of value, as WebAssembly writes sizes."""
    out = bytearray()
    while True:
        byte = value & 0x7F
        value >>= 7
        if value:
            out.append(byte | 0x80)
        else:
            out.append(byte)
            return bytes(out)


def custom_section(name, payload):
    """A custom section (id 0) of the given name and payload."""
    body = leb128(len(name)) + name + payload
    return b"\0" + leb128(len(body)) + body


def replace_file(path, data, mode):
    """Writes path anew through a file beside it, so that a failed write leaves the old one whole."""
    temporary = path + ".stamping"
    with open(temporary, mode) as out:
        out.write(data)
    os.replace(temporary, path)


def main(arguments):
    if len(arguments) != 2:
        print(__doc__.strip().splitlines()[-1], file=sys.stderr)
        return 2
    wasm_path, script_path = arguments
    with open(wasm_path, "rb") as f:
        wasm = f.read()
    with open(script_path, encoding="utf-8") as f:
        script = f.read()
    if not wasm.startswith(WASM_HEADER):
        print(f"WebBuildStamp.py: {wasm_path} is not a WebAssembly module", file=sys.stderr)
        return 1
    # Exactly one placeholder: none means the script was stamped already (or not linked with WebBuildStamp.js).
    if script.count(PLACEHOLDER) != 1:
        print(f"WebBuildStamp.py: {script_path} does not hold the placeholder {PLACEHOLDER} once", file=sys.stderr)
        return 1
    stamp = hashlib.sha256(wasm).hexdigest()[:32]
    replace_file(wasm_path, wasm + custom_section(SECTION_NAME, stamp.encode("ascii")), "wb")
    replace_file(script_path, script.replace(PLACEHOLDER, stamp), "w")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
