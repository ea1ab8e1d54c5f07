// HostileFilesTest.cpp: hostile BMP, PCX, TGA, MD2 and WAV files load nothing and cost memory in
// proportion to their size; paths that name no file (a folder, a FIFO, a socket, a device) are
// refused at once.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <future>
#include <string>
#include <vector>

#include "models/MD2Model.h"
#include "models/Texture.h"
#include "platform/com.h"
#include "platform/dmusici.h"
#include "platform/openal/Wave.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TimeScale.h"
#include "tests/unit/DirectMusicWaveFile.h"
#include "tests/unit/MD2TestWriter.h"

typedef std::vector<unsigned char> Bytes;

// The sanitizer runtime's allocation hooks; absent (null) in a build without sanitizers.
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*onMalloc)(const volatile void*,
                                                                          size_t),
                                                         void (*onFree)(const volatile void*))
    __attribute__((weak));
extern "C" size_t __sanitizer_get_allocated_size(const volatile void* p) __attribute__((weak));

// Every malloc, new and SDL allocation passes the sanitizer's hooks, so the peak of live heap bytes
// during one decode is known whichever allocator the reader uses.
static std::atomic<bool> gArmed(false);
static std::atomic<long long> gLive(0);
static std::atomic<long long> gPeak(0);

static void OnMalloc(const volatile void*, size_t size)
{
    if (!gArmed.load(std::memory_order_relaxed))
        return;
    long long live = gLive.fetch_add((long long)size) + (long long)size;
    long long peak = gPeak.load();
    while (live > peak && !gPeak.compare_exchange_weak(peak, live))
    {
    }
}

static void OnFree(const volatile void* p)
{
    if (gArmed.load(std::memory_order_relaxed) && p)
        gLive.fetch_sub((long long)__sanitizer_get_allocated_size(p));
}

// True when the hooks are in place (sanitizer builds); a plain build checks results only.
static bool HooksInstalled()
{
    static bool installed = __sanitizer_install_malloc_and_free_hooks &&
                            __sanitizer_get_allocated_size &&
                            __sanitizer_install_malloc_and_free_hooks(OnMalloc, OnFree) != 0;
    return installed;
}

// What one decode produced: whether it loaded anything, and the heap it held at its peak.
struct SOutcome
{
    bool loaded;
    long long peakBytes;
};

// Runs decode with the hooks armed and returns its outcome; decode frees what it made before
// returning.
static SOutcome Measure(const std::function<bool()>& decode)
{
    bool hooks = HooksInstalled();
    gLive = 0;
    gPeak = 0;
    gArmed = hooks;
    bool loaded = decode();
    gArmed = false;
    return {loaded, hooks ? gPeak.load() : -1};
}

// Each format's decoder on an exact-size copy (so a read past the end shows under the sanitizers);
// true when it accepted the file. Everything it returned is freed.
static bool LoadsBmp(const Bytes& file)
{
    int width = 0, height = 0;
    size_t bytes = 0;
    unsigned char* block = CTexture::DecodeBmp(file.data(), file.size(), &width, &height, &bytes);
    free(block);
    return block != nullptr;
}

static bool LoadsPcx(const Bytes& file)
{
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    unsigned char* palette = nullptr;
    unsigned char* block =
        CTexture::DecodePcx(file.data(), file.size(), &x0, &y0, &x1, &y1, &palette);
    free(block);
    free(palette);
    return block != nullptr;
}

static bool LoadsTga(const Bytes& file)
{
    unsigned char type = 0;
    int width = 0, height = 0, depth = 0;
    unsigned char* block =
        CTexture::DecodeTga(file.data(), file.size(), &type, &width, &height, &depth);
    free(block);
    return block != nullptr;
}

static bool LoadsMd2(const Bytes& file)
{
    MD2File parsed;
    return CMD2Model::ParseFile(file.data(), file.size(), &parsed, nullptr);
}

static bool LoadsWav(const Bytes& file)
{
    SWavePcm pcm;
    return DecodeWave(file.data(), file.size(), &pcm);
}

// Good files of each format, small enough that any claim beyond them stands out.

// A 2 x 2 24-bit BMP: 54 bytes of headers, two rows of 8 bytes (6 of pixels, 2 of padding).
static Bytes GoodBmp()
{
    Bytes b(54 + 16, 7);
    b[0] = 'B';
    b[1] = 'M';
    PutU32(b, 2, uint32_t(b.size()));
    PutU32(b, 6, 0);
    PutU32(b, 10, 54);
    PutU32(b, 14, 40);
    PutU32(b, 18, 2);
    PutU32(b, 22, 2);
    PutU16(b, 26, 1);
    PutU16(b, 28, 24);
    PutU32(b, 30, 0);
    PutU32(b, 34, 16);
    return b;
}

// A 4 x 2 PCX: header, the runs given, the marker and a palette.
static Bytes PcxWithRuns(const Bytes& runs)
{
    Bytes b(128, 0);
    b[0] = 10;
    b[1] = 5;
    b[2] = 1;
    b[3] = 8;
    PutU16(b, 8, 3);
    PutU16(b, 10, 1);
    b.insert(b.end(), runs.begin(), runs.end());
    b.push_back(12);
    b.insert(b.end(), 768, 0x55);
    return b;
}

static Bytes GoodPcx()
{
    return PcxWithRuns({0xC8, 9});
}

// A 3 x 2 PCX whose lines are padded to 4 bytes: one plane of indices, or three of red, green and
// blue lines (with no palette after them, which the reader refuses). Bytes per line at 66.
static Bytes PaddedPcx(int planes, const Bytes& runs)
{
    Bytes b = PcxWithRuns(runs);
    PutU16(b, 8, 2);
    b[65] = planes;
    PutU16(b, 66, 4);
    if (planes == 3)
        b.resize(b.size() - 769);
    return b;
}

static Bytes GoodOddPcx()
{
    return PaddedPcx(1, {0xC8, 9});
}
static Bytes GoodPlanesPcx()
{
    return PaddedPcx(3, {0xCC, 9, 0xCC, 9});
}

// A 2 x 2 32-bit TGA.
static Bytes GoodTga()
{
    Bytes b(18 + 16, 3);
    memset(b.data(), 0, 18);
    b[2] = 2;
    PutU16(b, 12, 2);
    PutU16(b, 14, 2);
    b[16] = 32;
    return b;
}

// A TGA of the given type and sides with an image ID of idLength bytes, a colour map of 32-bit
// entries (mapLength at 5) and the pixel bytes given.
static Bytes TgaWith(int type, int width, int height, int depth, int idLength, int mapLength,
                     const Bytes& pixels)
{
    Bytes b(18 + idLength + 4 * mapLength, 0x40);
    memset(b.data(), 0, 18);
    b[0] = idLength;
    b[1] = mapLength ? 1 : 0;
    b[2] = type;
    PutU16(b, 5, mapLength);
    b[7] = mapLength ? 32 : 0;
    PutU16(b, 12, width);
    PutU16(b, 14, height);
    b[16] = depth;
    b.insert(b.end(), pixels.begin(), pixels.end());
    return b;
}

// A well-formed 2 x 2 32-bit run-length TGA with a 3-byte ID, which the reader refuses: one packet
// repeats a pixel 4 times.
static Bytes RleTga()
{
    return TgaWith(10, 2, 2, 32, 3, 0, {0x83, 1, 2, 3, 4});
}

// A well-formed 2 x 2 run-length TGA of indices into a 2-entry map (index 1 four times), which the
// reader refuses.
static Bytes MappedTga()
{
    return TgaWith(9, 2, 2, 8, 0, 2, {0x83, 1});
}

// A 3-vertex, 1-triangle, 2-frame MD2: header at 0, texcoords at 68, the triangle at 80, frames of
// 52 at 92.
static Bytes GoodMd2()
{
    MD2TestModel model;
    model.vertexCount = 3;
    model.texCoords = {{0, 0}, {1, 0}, {0, 1}};
    model.triangles = {{0, 1, 2, 0, 1, 2}};
    MD2TestFrame frame;
    frame.packed = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    model.frames = {frame, frame};
    return BuildMD2(model);
}

// A 16-bit mono PCM wave of 100 frames: RIFF at 0, fmt chunk at 12 (fields from 20), data chunk
// at 36.
static Bytes GoodWav()
{
    return MakeToneWave(1, 8000, 16, 0.0125);
}

// A copy of file with a 16- or 32-bit little-endian value written at offset.
static Bytes With32(Bytes file, size_t offset, uint32_t value)
{
    PutU32(file, offset, value);
    return file;
}

static Bytes With16(Bytes file, size_t offset, uint16_t value)
{
    PutU16(file, offset, value);
    return file;
}

static Bytes WithByte(Bytes file, size_t offset, unsigned char value)
{
    file[offset] = value;
    return file;
}

// The first length bytes of file.
static Bytes Cut(Bytes file, size_t length)
{
    file.resize(length);
    return file;
}

// A wave of the given fmt chunk body and data bytes, with honest chunk sizes unless patched
// afterwards.
static Bytes Wave(const Bytes& fmt, const Bytes& data, const Bytes& extraChunk = Bytes())
{
    Bytes b = {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E', 'f', 'm', 't', ' '};
    PutU32(b, b.size(), uint32_t(fmt.size()));
    b.insert(b.end(), fmt.begin(), fmt.end());
    b.insert(b.end(), extraChunk.begin(), extraChunk.end());
    b.insert(b.end(), {'d', 'a', 't', 'a'});
    PutU32(b, b.size(), uint32_t(data.size()));
    b.insert(b.end(), data.begin(), data.end());
    PutU32(b, 4, uint32_t(b.size() - 8));
    return b;
}

// A fmt chunk body: format tag, channels, rate, block align and bits, with the byte rate that
// follows.
static Bytes Fmt(uint16_t tag, uint16_t channels, uint32_t rate, uint16_t align, uint16_t bits,
                 const Bytes& extension = Bytes())
{
    Bytes f;
    PutU16(f, 0, tag);
    PutU16(f, 2, channels);
    PutU32(f, 4, rate);
    PutU32(f, 8, rate * align);
    PutU16(f, 12, align);
    PutU16(f, 14, bits);
    if (!extension.empty())
    {
        PutU16(f, 16, uint16_t(extension.size()));
        f.insert(f.end(), extension.begin(), extension.end());
    }
    return f;
}

// An IMA ADPCM fmt extension: the samples in each block.
static Bytes ImaSamplesPerBlock(uint16_t samples)
{
    Bytes e;
    PutU16(e, 0, samples);
    return e;
}

enum EFormat
{
    kBmp,
    kPcx,
    kTga,
    kMd2,
    kWav
};

struct SHostileCase
{
    const char* name;
    EFormat format;
    std::function<Bytes()> make;
    bool loads; // a few damaged files still hold something playable; the rest load nothing
};

// Texture and model offsets: BMP bfOffBits 10, biWidth 18, biHeight 22, biSizeImage 34; PCX
// window 4..11, planes 65, bytes per line 66; TGA ID length 0, map type 1, map start 3, map length
// 5, width 12, height 14; MD2 fields as in MD2TestWriter.h; WAV RIFF size 4, fmt size 16, channels
// 22, rate 24, align 32, bits 34, data size 40.
static const SHostileCase kCases[] = {
    // BMP
    {"bmp good", kBmp, GoodBmp, true},
    {"bmp width 0x7fffffff", kBmp, [] { return With32(GoodBmp(), 18, 0x7fffffff); }, false},
    {"bmp height 0x7fffffff", kBmp, [] { return With32(GoodBmp(), 22, 0x7fffffff); }, false},
    {"bmp width negative", kBmp, [] { return With32(GoodBmp(), 18, uint32_t(-2)); }, false},
    {"bmp width most negative", kBmp, [] { return With32(GoodBmp(), 18, 0x80000000u); }, false},
    {"bmp width 8193", kBmp, [] { return With32(GoodBmp(), 18, 8193); }, false},
    {"bmp sides whose product wraps 32 bits", kBmp,
     [] { return With32(With32(GoodBmp(), 18, 0x10000), 22, 0x10000); }, false},
    {"bmp largest sides in a small file", kBmp,
     [] { return With32(With32(GoodBmp(), 18, 8192), 22, 8192); }, false},
    {"bmp image size 0x7fffffff", kBmp, [] { return With32(GoodBmp(), 34, 0x7fffffff); }, false},
    {"bmp image size 0xffffffff", kBmp, [] { return With32(GoodBmp(), 34, 0xffffffffu); }, false},
    {"bmp pixels at 0, inside the file header", kBmp, [] { return With32(GoodBmp(), 10, 0); },
     false},
    {"bmp pixels at 53, inside the info header", kBmp, [] { return With32(GoodBmp(), 10, 53); },
     false},
    {"bmp pixels one byte too late", kBmp, [] { return With32(GoodBmp(), 10, 55); }, false},
    {"bmp pixels offset 0x7fffffff", kBmp, [] { return With32(GoodBmp(), 10, 0x7fffffff); }, false},
    {"bmp pixels offset plus size wraps 32 bits", kBmp,
     [] { return With32(With32(GoodBmp(), 10, 0xfffffff8u), 34, 16); }, false},
    {"bmp cut in the info header", kBmp, [] { return Cut(GoodBmp(), 30); }, false},
    // PCX
    {"pcx good", kPcx, GoodPcx, true},
    {"pcx manufacturer 0", kPcx, [] { return WithByte(GoodPcx(), 0, 0); }, false},
    {"pcx version 0x7f", kPcx, [] { return WithByte(GoodPcx(), 1, 0x7f); }, false},
    {"pcx widest window", kPcx, [] { return With16(GoodPcx(), 8, 0xffff); }, false},
    {"pcx tallest window", kPcx, [] { return With16(GoodPcx(), 10, 0xffff); }, false},
    {"pcx window 8192 wide", kPcx, [] { return With16(GoodPcx(), 8, 8192); }, false},
    {"pcx largest window in a small file", kPcx,
     [] { return With16(With16(GoodPcx(), 8, 8191), 10, 8191); }, false},
    {"pcx run past the image end is cut", kPcx,
     [] {
         return PcxWithRuns({0xFF, 1});
     },
     true},
    {"pcx runs end before the image", kPcx,
     [] {
         return PcxWithRuns({0xC7, 1});
     },
     false},
    {"pcx run count is the last byte before the marker", kPcx,
     [] {
         return PcxWithRuns({0xC4, 1, 0xC4});
     },
     false},
    {"pcx no runs at all", kPcx, [] { return PcxWithRuns({}); }, false},
    {"pcx palette marker missing", kPcx,
     [] { return WithByte(GoodPcx(), GoodPcx().size() - 769, 0); }, false},
    {"pcx palette cut by one byte", kPcx, [] { return Cut(GoodPcx(), GoodPcx().size() - 1); },
     false},
    {"pcx header only", kPcx, [] { return Cut(GoodPcx(), 128); }, false},
    {"pcx odd width in padded lines", kPcx, GoodOddPcx, true},
    {"pcx bytes per line 0 means the window's width", kPcx,
     [] { return With16(GoodOddPcx(), 66, 0); }, true},
    {"pcx bytes per line 0xffff in a small file", kPcx,
     [] { return With16(GoodOddPcx(), 66, 0xffff); }, false},
    {"pcx padded runs end before the last line's padding", kPcx,
     [] {
         return PaddedPcx(1, {0xC7, 9});
     },
     false},
    {"pcx 0xff planes", kPcx, [] { return WithByte(GoodPcx(), 65, 0xff); }, false},
    {"pcx three planes of true colour refused", kPcx, GoodPlanesPcx, false},
    // TGA
    {"tga good", kTga, GoodTga, true},
    {"tga image type 0", kTga, [] { return WithByte(GoodTga(), 2, 0); }, false},
    {"tga image type 0xff", kTga, [] { return WithByte(GoodTga(), 2, 0xff); }, false},
    {"tga width 0", kTga, [] { return With16(GoodTga(), 12, 0); }, false},
    {"tga width negative", kTga, [] { return With16(GoodTga(), 12, 0xfffe); }, false},
    {"tga width 0x7fff", kTga, [] { return With16(GoodTga(), 12, 0x7fff); }, false},
    {"tga height 8193", kTga, [] { return With16(GoodTga(), 14, 8193); }, false},
    {"tga largest sides in a small file", kTga,
     [] { return With16(With16(GoodTga(), 12, 8192), 14, 8192); }, false},
    {"tga depth 0", kTga, [] { return WithByte(GoodTga(), 16, 0); }, false},
    {"tga depth 0xff", kTga, [] { return WithByte(GoodTga(), 16, 0xff); }, false},
    {"tga pixels cut by one byte", kTga, [] { return Cut(GoodTga(), GoodTga().size() - 1); },
     false},
    {"tga header only", kTga, [] { return Cut(GoodTga(), 18); }, false},
    {"tga image ID 255 bytes in a small file", kTga, [] { return WithByte(GoodTga(), 0, 0xff); },
     false},
    {"tga colour map 0xffff entries in a small file", kTga,
     [] { return With16(WithByte(WithByte(GoodTga(), 1, 1), 7, 32), 5, 0xffff); }, false},
    {"tga run-length refused", kTga, RleTga, false},
    {"tga colour-mapped refused", kTga, MappedTga, false},
    {"tga colour-mapped largest sides refused", kTga,
     [] { return With16(With16(MappedTga(), 12, 8192), 14, 8192); }, false},
    // MD2
    {"md2 good", kMd2, GoodMd2, true},
    {"md2 version 0x7fffffff", kMd2, [] { return With32(GoodMd2(), kMD2Version, 0x7fffffff); },
     false},
    {"md2 vertex count 0x7fffffff", kMd2,
     [] { return With32(GoodMd2(), kMD2VertexCount, 0x7fffffff); }, false},
    {"md2 texcoord count 0x7fffffff", kMd2,
     [] { return With32(GoodMd2(), kMD2TexCoordCount, 0x7fffffff); }, false},
    {"md2 texcoord count negative", kMd2,
     [] { return With32(GoodMd2(), kMD2TexCoordCount, uint32_t(-1)); }, false},
    {"md2 triangle count 0x7fffffff", kMd2,
     [] { return With32(GoodMd2(), kMD2TriangleCount, 0x7fffffff); }, false},
    {"md2 triangle count negative", kMd2,
     [] { return With32(GoodMd2(), kMD2TriangleCount, uint32_t(-1)); }, false},
    {"md2 frame count 0x7fffffff", kMd2,
     [] { return With32(GoodMd2(), kMD2FrameCount, 0x7fffffff); }, false},
    {"md2 frame size most negative", kMd2,
     [] { return With32(GoodMd2(), kMD2FrameBytes, 0x80000000u); }, false},
    {"md2 frame size times count wraps 32 bits", kMd2,
     [] { return With32(GoodMd2(), kMD2FrameBytes, 0x80000010u / 2); }, false},
    {"md2 texcoords inside the header", kMd2,
     [] { return With32(GoodMd2(), kMD2TexCoordOffset, 0); }, false},
    {"md2 triangles inside the header", kMd2,
     [] { return With32(GoodMd2(), kMD2TriangleOffset, 60); }, false},
    {"md2 frames inside the header", kMd2, [] { return With32(GoodMd2(), kMD2FrameOffset, 4); },
     false},
    {"md2 texcoord offset 0x7fffffff", kMd2,
     [] { return With32(GoodMd2(), kMD2TexCoordOffset, 0x7fffffff); }, false},
    {"md2 triangle offset most negative", kMd2,
     [] { return With32(GoodMd2(), kMD2TriangleOffset, 0x80000000u); }, false},
    {"md2 frame offset plus size wraps 32 bits", kMd2,
     [] { return With32(GoodMd2(), kMD2FrameOffset, 0x7fffffc0); }, false},
    {"md2 last frame cut by one byte", kMd2, [] { return Cut(GoodMd2(), GoodMd2().size() - 1); },
     false},
    // WAV
    {"wav good", kWav, GoodWav, true},
    {"wav RIFX", kWav, [] { return WithByte(GoodWav(), 3, 'X'); }, false},
    {"wav form type AVI", kWav, [] { return WithByte(WithByte(GoodWav(), 8, 'A'), 9, 'V'); },
     false},
    {"wav riff size 0 still plays what is there", kWav, [] { return With32(GoodWav(), 4, 0); },
     true},
    {"wav riff size 0xffffffff still plays what is there", kWav,
     [] { return With32(GoodWav(), 4, 0xffffffffu); }, true},
    {"wav fmt size 0", kWav, [] { return With32(GoodWav(), 16, 0); }, false},
    {"wav fmt size 0x7fffffff", kWav, [] { return With32(GoodWav(), 16, 0x7fffffff); }, false},
    {"wav fmt size wraps the chunk walk", kWav, [] { return With32(GoodWav(), 16, 0xfffffff8u); },
     false},
    {"wav data size 0x7fffffff plays what is there", kWav,
     [] { return With32(GoodWav(), 40, 0x7fffffff); }, true},
    {"wav data size 0xffffffff plays what is there", kWav,
     [] { return With32(GoodWav(), 40, 0xffffffffu); }, true},
    {"wav channels 0", kWav, [] { return With16(GoodWav(), 22, 0); }, false},
    {"wav channels 0xffff", kWav, [] { return With16(GoodWav(), 22, 0xffff); }, false},
    {"wav rate 0", kWav, [] { return With32(GoodWav(), 24, 0); }, false},
    {"wav rate 0xffffffff", kWav, [] { return With32(GoodWav(), 24, 0xffffffffu); }, false},
    {"wav block align 0", kWav, [] { return With16(GoodWav(), 32, 0); }, false},
    {"wav block align 0xffff", kWav, [] { return With16(GoodWav(), 32, 0xffff); }, false},
    {"wav bits 0", kWav, [] { return With16(GoodWav(), 34, 0); }, false},
    {"wav bits 0xffff", kWav, [] { return With16(GoodWav(), 34, 0xffff); }, false},
    {"wav no fmt chunk", kWav,
     []
     {
         Bytes b = Wave(Fmt(1, 1, 8000, 2, 16), Bytes(64, 0));
         b[12] = 'j'; // the fmt chunk becomes an unknown one
         return b;
     },
     false},
    {"wav no data chunk", kWav, [] { return Cut(GoodWav(), 36); }, false},
    {"wav cut in the fmt chunk", kWav, [] { return Cut(GoodWav(), 30); }, false},
    {"wav ima adpcm with 0xffff samples a block", kWav,
     [] { return Wave(Fmt(0x11, 1, 8000, 256, 4, ImaSamplesPerBlock(0xffff)), Bytes(512, 0x11)); },
     false},
    {"wav ima adpcm with 0 samples a block takes them from the block size", kWav,
     [] { return Wave(Fmt(0x11, 1, 8000, 256, 4, ImaSamplesPerBlock(0)), Bytes(512, 0x11)); },
     true},
    {"wav fact chunk claiming 0x7fffffff samples", kWav,
     []
     {
         Bytes fact = {'f', 'a', 'c', 't', 4, 0, 0, 0, 0xff, 0xff, 0xff, 0x7f};
         return Wave(Fmt(0x11, 1, 8000, 256, 4, ImaSamplesPerBlock(505)), Bytes(512, 0x11), fact);
     },
     true},
};

// No reader may hold more than this while it decodes a file of size bytes: PCX runs expand by at
// most 63 / 2, compressed sound by 4, and the rest stays within the file's own size.
static long long JustifiedBytes(size_t size)
{
    return 64LL * (long long)size + 64 * 1024;
}

TEST(HostileFiles, LoadNothingAndAllocateInProportionToTheFile)
{
    const std::function<bool(const Bytes&)> decoders[] = {LoadsBmp, LoadsPcx, LoadsTga, LoadsMd2,
                                                          LoadsWav};
    for (const SHostileCase& c : kCases)
    {
        SCOPED_TRACE(c.name);
        Bytes file = c.make();
        SOutcome outcome = Measure([&] { return decoders[c.format](file); });
        EXPECT_EQ(outcome.loaded, c.loads);
        // A good file allocates its image or samples: proof that the hooks see the reader's
        // allocations.
        if (outcome.peakBytes < 0)
            continue;
        if (c.loads && c.format != kMd2)
        {
            EXPECT_GT(outcome.peakBytes, 0);
        }
        EXPECT_LE(outcome.peakBytes, JustifiedBytes(file.size())) << file.size() << "-byte file";
    }
    if (!HooksInstalled())
        RecordProperty("allocations", "not measured: no sanitizer runtime");
}

// What can stand where an asset file is expected without being one.
enum EPathKind
{
    kFolder,
    kFifo,
    kSocket,
    kDevice
};

// Makes a path of the given kind; false when the system would not make it. A socket made here
// stays bound while its descriptor is open.
static bool MakePath(EPathKind kind, const std::string& path, int* socketFd)
{
    switch (kind)
    {
    case kFolder:
        return mkdir(path.c_str(), 0755) == 0;
    case kFifo:
        return mkfifo(path.c_str(), 0644) == 0;
    case kSocket:
    {
        sockaddr_un address = {};
        address.sun_family = AF_UNIX;
        if (path.size() >= sizeof address.sun_path)
            return false;
        memcpy(address.sun_path, path.c_str(), path.size() + 1);
        *socketFd = socket(AF_UNIX, SOCK_STREAM, 0);
        return *socketFd >= 0 && bind(*socketFd, (sockaddr*)&address, sizeof address) == 0;
    }
    case kDevice:
        return symlink("/dev/zero", path.c_str()) == 0;
    }
    return false;
}

// Runs load on a thread of its own for at most 5 seconds (times TEST_TIME_SCALE), what a reader
// that asks before opening needs many times over. One still waiting then is a failure; a writer
// coming to the FIFO at path lets it go, so that the test ends.
static bool LoadWithin(const std::function<bool()>& load, const std::string& path)
{
    std::future<bool> loaded = std::async(std::launch::async, load);
    const int seconds = 5 * TestTimeScale();
    if (loaded.wait_for(std::chrono::seconds(seconds)) != std::future_status::ready)
    {
        ADD_FAILURE() << "still reading " << path << " after " << seconds << " s";
        int writer = open(path.c_str(), O_WRONLY | O_NONBLOCK);
        if (writer >= 0)
            close(writer);
    }
    return loaded.get();
}

static bool LoadsTexture(const std::string& path)
{
    CTexture texture;
    texture.LoadTga(path.c_str());
    return texture.pixels != nullptr;
}

static bool LoadsModel(const std::string& path)
{
    CMD2Model model;
    return model.Load(path.c_str(), "no skin.pcx");
}

static bool LoadsSound(const std::string& path)
{
    CoInitialize(NULL);
    IDirectMusicLoader8* loader = nullptr;
    HRESULT made = CoCreateInstance(CLSID_DirectMusicLoader, NULL, CLSCTX_INPROC_SERVER,
                                    IID_IDirectMusicLoader8, (void**)&loader);
    EXPECT_EQ(made, S_OK);
    HRESULT result = E_FAIL;
    if (loader)
    {
        std::vector<WCHAR> wide(path.begin(), path.end());
        wide.push_back(0);
        IDirectMusicSegment8* segment = nullptr;
        result = loader->LoadObjectFromFile(CLSID_DirectMusicSegment, IID_IDirectMusicSegment8,
                                            wide.data(), (void**)&segment);
        if (segment)
            segment->Release();
        loader->Release();
    }
    CoUninitialize();
    return result == S_OK;
}

TEST(HostileFiles, PathsThatAreNoFilesAreRefusedAtOnceWithOneLine)
{
    CTempFolder temp("not-files");
    ASSERT_FALSE(temp.Path().empty());
    const struct
    {
        const char* name;
        EPathKind kind;
        const char* what; // the engine's readers' reason; the sound's is "not a regular file"
    } kinds[] = {
        {"folder", kFolder, "is a folder, not a file"},
        {"fifo", kFifo, "is a FIFO (a named pipe), not a file"},
        {"socket", kSocket, "is a socket, not a file"},
        {"device", kDevice, "is a device, not a file"},
    };
    const struct
    {
        const char* kind; // begins the reader's line
        const char* extension;
        bool (*load)(const std::string& path);
    } readers[] = {
        {"texture", "tga", LoadsTexture},
        {"model", "md2", LoadsModel},
        {"sound", "wav", LoadsSound},
    };
    for (const auto& k : kinds)
        for (const auto& r : readers)
        {
            std::string path = temp.File(std::string(k.name) + "." + r.extension);
            SCOPED_TRACE(path);
            int socketFd = -1;
            ASSERT_TRUE(MakePath(k.kind, path, &socketFd)) << strerror(errno);
            testing::internal::CaptureStderr();
            bool loaded = LoadWithin([&] { return r.load(path); }, path);
            std::string said = testing::internal::GetCapturedStderr();
            if (socketFd >= 0)
                close(socketFd);
            EXPECT_FALSE(loaded);
            std::string reason = std::string(r.kind) == "sound" ? "not a regular file" : k.what;
            EXPECT_EQ(said, std::string(r.kind) + ": " + path + ": " + reason + "\n");
        }
}
