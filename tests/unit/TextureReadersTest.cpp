// TextureReadersTest.cpp: the BMP, PCX and TGA decoders, bad and truncated files, and the extension
// dispatch.
#include "models/Texture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/gl.h" // the format constants UploadFormat answers with
#include "tests/support/TempFolder.h"
#include "tests/support/CapturedStderr.h"

// Builds small image files byte by byte in memory, decodes them and compares the result with
// hand-worked bytes. The builder functions lay down a valid header, so a test can patch a single
// field and tie a refusal to it. In-memory tests pass those bytes through a thin wrapper into a
// Decoded, whose -1 sizes show whether a refused file wrote anything. Fixture tests write the same
// bytes to disk and go through CTexture's loaders, checking the record that results and the text
// sent to stderr. The BMP, TGA and PCX builders do not compare the pixel data with the stated
// size, which is how short and oversized images are made.
typedef std::vector<unsigned char> Bytes;

// Low byte first, whatever the host's byte order. Only the low 16 bits are kept, so a height of -1
// cast to unsigned is stored as FF FF. The indexing is unchecked: b must already reach past at +
// 1.
static void PutU16(Bytes& b, size_t at, unsigned value)
{
    b[at] = value & 0xff;
    b[at + 1] = (value >> 8) & 0xff;
}

// Same order as PutU16 over four bytes: 62 at offset 2 becomes 3E 00 00 00. The buffer must
// already hold at + 4 bytes.
static void PutU32(Bytes& b, size_t at, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        b[at + i] = (value >> (8 * i)) & 0xff;
}

// A 24-bit uncompressed BMP whose pixel block (rows already padded) is given as stored.
static Bytes Bmp(int width, int height, const Bytes& block)
{
    // Fields not set below stay 0, among them the compression field at offset 30, which a bad-file
    // test sets to 1.
    Bytes b(54, 0);
    b[0] = 'B';
    b[1] = 'M';
    PutU32(b, 2, uint32_t(54 + block.size()));
    PutU32(b, 10, 54);
    PutU32(b, 14, 40);
    PutU32(b, 18, uint32_t(width));
    PutU32(b, 22, uint32_t(height));
    PutU16(b, 26, 1);
    PutU16(b, 28, 24);
    // The image size comes from the block itself, so a block that is too short gives a header that
    // agrees with the file but not with the width and height.
    PutU32(b, 34, uint32_t(block.size()));
    b.insert(b.end(), block.begin(), block.end());
    return b;
}

// An uncompressed TGA of the given type and depth with its pixel bytes as stored.
static Bytes Tga(int type, int width, int height, int depth, const Bytes& block)
{
    Bytes b(18, 0);
    b[2] = type;
    // The sides are 16-bit fields: 65535 goes in unchanged and the reader takes it back as -1.
    PutU16(b, 12, unsigned(width));
    PutU16(b, 14, unsigned(height));
    b[16] = depth;
    b.insert(b.end(), block.begin(), block.end());
    return b;
}

// A version-5 PCX with the window (x0, y0)-(x1, y1), the given run-length data and a palette whose
// bytes count 0, 1, 2, ... modulo 256.
static Bytes Pcx(int x0, int y0, int x1, int y1, const Bytes& runs)
{
    // The stored line length at offset 66 stays 0, which the reader takes as lines as wide as the
    // window. PcxPlanes fills it in when lines carry padding.
    Bytes b(128, 0);
    b[0] = 10;
    b[1] = 5;
    b[2] = 1;
    b[3] = 8;
    // The window's corners are inclusive, so (0, 0)-(7, 8) is 8 pixels wide and 9 high.
    PutU16(b, 4, unsigned(x0));
    PutU16(b, 6, unsigned(y0));
    PutU16(b, 8, unsigned(x1));
    PutU16(b, 10, unsigned(y1));
    b[65] = 1;
    b.insert(b.end(), runs.begin(), runs.end());
    // The palette is a marker byte of 12 and 768 colour bytes, 769 in all, and it must end the
    // file because it is found by counting back from the end.
    b.push_back(12);
    for (int i = 0; i < 768; ++i)
        b.push_back(i & 0xff);
    return b;
}

// A version-5 PCX of 8-bit pixels in the given planes, lineBytes stored for each plane's line, the
// run data as given and, for one plane, the counting palette of Pcx.
static Bytes PcxPlanes(int width, int height, int planes, int lineBytes, const Bytes& runs)
{
    // Starts from Pcx, which writes one plane and a palette, then overwrites the plane count.
    // Width and height become inclusive corners, hence the - 1.
    Bytes b = Pcx(0, 0, width - 1, height - 1, runs);
    b[65] = planes;
    PutU16(b, 66, unsigned(lineBytes));
    // Cuts off the marker and the 768 palette bytes that Pcx appended, leaving the run data at the
    // end of the file.
    if (planes != 1)
        b.resize(b.size() - 769);
    return b;
}

// A TGA with an image ID and a colour map of mapBits-bit entries, whose first index is mapFirst,
// before its pixels; no map when mapBits is 0.
static Bytes TgaWithMap(int type, int width, int height, int depth, const std::string& id,
                        int mapFirst, int mapBits, const Bytes& map, const Bytes& block)
{
    // Made with no pixels, since the ID and the map have to come between the header and the pixel
    // bytes. The ID's length has one byte to fit in, so 255 characters is the most it can state.
    Bytes b = Tga(type, width, height, depth, {});
    b[0] = id.size();
    b[1] = mapBits ? 1 : 0;
    PutU16(b, 3, unsigned(mapFirst));
    // The header counts entries, not bytes: 9 bytes of 24-bit entries give 9 / 3 = 3. mapBits must
    // be 0 or at least 8, or the inner division yields 0 and the outer one divides by it.
    PutU16(b, 5, mapBits ? unsigned(map.size() / (mapBits / 8)) : 0);
    b[7] = mapBits;
    b.insert(b.end(), id.begin(), id.end());
    b.insert(b.end(), map.begin(), map.end());
    b.insert(b.end(), block.begin(), block.end());
    return b;
}

// Distance from the end of the file back to the marker byte: the marker itself plus 256 colours of
// 3 bytes. Indexing at size() minus this lands on the marker.
static const size_t kPaletteMarkerFromEnd = 769;

// What a decoder produced: the block (freed by the destructor) and its size fields.
struct Decoded
{
    unsigned char* block = nullptr;
    unsigned char* palette = nullptr;
    // No image has a size of -1, so a field still holding it after a refusal shows that the
    // decoder left its outputs alone.
    int width = -1, height = -1, depth = -1, x0 = -1, y0 = -1, x1 = -1, y1 = -1;
    unsigned char type = 0;
    size_t byteCount = 0;
    // Owns both blocks and releases them with free, so a test can leave early through an ASSERT
    // without leaking. Copying a Decoded would free the blocks twice; hand it on by pointer, as
    // the wrappers do.
    ~Decoded()
    {
        free(block);
        free(palette);
    }
    // Copies n bytes without knowing the block's real length. Check block for null first and ask
    // for no more than the image holds.
    Bytes Block(size_t n) const { return Bytes(block, block + n); }
};

// The three wrappers share one signature so that the prefix test can keep them in a table of
// function pointers. Pass a fresh Decoded each time: block is overwritten without freeing what it
// held.
static void DecodeBmp(const Bytes& file, Decoded* d)
{
    d->block = CTexture::DecodeBmp(file.data(), file.size(), &d->width, &d->height, &d->byteCount);
}

static void DecodeTga(const Bytes& file, Decoded* d)
{
    d->block =
        CTexture::DecodeTga(file.data(), file.size(), &d->type, &d->width, &d->height, &d->depth);
}

// The only one of the three that also fills palette, a second allocation that Decoded frees along
// with the pixels.
static void DecodePcx(const Bytes& file, Decoded* d)
{
    d->block =
        CTexture::DecodePcx(file.data(), file.size(), &d->x0, &d->y0, &d->x1, &d->y1, &d->palette);
}

TEST(BmpReader, ExchangesBlueAndRedWithinEachPaddedRow)
{
    // One pixel per row, so every row carries one byte of padding that must not shift the next row.
    Decoded d;
    // A 3-byte row is padded to 4, so two rows make 8 bytes. A reader that swapped straight
    // through the block in threes would mix the padding 0 with the next row's 4 and 5.
    DecodeBmp(Bmp(1, 2, {1, 2, 3, 0, 4, 5, 6, 0}), &d);
    ASSERT_NE(d.block, nullptr);
    EXPECT_EQ(d.width, 1);
    EXPECT_EQ(d.height, 2);
    EXPECT_EQ(d.byteCount, 8u);
    EXPECT_EQ(d.Block(8), (Bytes{3, 2, 1, 0, 6, 5, 4, 0}));
}

TEST(BmpReader, ZeroSizeImageUsesTheRowsOwnSize)
{
    Bytes file = Bmp(2, 1, {1, 2, 3, 4, 5, 6, 0, 0});
    // With the image size field at 0 the size must come from the rows: 2 pixels take 6 bytes,
    // padded to 8, for 1 row.
    PutU32(file, 34, 0);
    Decoded d;
    DecodeBmp(file, &d);
    ASSERT_NE(d.block, nullptr);
    EXPECT_EQ(d.byteCount, 8u);
    EXPECT_EQ(d.Block(8), (Bytes{3, 2, 1, 6, 5, 4, 0, 0}));
}

TEST(BmpReader, RejectsBadFiles)
{
    struct Case
    {
        const char* what;
        // Each case overwrites one header field, of the given number of bytes at this offset, in
        // an otherwise valid 2 x 1 file of 8 pixel bytes. An image size of 7 is below the 8 the
        // row needs, 12 is more than the file holds, and 8192 rows would need 65536 bytes. The
        // offset 0xffffffff would wrap round if a size were added to it in 32 bits.
        size_t offset;
        int bytes;
        uint32_t value;
    } cases[] = {
        {"not BM", 0, 2, 0x4D43},
        {"top-down rows", 22, 4, uint32_t(-1)},
        {"no rows", 22, 4, 0},
        {"no columns", 18, 4, 0},
        {"wider than 8192", 18, 4, 8193},
        {"32 bits", 28, 2, 32},
        {"8 bits", 28, 2, 8},
        {"run-length compressed", 30, 4, 1},
        {"image size below the rows' size", 34, 4, 7},
        {"image size past the file", 34, 4, 12},
        {"pixels offset past the file", 10, 4, 1000},
        {"huge pixels offset", 10, 4, 0xffffffffu},
        {"tall image in a small file", 22, 4, 8192},
    };
    for (const Case& c : cases)
    {
        Bytes file = Bmp(2, 1, {1, 2, 3, 4, 5, 6, 0, 0});
        if (c.bytes == 2)
            PutU16(file, c.offset, c.value);
        else
            PutU32(file, c.offset, c.value);
        Decoded d;
        DecodeBmp(file, &d);
        EXPECT_EQ(d.block, nullptr) << c.what;
        // The outputs must stay untouched on refusal, not merely the block be null.
        EXPECT_EQ(d.width, -1) << c.what;
    }
}

TEST(TgaReader, ExchangesFirstAndThirdBytesOfEachPixel)
{
    struct Case
    {
        int type, depth;
        // Bytes 1 and 3 of a pixel change places, a fourth byte stays where it is, and 8-bit grey
        // passes through unchanged.
        Bytes stored, expected;
        int format;
    } cases[] = {
        {2, 32, {10, 20, 30, 40, 1, 2, 3, 4}, {30, 20, 10, 40, 3, 2, 1, 4}, GL_RGBA},
        {2, 24, {10, 20, 30, 1, 2, 3}, {30, 20, 10, 3, 2, 1}, GL_RGB},
        {3, 8, {10, 20}, {10, 20}, GL_LUMINANCE},
    };
    for (const Case& c : cases)
    {
        Decoded d;
        DecodeTga(Tga(c.type, 2, 1, c.depth, c.stored), &d);
        ASSERT_NE(d.block, nullptr) << c.depth;
        EXPECT_EQ(d.Block(c.expected.size()), c.expected) << c.depth;
        EXPECT_EQ(d.type, c.type);
        EXPECT_EQ(d.width, 2);
        EXPECT_EQ(d.height, 1);
        EXPECT_EQ(d.depth, c.depth);

        CTexture texture;
        texture.sourceFormat = 2;
        texture.bitsPerPixel = c.depth;
        // The texture only borrows the block, which d frees. The checks up to the line that clears
        // the pointer are EXPECTs, which do not return on failure, so the texture cannot go out of
        // scope still holding it.
        texture.pixels = d.block;
        EXPECT_EQ(texture.UploadFormat(), c.format) << c.depth;
        EXPECT_EQ(texture.RowAlignment(), 1);
        texture.pixels = nullptr;
    }
}

TEST(TgaReader, RejectsBadFiles)
{
    struct Case
    {
        const char* what;
        int type, width, height, depth;
        // Matches the stated size in the cases about type, depth or width, so missing data is not
        // what turns them away. In the last case 2 x 2 pixels of 4 bytes need 16 and get 15.
        size_t pixelBytes;
    } cases[] = {
        {"16-bit true-colour", 2, 2, 1, 16, 4},    {"8-bit true-colour", 2, 2, 1, 8, 2},
        {"24-bit grey", 3, 2, 1, 24, 6},           {"no columns", 2, 0, 1, 24, 6},
        {"negative height", 2, 2, -1, 24, 6},      {"wider than 8192", 3, 8193, 1, 8, 8193},
        {"pixels past the file", 2, 2, 2, 32, 15},
    };
    for (const Case& c : cases)
    {
        Decoded d;
        DecodeTga(Tga(c.type, c.width, c.height, c.depth, Bytes(c.pixelBytes, 7)), &d);
        EXPECT_EQ(d.block, nullptr) << c.what;
        EXPECT_EQ(d.width, -1) << c.what;
    }
}

TEST(TgaReader, SkipsTheImageIdAndAnyColourMap)
{
    // The pixels of both follow an ID and a colour map that true colour and grey do not use.
    struct Case
    {
        int type, depth;
        std::string id;
        Bytes stored, expected;
    } cases[] = {
        {2, 24, "hi", {10, 20, 30, 1, 2, 3}, {30, 20, 10, 3, 2, 1}},
        {3, 8, std::string(255, 'x'), {10, 20}, {10, 20}},
    };
    for (const Case& c : cases)
    {
        Decoded d;
        // Three map entries of 0xAA stand between the ID and the pixels, so a wrong start shows up
        // in the output. With the ID "hi" the pixels begin at 18 + 2 + 9 = 29; with the longest
        // ID, at 18 + 255 + 9 = 282.
        DecodeTga(TgaWithMap(c.type, 2, 1, c.depth, c.id, 0, 24, Bytes(9, 0xAA), c.stored), &d);
        ASSERT_NE(d.block, nullptr) << c.type;
        EXPECT_EQ(d.Block(c.expected.size()), c.expected) << c.type;
        EXPECT_EQ(d.type, c.type);
        EXPECT_EQ(d.depth, c.depth);
    }
}

TEST(TgaReader, RefusesEveryTypeButUncompressedTrueColourAndGrey)
{
    // Each file is well formed for its type: only the type turns it away.
    const Bytes map = {1, 2, 3, 4, 5, 6};
    struct Case
    {
        const char* what;
        // In the run-length files 0x81 opens a run of (0x81 & 0x7F) + 1 = 2 pixels, exactly the
        // width, so the data is complete for its type.
        Bytes file;
    } cases[] = {
        {"colour-mapped (1)", TgaWithMap(1, 2, 1, 8, "", 0, 24, map, {0, 1})},
        {"run-length colour-mapped (9)", TgaWithMap(9, 2, 1, 8, "", 0, 24, map, {0x81, 0})},
        {"run-length true colour (10)", Tga(10, 2, 1, 24, {0x81, 1, 2, 3})},
        {"run-length grey (11)", Tga(11, 2, 1, 8, {0x81, 7})},
        {"no image data (0)", Tga(0, 2, 1, 24, Bytes(6, 1))},
        {"unknown (32)", Tga(32, 2, 1, 24, Bytes(6, 1))},
    };
    for (const Case& c : cases)
    {
        Decoded d;
        DecodeTga(c.file, &d);
        EXPECT_EQ(d.block, nullptr) << c.what;
        EXPECT_EQ(d.width, -1) << c.what;
    }
    // The same bytes as plain true colour and grey are read.
    Decoded plain, grey;
    DecodeTga(Tga(2, 2, 1, 24, {1, 2, 3, 1, 2, 3}), &plain);
    DecodeTga(Tga(3, 2, 1, 8, {7, 7}), &grey);
    EXPECT_NE(plain.block, nullptr);
    EXPECT_NE(grey.block, nullptr);
}

TEST(TgaReader, RejectsAnImageIdOrColourMapPastTheEndOfTheFile)
{
    Bytes map = TgaWithMap(2, 1, 1, 24, "", 0, 24, {1, 2, 3, 4, 5, 6}, {});
    // Raises the entry count from 2 to 300, so the map claims 900 bytes while only 6 follow the
    // header.
    PutU16(map, 5, 300);
    Bytes id = Tga(2, 1, 1, 24, Bytes(5, 0));
    // The ID now claims 9 bytes of the 5 present, which puts the first pixel at 18 + 9 = 27 in a
    // file of 23 bytes.
    id[0] = 9;
    for (const Bytes* file : {&map, &id})
    {
        Decoded d;
        DecodeTga(*file, &d);
        EXPECT_EQ(d.block, nullptr);
    }
}

TEST(PcxReader, EachLineDropsItsPadding)
{
    // Three pixels a line stored in four bytes: the fourth is padding, and a run may cross into the
    // next line. A header that leaves the line length 0 means lines as wide as the image.
    struct Case
    {
        const char* what;
        int lineBytes;
        // In the padded case 1, 2, 3 are the first line's pixels and 0xC2, 9 gives two nines: one
        // is that line's padding, the other starts the second line. Then come 5 and 6, and 0xC1, 0
        // supplies the last padding byte, leaving 1, 2, 3 and 9, 5, 6.
        Bytes runs, expected;
    } cases[] = {
        {"padded to 4", 4, {1, 2, 3, 0xC2, 9, 5, 6, 0xC1, 0}, {1, 2, 3, 9, 5, 6}},
        {"line length unset", 0, {1, 2, 3, 4, 5, 6}, {1, 2, 3, 4, 5, 6}},
    };
    for (const Case& c : cases)
    {
        Decoded d;
        DecodePcx(PcxPlanes(3, 2, 1, c.lineBytes, c.runs), &d);
        ASSERT_NE(d.block, nullptr) << c.what;
        EXPECT_EQ(d.x1 - d.x0 + 1, 3) << c.what;
        EXPECT_EQ(d.Block(6), c.expected) << c.what;
    }
}

TEST(PcxReader, RejectsOtherPixelLayouts)
{
    struct Case
    {
        int bits, planes;
    } cases[] = {{1, 1}, {4, 1}, {1, 4}, {8, 2}, {8, 3}, {8, 4}, {24, 1}};
    for (const Case& c : cases)
    {
        // A palette follows in every case, so only the layout turns the file away.
        Bytes file = PcxPlanes(2, 1, 1, 2, Bytes(8, 1));
        // Bits and planes are patched in after building with one plane, because PcxPlanes drops
        // the palette for other counts.
        file[3] = c.bits;
        file[65] = c.planes;
        Decoded d;
        DecodePcx(file, &d);
        EXPECT_EQ(d.block, nullptr) << c.bits << " bits, " << c.planes << " planes";
    }
}

TEST(PcxReader, DecodesRunsAsOneStream)
{
    // 192 is a run of none that swallows its value; 255, 7 is 63 pixels of 7; 0xC1 0xC8 is one
    // pixel of 200 (a value that cannot stand alone); the last run is cut at the image's end.
    Decoded d;
    DecodePcx(Pcx(0, 0, 7, 8, {192, 99, 255, 7, 5, 0xC1, 0xC8, 0xC9, 4}), &d);
    ASSERT_NE(d.block, nullptr);
    EXPECT_EQ(d.x1 - d.x0 + 1, 8);
    EXPECT_EQ(d.y1 - d.y0 + 1, 9);
    Bytes expected(63, 7);
    expected.push_back(5);
    expected.push_back(200);
    // 63 + 1 + 1 = 65 pixels are in place and the image has 8 x 9 = 72, so of the final run of
    // nine (0xC9) only seven are used.
    expected.insert(expected.end(), 7, 4);
    EXPECT_EQ(d.Block(72), expected);
    ASSERT_NE(d.palette, nullptr);
    EXPECT_EQ(Bytes(d.palette, d.palette + 4), (Bytes{0, 1, 2, 3}));
    // The palette's last byte, showing that all 768 bytes were taken and not just the first few.
    EXPECT_EQ(d.palette[767], 767 & 0xff);
}

TEST(PcxReader, WindowNeedNotStartAtTheOrigin)
{
    Decoded d;
    // 3 to 4 is two pixels and 5 to 5 is one line. The size comes from the difference of the
    // corners, so taking x1 and y1 as the size would ask for far more than two pixels.
    DecodePcx(Pcx(3, 5, 4, 5, {9, 8}), &d);
    ASSERT_NE(d.block, nullptr);
    EXPECT_EQ(d.x0, 3);
    EXPECT_EQ(d.y0, 5);
    EXPECT_EQ(d.x1, 4);
    EXPECT_EQ(d.y1, 5);
    EXPECT_EQ(d.Block(2), (Bytes{9, 8}));
}

TEST(PcxReader, PaletteExpandsToOpaqueRgba)
{
    Bytes palette(768);
    for (int i = 0; i < 768; ++i)
        palette[i] = i & 0xff;
    // Index i picks the three bytes at 3 * i, and 255 is added as alpha. Index 255 reads bytes 765
    // to 767, the last entry, which hold 253, 254 and 255.
    const unsigned char indices[] = {0, 255, 1};
    unsigned char* rgba = CTexture::ExpandPalette(indices, 3, 1, palette.data());
    ASSERT_NE(rgba, nullptr);
    EXPECT_EQ(Bytes(rgba, rgba + 12),
              (Bytes{0, 1, 2, 255, 765 & 0xff, 766 & 0xff, 767 & 0xff, 255, 3, 4, 5, 255}));
    free(rgba);
}

TEST(PcxReader, RejectsBadFiles)
{
    // One run of four pixels, just enough for the 2 x 2 window that several cases use.
    const Bytes runs = {0xC4, 1};
    struct Case
    {
        const char* what;
        // The 300 bytes of 0xFF are 150 runs of 63, or 9450 pixels. That covers a line of 8193,
        // leaving the width as the fault, but is far short of 8192 x 8192. Where the run value is
        // missing, the next byte in the file is the palette marker, which must not be taken as
        // that value.
        Bytes file;
    } cases[] = {
        {"manufacturer 11", Pcx(0, 0, 1, 1, runs)},
        {"version 4", Pcx(0, 0, 1, 1, runs)},
        {"no palette marker", Pcx(0, 0, 1, 1, runs)},
        {"xMax below xMin", Pcx(2, 0, 1, 1, runs)},
        {"yMax below yMin", Pcx(0, 2, 1, 1, runs)},
        {"wider than 8192", Pcx(0, 0, 8192, 0, Bytes(300, 0xFF))},
        {"image longer than its runs", Pcx(0, 0, 2, 1, runs)},
        {"run value missing", Pcx(0, 0, 1, 1, {1, 2, 3, 0xC2})},
        {"huge image in a small file", Pcx(0, 0, 8191, 8191, Bytes(300, 0xFF))},
        {"header only", Bytes(128 + 768, 0)},
    };
    // These patches go by position in the table, so inserting or reordering cases means
    // renumbering them.
    cases[0].file[0] = 11;
    cases[1].file[1] = 4;
    cases[2].file[cases[2].file.size() - kPaletteMarkerFromEnd] = 13;
    cases[9].file[0] = 10;
    cases[9].file[1] = 5;
    for (const Case& c : cases)
    {
        Decoded d;
        DecodePcx(c.file, &d);
        EXPECT_EQ(d.block, nullptr) << c.what;
        EXPECT_EQ(d.palette, nullptr) << c.what;
    }
}

TEST(Readers, EveryPrefixOfAValidFileIsRejected)
{
    struct Case
    {
        const char* format;
        Bytes file;
        void (*decode)(const Bytes&, Decoded*);
    } cases[] = {
        {"bmp", Bmp(2, 2, {1, 2, 3, 4, 5, 6, 0, 0, 7, 8, 9, 10, 11, 13, 0, 0}), DecodeBmp},
        {"tga", Tga(2, 2, 2, 32, Bytes(16, 40)), DecodeTga},
        {"pcx", Pcx(0, 0, 3, 3, {0xC5, 1, 2, 3, 0xC9, 4}), DecodePcx},
        {"tga with an image ID and a colour map",
         TgaWithMap(2, 2, 1, 24, "id", 0, 24, {1, 2, 3}, {1, 2, 3, 4, 5, 6}), DecodeTga},
        {"odd-width pcx", PcxPlanes(3, 2, 1, 4, {0xC4, 1, 0xC4, 2}), DecodePcx},
    };
    for (const Case& c : cases)
    {
        // The whole file has to decode first; otherwise the refusals below would prove nothing
        // about the cut.
        Decoded whole;
        c.decode(c.file, &whole);
        ASSERT_NE(whole.block, nullptr) << c.format;
        // Starts at 0, where the prefix's data() may be null. The files end at the last byte they
        // need, so losing a single byte, even row padding, must be enough for a refusal.
        for (size_t length = 0; length < c.file.size(); ++length)
        {
            Bytes prefix(c.file.begin(), c.file.begin() + length);
            Decoded d;
            c.decode(prefix, &d);
            EXPECT_EQ(d.block, nullptr) << c.format << " cut to " << length;
        }
    }
}

// Files written into a fresh folder whose path holds no dot, so that only the file names' dots
// count.
class TextureFiles : public testing::Test
{
  protected:
    void SetUp() override
    {
        // A fatal failure in SetUp makes gtest skip the test body, so no test writes under an
        // empty folder name.
        ASSERT_FALSE(temp.Path().empty());
        folder = temp.Path();
    }
    // Returns the path even when the file could not be opened. The check is an EXPECT because
    // gtest's ASSERTs only work in functions that return void. An empty byte list still creates a
    // file of length 0.
    std::string Write(const std::string& name, const Bytes& bytes)
    {
        std::string path = folder + "/" + name;
        FILE* file = std::fopen(path.c_str(), "wb");
        EXPECT_NE(file, nullptr);
        if (file)
        {
            std::fwrite(bytes.data(), 1, bytes.size(), file);
            std::fclose(file);
        }
        return path;
    }
    CTempFolder temp{"texture"};
    std::string folder;
};

TEST_F(TextureFiles, LoadChoosesTheReaderByTheTextAfterTheFirstDot)
{
    const Bytes bmp = Bmp(1, 1, {1, 2, 3, 0});
    const Bytes tga = Tga(2, 1, 1, 24, {1, 2, 3});
    // Must exist before the loop, since Write does not create folders.
    ASSERT_EQ(std::system(("mkdir " + folder + "/old.maps").c_str()), 0);
    struct Case
    {
        std::string name;
        // The contents are a valid BMP or TGA, so the name decides. "h.bmp.tga" yields "bmp.tga"
        // and "old.maps/k.tga" yields "maps/k.tga", neither of which is a known extension; "i.pcx"
        // does pick a reader, which then refuses the BMP bytes.
        const Bytes* bytes;
        int sourceFormat; // -1: nothing loads
    } cases[] = {
        {"a.bmp", &bmp, 1}, {"b.BMP", &bmp, 1},           {"c.Bmp", &bmp, 1},
        {"d.tga", &tga, 2}, {"e.TgA", &tga, 2},           {"f.jpg", &bmp, -1},
        {"gbmp", &bmp, -1}, {"h.bmp.tga", &bmp, -1},      {"i.pcx", &bmp, -1},
        {"j.", &bmp, -1},   {"old.maps/k.tga", &tga, -1},
    };
    for (const Case& c : cases)
    {
        std::string path = Write(c.name, *c.bytes);
        CTexture texture;
        // 7 is none of the formats expected here, so finding it afterwards shows that Load did not
        // touch the field.
        texture.sourceFormat = 7;
        texture.Load(path.c_str());
        if (c.sourceFormat < 0)
        {
            EXPECT_EQ(texture.pixels, nullptr) << c.name;
            EXPECT_EQ(texture.sourceFormat, 7) << c.name;
        }
        else
        {
            EXPECT_NE(texture.pixels, nullptr) << c.name;
            EXPECT_EQ(texture.sourceFormat, c.sourceFormat) << c.name;
        }
    }
    // The folder's file itself is good: only its dotted folder name kept it from loading.
    CTexture direct;
    direct.LoadTga((folder + "/old.maps/k.tga").c_str());
    EXPECT_NE(direct.pixels, nullptr);
    CTexture none;
    none.Load(nullptr);
    EXPECT_EQ(none.pixels, nullptr);
}

TEST_F(TextureFiles, LoadersFillTheRecord)
{
    CTexture bmp;
    // Set beforehand to values a BMP has no use for, so the checks below can tell "left alone"
    // from "reset to 0".
    bmp.tgaImageType = 3;
    bmp.bitsPerPixel = 8;
    bmp.LoadBmp(Write("a.bmp", Bmp(1, 1, {1, 2, 3, 0})).c_str());
    ASSERT_NE(bmp.pixels, nullptr);
    EXPECT_EQ(Bytes(bmp.pixels, bmp.pixels + 4), (Bytes{3, 2, 1, 0}));
    EXPECT_EQ(bmp.sourceFormat, 1);
    EXPECT_EQ(bmp.width, 1);
    EXPECT_EQ(bmp.height, 1);
    EXPECT_EQ(bmp.potWidth, 0);
    EXPECT_EQ(bmp.palette, nullptr);
    EXPECT_EQ(bmp.tgaImageType, 3); // the BMP loader leaves the TGA fields alone
    EXPECT_EQ(bmp.bitsPerPixel, 8);
    EXPECT_EQ(bmp.UploadFormat(), GL_RGB);
    EXPECT_EQ(bmp.DataWidth(), 1);
    // BMP rows keep their padding to 4 bytes, so the upload has to step by 4; the TGA rows tested
    // above are packed and use 1.
    EXPECT_EQ(bmp.RowAlignment(), 4);

    CTexture tga;
    tga.LoadTga(Write("b.tga", Tga(2, 3, 2, 32, Bytes(24, 9))).c_str());
    ASSERT_NE(tga.pixels, nullptr);
    EXPECT_EQ(tga.sourceFormat, 2);
    EXPECT_EQ(tga.tgaImageType, 2);
    EXPECT_EQ(tga.bitsPerPixel, 32);
    EXPECT_EQ(tga.DataWidth(), 3);
    EXPECT_EQ(tga.DataHeight(), 2);
    EXPECT_EQ(tga.UploadFormat(), GL_RGBA);
}

TEST_F(TextureFiles, MissingOrBadFilesLeaveTheRecordAsItWas)
{
    // Each file is well formed but for what its name says; the line printed shows that it was
    // refused for that reason.
    const Bytes rle = Tga(10, 1, 1, 24, {0x80, 1, 2, 3});
    const Bytes trueColour = PcxPlanes(2, 1, 3, 2, Bytes(12, 1));
    Bytes shortBmp = Bmp(1, 1, {1, 2, 3, 0});
    // Removes only the row's padding byte. All three colour bytes are still there, yet the file
    // counts as cut short.
    shortBmp.pop_back();
    const Bytes empty;
    struct Case
    {
        const char* name;
        const Bytes* bytes; // null: the file does not exist
        const char* reason;
    } cases[] = {
        {"missing.tga", nullptr, "cannot be opened"},
        {"missing.pcx", nullptr, "cannot be opened"},
        {"rle.tga", &rle, "run-length encoded TGA (image type 10) is not read"},
        {"true-colour.pcx", &trueColour, "a true-colour PCX (3 planes) is not read"},
        {"short.bmp", &shortBmp, "BMP pixel data cut short"},
        {"empty.bmp", &empty, "is empty"},
    };
    for (const Case& c : cases)
    {
        // Built here rather than taken from Write, because the missing files are never written.
        std::string path = folder + "/" + c.name;
        if (c.bytes)
            Write(c.name, *c.bytes);
        CTexture texture;
        // Values that a successful load of these files would replace, so any partial update before
        // a refusal is caught.
        texture.width = 5;
        texture.height = 6;
        texture.sourceFormat = 3;
        texture.bitsPerPixel = 16;
        texture.tgaImageType = 9;
        texture.potWidth = 4;
        CCapturedStderr captured;
        texture.Load(path.c_str());
        std::string said = captured.Text();
        EXPECT_NE(said.find(c.reason), std::string::npos) << c.name << ": " << said;
        EXPECT_EQ(texture.pixels, nullptr) << c.name;
        EXPECT_EQ(texture.palette, nullptr) << c.name;
        EXPECT_EQ(texture.width, 5) << c.name;
        EXPECT_EQ(texture.height, 6) << c.name;
        EXPECT_EQ(texture.sourceFormat, 3) << c.name;
        EXPECT_EQ(texture.bitsPerPixel, 16) << c.name;
        EXPECT_EQ(texture.tgaImageType, 9) << c.name;
        EXPECT_EQ(texture.potWidth, 4) << c.name;
        EXPECT_EQ(texture.UploadFormat(), 0) << c.name;
    }
}

TEST_F(TextureFiles, ARefusedFileGetsOneLineNamingItAndTheReason)
{
    Bytes fourBits = Pcx(0, 0, 1, 0, {1, 2});
    fourBits[3] = 4;
    Bytes noPalette = Pcx(0, 0, 1, 0, {1, 2});
    noPalette.resize(noPalette.size() - 769);
    struct Case
    {
        const char* name;
        // The files with two and three planes have no palette either, yet the layout must be the
        // reason given. In the same way "wide.tga" and "tall.tga" hold a single pixel, and the bad
        // side must be reported rather than the missing data.
        Bytes bytes;
        const char* reason; // null: it loads, and nothing is said
    } cases[] = {
        {"three-planes.pcx", PcxPlanes(2, 1, 3, 2, Bytes(12, 1)),
         "a true-colour PCX (3 planes) is not read; save it with a 256-colour palette"},
        {"two-planes.pcx", PcxPlanes(2, 1, 2, 2, Bytes(8, 1)),
         "a 16-bit PCX with 2 planes is not read; save it with a 256-colour palette"},
        {"four-bits.pcx", fourBits,
         "a 4-bit PCX with 1 plane is not read; save it with a 256-colour palette"},
        {"cut.pcx", PcxPlanes(4, 4, 1, 4, {0xC4, 1}), "PCX pixel data cut short"},
        {"no-palette.pcx", noPalette,
         "PCX has no 256-colour palette at its end; save it with a 256-colour palette"},
        {"rle.tga", Tga(10, 2, 1, 24, {0x81, 1, 2, 3}),
         "run-length encoded TGA (image type 10) is not read; save it uncompressed (types 2 or 3)"},
        {"grey-rle.tga", Tga(11, 2, 1, 8, {0x81, 7}),
         "run-length encoded TGA (image type 11) is not read; save it uncompressed (types 2 or 3)"},
        {"mapped.tga", TgaWithMap(1, 1, 1, 8, "", 0, 24, {1, 2, 3}, {0}),
         "colour-mapped TGA (image type 1) is not read; save it uncompressed (types 2 or 3)"},
        {"type-32.tga", Tga(32, 1, 1, 24, {1, 2, 3}),
         "TGA image type 32 is not read; save it uncompressed (types 2 or 3)"},
        {"grey-16.tga", Tga(3, 1, 1, 16, {1, 2}),
         "16-bit grey TGA is not read; save it as 8 bits a pixel"},
        {"cut.tga", Tga(2, 2, 1, 24, {1, 2, 3}), "TGA pixel data cut short"},
        // The sides are signed: a field the user's tools show as 65535 is read as -1.
        {"wide.tga", Tga(2, 65535, 1, 24, {1, 2, 3}),
         "TGA of 65535 (read as -1) x 1 pixels is not supported (each side 1 to 8192)"},
        {"tall.tga", Tga(2, 1, 40000, 24, {1, 2, 3}),
         "TGA of 1 x 40000 (read as -25536) pixels is not supported (each side 1 to 8192)"},
        {"cut.bmp", Bmp(1, 1, {1, 2, 3}), "BMP pixel data cut short"},
        {"empty.tga", {}, "is empty"},
        {"good.tga", TgaWithMap(2, 1, 1, 24, "hi", 0, 24, {9, 9, 9}, {1, 2, 3}), nullptr},
        {"good.bmp", Bmp(1, 1, {1, 2, 3, 0}), nullptr},
    };
    for (const Case& c : cases)
    {
        std::string path = Write(c.name, c.bytes);
        CTexture texture;
        // Opened just before Load so that the text read back is what Load printed.
        CCapturedStderr captured;
        texture.Load(path.c_str());
        std::string said = captured.Text();
        if (!c.reason)
        {
            EXPECT_NE(texture.pixels, nullptr) << c.name;
            EXPECT_EQ(said, "") << c.name;
            continue;
        }
        EXPECT_EQ(texture.pixels, nullptr) << c.name;
        const std::string start = "texture: " + path + ": ";
        EXPECT_EQ(said.compare(0, start.size(), start), 0) << said;
        EXPECT_NE(said.find(c.reason), std::string::npos) << said;
        // The first newline must also be the last character. An empty text would pass this line,
        // as npos equals size_t(0) - 1, so the check of the opening words above is needed too.
        EXPECT_EQ(said.find('\n'), said.size() - 1) << "one line: " << said;
    }
    // A file that is not there is named too, as the models and the sound name theirs.
    CCapturedStderr captured;
    CTexture missing;
    missing.Load((folder + "/missing.tga").c_str());
    // Compared whole, including the system's own wording for a missing file, so this line depends
    // on the C library's message text.
    EXPECT_EQ(captured.Text(),
              "texture: " + folder + "/missing.tga: cannot be opened: No such file or directory\n");
}
