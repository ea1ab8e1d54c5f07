// ImageFiles.cpp: TGA and PCX encoding, with a median-cut palette for the PCX skins.
#include "tools/assetgen/ImageFiles.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "tools/assetgen/ByteBuffer.h"
#include "tools/assetgen/Image.h"

bool WriteTga(const CImage& image, const std::string& path)
{
    CByteBuffer out;
    out.Put8(0); // no image ID
    out.Put8(0); // no colour map
    out.Put8(2); // uncompressed true colour
    out.Put16(0);
    out.Put16(0);
    out.Put8(0);
    out.Put16(0); // x origin
    out.Put16(0); // y origin
    out.Put16(image.width);
    out.Put16(image.height);
    out.Put8(24);
    out.Put8(0); // origin at the bottom left
    for (int y = image.height - 1; y >= 0; --y)
        for (int x = 0; x < image.width; ++x)
        {
            const uint8_t* p = image.At(x, y);
            out.Put8(p[2]);
            out.Put8(p[1]);
            out.Put8(p[0]);
        }
    return out.Save(path);
}

// A box of pixels (indices into the image) that median cut splits along its widest colour channel.
struct ColourBox
{
    size_t begin;
    size_t end;
    int channel; // widest colour channel
    int spread;  // its range of values
};

static void MeasureBox(const CImage& image, const std::vector<uint32_t>& order, ColourBox* box)
{
    int low[3] = {255, 255, 255};
    int high[3] = {0, 0, 0};
    for (size_t i = box->begin; i < box->end; ++i)
        for (int c = 0; c < 3; ++c)
        {
            int v = image.rgb[order[i] * 3 + c];
            low[c] = std::min(low[c], v);
            high[c] = std::max(high[c], v);
        }
    int best = 0;
    for (int c = 1; c < 3; ++c)
        if (high[c] - low[c] > high[best] - low[best])
            best = c;
    box->channel = best;
    box->spread = box->end - box->begin < 2 ? 0 : high[best] - low[best];
}

// Splits the pixels into up to 256 boxes of similar colour; each box becomes one palette entry.
static std::vector<ColourBox> MedianCut(const CImage& image, std::vector<uint32_t>* order)
{
    std::vector<ColourBox> boxes{{0, order->size(), 0, 0}};
    MeasureBox(image, *order, &boxes[0]);
    while (boxes.size() < 256)
    {
        int bestBox = -1, bestSpread = 0;
        for (size_t b = 0; b < boxes.size(); ++b)
            if (boxes[b].spread > bestSpread)
                bestBox = static_cast<int>(b), bestSpread = boxes[b].spread;
        if (bestBox < 0)
            break;
        ColourBox box = boxes[bestBox];
        int bestChannel = box.channel;
        // A stable sort keeps the result independent of the standard library's unstable sort.
        std::stable_sort(order->begin() + box.begin, order->begin() + box.end,
                         [&](uint32_t a, uint32_t b) {
                             return image.rgb[a * 3 + bestChannel] < image.rgb[b * 3 + bestChannel];
                         });
        size_t middle = box.begin + (box.end - box.begin) / 2;
        boxes[bestBox].end = middle;
        MeasureBox(image, *order, &boxes[bestBox]);
        boxes.push_back({middle, box.end, 0, 0});
        MeasureBox(image, *order, &boxes.back());
    }
    return boxes;
}

static void Quantise(const CImage& image, std::vector<uint8_t>* indices, uint8_t palette[768])
{
    size_t count = static_cast<size_t>(image.width) * image.height;
    std::vector<uint32_t> order(count);
    for (size_t i = 0; i < count; ++i)
        order[i] = static_cast<uint32_t>(i);
    std::vector<ColourBox> boxes = MedianCut(image, &order);
    std::fill(palette, palette + 768, 0);
    indices->assign(count, 0);
    for (size_t b = 0; b < boxes.size(); ++b)
    {
        uint64_t sum[3] = {0, 0, 0};
        for (size_t i = boxes[b].begin; i < boxes[b].end; ++i)
        {
            for (int c = 0; c < 3; ++c)
                sum[c] += image.rgb[order[i] * 3 + c];
            (*indices)[order[i]] = static_cast<uint8_t>(b);
        }
        uint64_t n = boxes[b].end - boxes[b].begin;
        for (int c = 0; c < 3; ++c)
            palette[b * 3 + c] = static_cast<uint8_t>(n ? (sum[c] + n / 2) / n : 0);
    }
}

static void PutPcxHeader(CByteBuffer* out, int width, int height)
{
    out->Put8(10); // manufacturer
    out->Put8(5);  // version with a 256-colour palette
    out->Put8(1);  // run-length encoding
    out->Put8(8);  // bits per pixel and plane
    out->Put16(0);
    out->Put16(0);
    out->Put16(width - 1);
    out->Put16(height - 1);
    out->Put16(72); // dots per inch
    out->Put16(72);
    for (int i = 0; i < 48; ++i)
        out->Put8(0); // the 16-colour palette is unused
    out->Put8(0);
    out->Put8(1); // one plane
    out->Put16(width);
    out->Put16(1); // colour palette
    out->Put16(0);
    out->Put16(0);
    for (int i = 0; i < 54; ++i)
        out->Put8(0);
}

// Encodes one scan line; runs stop at the end of the line as readers of the format expect.
static void PutPcxLine(CByteBuffer* out, const uint8_t* line, int width)
{
    int x = 0;
    while (x < width)
    {
        int run = 1;
        while (x + run < width && run < 63 && line[x + run] == line[x])
            ++run;
        if (run > 1 || line[x] >= 192)
            out->Put8(192 | run);
        out->Put8(line[x]);
        x += run;
    }
}

bool WritePcx(const CImage& image, const std::string& path)
{
    std::vector<uint8_t> indices;
    uint8_t palette[768];
    Quantise(image, &indices, palette);
    CByteBuffer out;
    PutPcxHeader(&out, image.width, image.height);
    for (int y = 0; y < image.height; ++y)
        PutPcxLine(&out, &indices[static_cast<size_t>(y) * image.width], image.width);
    out.Put8(12);
    for (int i = 0; i < 768; ++i)
        out.Put8(palette[i]);
    return out.Save(path);
}
