// BenchContext.h: what the micro benchmarks that draw or read the demo's files share.
#pragma once

// Makes a surfaceless EGL context on Mesa current (once; later calls return the first result).
// False when there is none.
bool MakeBenchContext();
// Makes the generated assets folder the current directory (once), so the engine's relative paths
// resolve as in the program; false when it cannot be entered.
bool EnterAssetsFolder();
