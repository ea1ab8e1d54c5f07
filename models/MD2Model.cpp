// MD2Model.cpp: the MD2 file decoder, loading the model and its skin, and drawing the blended pose.
#include "models/MD2Model.h"

#include <cmath>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "models/FileReport.h"
#include "models/Texture.h"
#include "models/WholeFile.h"
#include "platform/gl.h"

// Turns the bytes of an MD2 file into arrays of positions, texture coordinates and triangles, and
// draws them as a blend of two keyframes. Load reads the file into a temporary buffer, ParseFile
// checks the header, the record ranges and the triangle indices, and only then does TakeFile
// allocate and decode. The decoders do no bounds checks of their own, so they need an MD2File that
// ParseFile has accepted. They copy what they read, which lets Load free the buffer at its end.
// Animate then works from the arrays alone and moves fromFrame, toFrame and blend on from call to
// call.
static const int kTexCoordBytes = 4;
// Six 16-bit indices: three for vertices, then three for texture coordinates.
static const int kTriangleBytes = 12;
// Three position bytes and a fourth that the decoder steps over.
static const int kPackedVertexBytes = 4;
// The name follows scale and translate, six floats of 4 bytes; 24 + 16 gives the 40 bytes of
// kFrameHeaderBytes.
static const int kFrameNameOffset = 24;
static const int kFrameNameBytes = 16;
static const int kGLCommandBytes = 4;

// Little-endian readers; callers have checked that the bytes lie inside the buffer.
static uint32_t ReadU32(const unsigned char* p)
{
    // Each byte is widened before its shift: a top byte of 0x80 or more shifted by 24 would not
    // fit a signed int.
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

static int ReadI32(const unsigned char* p)
{
    return int(int32_t(ReadU32(p)));
}

static float ReadF32(const unsigned char* p)
{
    uint32_t bits = ReadU32(p);
    float value;
    // Copying the bits reinterprets them without breaking the aliasing rules: bytes 00 00 80 3F
    // give 0x3F800000, which is 1.0.
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

static int ReadI16(const unsigned char* p)
{
    // The cast through int16_t restores the sign: bytes FE FF give 0xFFFE, read as -2.
    return int(int16_t(uint16_t(p[0] | p[1] << 8)));
}

static uint16_t ReadU16(const unsigned char* p)
{
    // Stays unsigned, so an index read here is never negative and needs checking only against its
    // upper limit.
    return uint16_t(p[0] | p[1] << 8);
}

// Declared apart from its definition because GCC does not take an attribute in this position on a
// definition. It lets the compiler check the arguments against the format.
static bool Fail(std::string* reason, const char* format, ...)
    __attribute__((format(printf, 2, 3)));

// Always returns false, so a check can fail and give its reason in one return statement. Text
// beyond 159 characters is cut, and a null reason drops the message.
static bool Fail(std::string* reason, const char* format, ...)
{
    char text[160];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    if (reason)
        *reason = text;
    return false;
}

// A count must lie within 0 ... limit.
static bool CheckCount(const char* field, int value, int limit, std::string* reason)
{
    if (value < 0 || value > limit)
        return Fail(reason, "%s %d is outside 0 ... %d", field, value, limit);
    return true;
}

// count records of recordBytes each at offset must lie inside the file after the header; nothing is
// read when count is 0.
static bool CheckRecords(const char* field, int offset, int count, int64_t recordBytes,
                         size_t length, std::string* reason)
{
    if (count == 0)
        return true;
    // Computed in 64 bits, since a damaged file can declare huge records: 512 records of 8388608
    // bytes make 2^32, which would wrap to 0 in 32 bits and pass. A negative offset is caught by
    // the header comparison below.
    int64_t end = int64_t(offset) + int64_t(count) * recordBytes;
    // Records that start inside the header would be the header's own fields read as data.
    if (offset < CMD2Model::kHeaderBytes || end > int64_t(length))
        return Fail(reason,
                    "%s %d with %d records of %lld bytes ends at %lld, past the file's %llu bytes",
                    field, offset, count, (long long)recordBytes, (long long)end,
                    (unsigned long long)length);
    return true;
}

static void ReadHeader(const unsigned char* data, MD2Header* header)
{
    // The order of this table is the file's field order, as entry i is read at byte 4 * i:
    // frameCount is entry 10 and comes from byte 40. The 17 entries take 68 bytes, which the
    // caller must have checked to be there.
    int* fields[] = {&header->magic,           &header->version,        &header->skinWidth,
                     &header->skinHeight,      &header->frameBytes,     &header->skinCount,
                     &header->vertexCount,     &header->texCoordCount,  &header->triangleCount,
                     &header->glCommandCount,  &header->frameCount,     &header->skinOffset,
                     &header->texCoordOffset,  &header->triangleOffset, &header->frameOffset,
                     &header->glCommandOffset, &header->endOffset};
    for (size_t i = 0; i < sizeof fields / sizeof fields[0]; ++i)
        *fields[i] = ReadI32(data + 4 * i);
}

static bool CheckHeader(const MD2Header& h, size_t length, std::string* reason)
{
    // The expected text goes through the same little-endian reader as the field, so the comparison
    // does not depend on the machine's byte order.
    if (h.magic != ReadI32(reinterpret_cast<const unsigned char*>("IDP2")))
        return Fail(reason, "magic 0x%08x is not \"IDP2\"", unsigned(h.magic));
    if (h.version != 8)
        return Fail(reason, "version %d is not 8", h.version);
    // The counts are capped before they are used in arithmetic: with at most 2048 vertices the
    // minimum frame size below cannot exceed 8232.
    if (!CheckCount("vertex count", h.vertexCount, CMD2Model::kMaxVertices, reason) ||
        !CheckCount("triangle count", h.triangleCount, CMD2Model::kMaxTriangles, reason) ||
        !CheckCount("texture coordinate count", h.texCoordCount, CMD2Model::kMaxTexCoords,
                    reason) ||
        !CheckCount("frame count", h.frameCount, CMD2Model::kMaxFrames, reason))
        return false;
    // Three vertices need 40 + 4 x 3 = 52 bytes. A smaller declared size would let the vertex
    // decoder run into the next frame, or past the file after the last one; a larger size is fine,
    // because frames are stepped by frameBytes.
    int minFrameBytes = CMD2Model::kFrameHeaderBytes + kPackedVertexBytes * h.vertexCount;
    if (h.frameCount > 0 && h.frameBytes < minFrameBytes)
        return Fail(reason, "frame size %d is below %d (40 + 4 x %d vertices)", h.frameBytes,
                    minFrameBytes, h.vertexCount);
    return CheckRecords("texture coordinate offset", h.texCoordOffset, h.texCoordCount,
                        kTexCoordBytes, length, reason) &&
           CheckRecords("triangle offset", h.triangleOffset, h.triangleCount, kTriangleBytes,
                        length, reason) &&
           CheckRecords("frame offset", h.frameOffset, h.frameCount, h.frameBytes, length, reason);
}

// Every triangle must index existing vertices and texture coordinates.
static bool CheckTriangleIndices(const MD2File& file, std::string* reason)
{
    const MD2Header& h = file.header;
    for (int i = 0; i < h.triangleCount; ++i)
    {
        // Reading here relies on CheckHeader having already placed the whole triangle block inside
        // the file.
        const unsigned char* record = file.data + h.triangleOffset + int64_t(i) * kTriangleBytes;
        for (int corner = 0; corner < 3; ++corner)
        {
            int vertex = ReadU16(record + 2 * corner);
            // The texture coordinate indices start at byte 6, after three 2-byte vertex indices,
            // so corner 2 reads byte 10.
            int texCoord = ReadU16(record + 6 + 2 * corner);
            // This also refuses a file with triangles but no vertices, since index 0 is not below
            // 0. Drawing indexes the arrays without another check.
            if (vertex >= h.vertexCount)
                return Fail(reason, "triangle %d vertex index %d is not below the vertex count %d",
                            i, vertex, h.vertexCount);
            if (texCoord >= h.texCoordCount)
                return Fail(reason,
                            "triangle %d texture coordinate index %d is not below the count %d", i,
                            texCoord, h.texCoordCount);
        }
    }
    return true;
}

bool CMD2Model::ParseFile(const unsigned char* data, size_t length, MD2File* file,
                          std::string* reason)
{
    if (!data || length < size_t(kHeaderBytes))
        return Fail(reason, "header: the file has %llu bytes, fewer than the header's %d",
                    (unsigned long long)length, kHeaderBytes);
    // Filled in a local first, so that the caller's MD2File stays unchanged when a check fails.
    MD2File parsed;
    parsed.data = data;
    parsed.length = length;
    ReadHeader(data, &parsed.header);
    // The order matters: the index check reads triangle records that only the header check has
    // shown to exist.
    if (!CheckHeader(parsed.header, length, reason) || !CheckTriangleIndices(parsed, reason))
        return false;
    *file = parsed;
    return true;
}

void CMD2Model::DecodeVertices(const MD2File& file, CVector3* out)
{
    const MD2Header& h = file.header;
    for (int f = 0; f < h.frameCount; ++f)
    {
        // Frames are found by the declared frameBytes, not by the size their vertices need, so
        // extra bytes at a frame's end are skipped.
        const unsigned char* frame = file.data + h.frameOffset + int64_t(f) * h.frameBytes;
        CVector3 scale(ReadF32(frame), ReadF32(frame + 4), ReadF32(frame + 8));
        CVector3 translate(ReadF32(frame + 12), ReadF32(frame + 16), ReadF32(frame + 20));
        const unsigned char* packed = frame + kFrameHeaderBytes;
        // A packed byte counts steps of scale from translate: 10 with scale 0.5 and translate -3
        // gives 2. Because out runs on from frame to frame, vertex v of keyframe f lands at f *
        // vertexCount + v.
        for (int v = 0; v < h.vertexCount; ++v, packed += kPackedVertexBytes)
            *out++ = CVector3(float(packed[0]) * scale.x + translate.x,
                              float(packed[1]) * scale.y + translate.y,
                              float(packed[2]) * scale.z + translate.z);
    }
}

void CMD2Model::DecodeTexCoords(const MD2File& file, float width, float height, TexCoord* out)
{
    const MD2Header& h = file.header;
    const unsigned char* record = file.data + h.texCoordOffset;
    for (int i = 0; i < h.texCoordCount; ++i, record += kTexCoordBytes)
    {
        // Pixel 64 on a skin 256 wide becomes 0.25. Neither divisor may be 0; TakeFile passes 1
        // when there is no usable skin.
        out[i].s = float(ReadI16(record)) / width;
        out[i].t = float(ReadI16(record + 2)) / height;
    }
}

void CMD2Model::DecodeTriangles(const MD2File& file, ModelTriangle* out)
{
    const MD2Header& h = file.header;
    const unsigned char* record = file.data + h.triangleOffset;
    for (int i = 0; i < h.triangleCount; ++i, record += kTriangleBytes)
        for (int corner = 0; corner < 3; ++corner)
        {
            // Each index is decoded by itself rather than copying the record whole, which keeps
            // the result independent of the machine's byte order.
            out[i].vertexIndex[corner] = ReadU16(record + 2 * corner);
            out[i].texCoordIndex[corner] = ReadU16(record + 6 + 2 * corner);
        }
}

std::string CMD2Model::FrameName(const MD2File& file, int frame)
{
    const MD2Header& h = file.header;
    if (frame < 0 || frame >= h.frameCount)
        return std::string();
    const char* name =
        reinterpret_cast<const char*>(file.data + h.frameOffset + int64_t(frame) * h.frameBytes) +
        kFrameNameOffset;
    size_t size = 0;
    // The size limit comes first because a name that fills all 16 bytes has no zero byte to stop
    // at.
    while (size < size_t(kFrameNameBytes) && name[size] != '\0')
        ++size;
    return std::string(name, size);
}

// Needs a header that ParseFile has accepted. A false result does not make the file unusable:
// ParseModelFile only reports it.
bool CMD2Model::CheckUnreadBlocks(const MD2File& file, std::string* reason)
{
    const MD2Header& h = file.header;
    if (int64_t(h.endOffset) > int64_t(file.length))
        return Fail(reason, "end offset %d is past the file's %llu bytes: the file is cut",
                    h.endOffset, (unsigned long long)file.length);
    return CheckCount("skin count", h.skinCount, kMaxSkins, reason) &&
           CheckCount("GL command count", h.glCommandCount, kMaxGLCommands, reason) &&
           CheckRecords("skin offset", h.skinOffset, h.skinCount, kSkinNameBytes, file.length,
                        reason) &&
           CheckRecords("GL command offset", h.glCommandOffset, h.glCommandCount, kGLCommandBytes,
                        file.length, reason);
}

unsigned char* CMD2Model::ReadWholeFile(const char* fileName, size_t* length, std::string* reason,
                                        int* error)
{
    const SWholeFileRules rules = {size_t(kMaxFileBytes),
                                   "the largest model file's " + std::to_string(kMaxFileBytes),
                                   kBlockNewArray, 1};
    // The leading :: picks the free function; without it the name would mean this member itself.
    SWholeFile file = ::ReadWholeFile(fileName, rules);
    if (reason)
        *reason = file.reason;
    if (error)
        *error = file.error;
    // The length is written only on success, so a caller's value survives a failed read. The
    // buffer is the caller's to release with delete[].
    if (file.data)
        *length = file.size;
    return file.data;
}

// The skin record exists from the start because Load refuses to work without one. The arrays stay
// null until a file is taken.
CMD2Model::CMD2Model()
    : frameCount(0), vertexCount(0), triangleCount(0), texCoordCount(0), frameBytes(0),
      triangles(nullptr), texCoords(nullptr), vertices(nullptr), skin(new CTexture), animState(0),
      fromFrame(0), toFrame(1), blend(0.0f)
{
}

CMD2Model::~CMD2Model()
{
    // The qualified name fixes the call to this class's Unload, whatever a derived class
    // overrides.
    CMD2Model::Unload();
}

// Checks a model file's bytes, reporting on standard error why it is refused, or what of it is
// damaged when it is taken all the same; true when it can be loaded.
static bool ParseModelFile(const char* fileName, const unsigned char* data, size_t length,
                           MD2File* file)
{
    std::string reason;
    if (!CMD2Model::ParseFile(data, length, file, &reason))
    {
        ReportFileProblem("model", fileName, "%s", reason.c_str());
        return false;
    }
    // Runs only after ParseFile has filled the header. A problem found here costs a line on
    // standard error but not the model.
    if (!CMD2Model::CheckUnreadBlocks(*file, &reason))
        ReportFileProblem("model", fileName, "%s (loaded all the same: nothing is read from there)",
                          reason.c_str());
    return true;
}

bool CMD2Model::Load(const char* modelFile, const char* skinFile)
{
    size_t length = 0;
    std::string reason;
    unsigned char* data = ReadWholeFile(modelFile, &length, &reason);
    if (!data)
    {
        ReportFileProblem("model", modelFile, "%s", reason.c_str());
        return false;
    }
    MD2File file;
    // The file is checked before the skin record, so a bad file is reported even when the record
    // is gone after Unload.
    bool loaded = ParseModelFile(modelFile, data, length, &file) && skin;
    if (loaded)
        TakeFile(file, skinFile);
    // Reached whether or not the file was taken; the decoded arrays hold no pointers into this
    // buffer.
    delete[] data;
    return loaded;
}

void CMD2Model::TakeFile(const MD2File& file, const char* skinFile)
{
    const MD2Header& h = file.header;
    // A second Load replaces everything the first one made.
    delete[] triangles;
    delete[] texCoords;
    delete[] vertices;
    // A record that already holds an image or a texture object is replaced, and its destructor
    // releases both. An unused one, as the constructor makes it, is kept.
    if (skin->pixels || skin->textureObject)
    {
        delete skin;
        skin = new CTexture;
    }

    frameCount = h.frameCount;
    vertexCount = h.vertexCount;
    triangleCount = h.triangleCount;
    texCoordCount = h.texCoordCount;
    frameBytes = h.frameBytes;
    // One position for each vertex of each keyframe, at the caps 512 x 2048 = 1048576 of them.
    vertices = new CVector3[size_t(frameCount) * size_t(vertexCount)];
    DecodeVertices(file, vertices);

    // The skin has to load before the texture coordinates are decoded, because its size is their
    // divisor.
    skin->Load(skinFile);
    // Without pixels there is nothing to upload and no size to divide by.
    bool skinLoaded = skin->pixels && skin->width > 0 && skin->height > 0;
    // Uploading makes OpenGL calls, so a context must be current whenever a skin has loaded.
    if (skinLoaded)
        CTexture::UploadSkin(skin);
    texCoords = new TexCoord[size_t(texCoordCount)];
    DecodeTexCoords(file, skinLoaded ? float(skin->width) : 1.0f,
                    skinLoaded ? float(skin->height) : 1.0f, texCoords);
    triangles = new ModelTriangle[size_t(triangleCount)];
    DecodeTriangles(file, triangles);

    // Playback starts over, since the old pair could name keyframes that the new model does not
    // have.
    fromFrame = 0;
    toFrame = 1;
    blend = 0.0f;
}

void CMD2Model::Unload()
{
    delete[] triangles;
    triangles = nullptr;
    delete[] vertices;
    vertices = nullptr;
    delete[] texCoords;
    texCoords = nullptr;
    // The record's destructor also deletes its texture object. With skin null, Load returns false
    // from here on.
    delete skin;
    skin = nullptr;
}

CVector3 CMD2Model::BlendedCorner(int index) const
{
    // Both keyframes hold the same vertex at the same index, so each axis blends by itself: from 2
    // to 6 at blend 0.25 gives 3.
    const CVector3& a = vertices[fromFrame * vertexCount + index];
    const CVector3& b = vertices[toFrame * vertexCount + index];
    return CVector3(a.x + blend * (b.x - a.x), a.y + blend * (b.y - a.y),
                    a.z + blend * (b.z - a.z));
}

int CMD2Model::Animate(int first, int end, float step)
{
    // A pose that lies before the requested range jumps to its start. One beyond the range plays
    // on until blend reaches 1 and then wraps to first.
    if (fromFrame < first && first < frameCount)
        fromFrame = first;
    if (first < 0 || end < 0 || first >= frameCount || end >= frameCount)
        return -1;
    // With first 0 and end 3 the pairs run (0, 1), (1, 2), (2, 0) and then (0, 1) again, so the
    // last pose blends back into the first. Whatever blend has gained beyond 1 is dropped. With
    // end just after first, both frames become first and the pose holds still.
    if (blend >= 1.0f)
    {
        blend = 0.0f;
        if (++fromFrame >= end)
            fromFrame = first;
        toFrame = fromFrame + 1;
        if (toFrame >= end)
            toFrame = first;
    }
    // A model with one keyframe starts with toFrame 1, which it does not have: hold the pose.
    if (toFrame < 0 || toFrame >= frameCount)
        toFrame = fromFrame;

    // The current colour can tint a texture, so white is set to leave the skin's own colours.
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    glBindTexture(GL_TEXTURE_2D, skin ? skin->textureObject : 0);
    glBegin(GL_TRIANGLES);
    for (int i = 0; i < triangleCount; ++i)
    {
        const ModelTriangle& triangle = triangles[i];
        // The corners are taken in the order 0, 2, 1, which reverses the file's winding. The
        // normal and the vertices below use the same order; changing one alone would make the
        // lighting disagree with the facing.
        CVector3 p0 = BlendedCorner(triangle.vertexIndex[0]);
        CVector3 p2 = BlendedCorner(triangle.vertexIndex[2]);
        CVector3 p1 = BlendedCorner(triangle.vertexIndex[1]);
        // The normal goes first because OpenGL attaches the current normal to each vertex as it is
        // sent.
        FaceNormal(&p0, &p2, &p1);
        const TexCoord& t0 = texCoords[triangle.texCoordIndex[0]];
        const TexCoord& t2 = texCoords[triangle.texCoordIndex[2]];
        const TexCoord& t1 = texCoords[triangle.texCoordIndex[1]];
        glTexCoord2f(t0.s, t0.t);
        // Three consecutive floats are read from &p0.x, so CVector3 must keep x, y and z next to
        // each other.
        glVertex3fv(&p0.x);
        glTexCoord2f(t2.s, t2.t);
        glVertex3fv(&p2.x);
        glTexCoord2f(t1.s, t1.t);
        glVertex3fv(&p1.x);
    }
    glEnd();
    // Advanced after drawing, so a new pair is first shown at blend 0, exactly on fromFrame.
    blend += step;
    return 0;
}

void FaceNormal(const CVector3* p1, const CVector3* p2, const CVector3* p3)
{
    // Both edges run towards p1, and swapping p2 and p3 flips the normal. For (0, 0, 0), (1, 0, 0)
    // and (0, 1, 0) the edges are (-1, 0, 0) and (0, -1, 0), and the normal is (0, 0, 1).
    CVector3 a = *p1 - *p2;
    CVector3 b = *p1 - *p3;
    CVector3 n(a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x);
    float length = std::sqrt(n.x * n.x + n.y * n.y + n.z * n.z);
    // Corners that coincide or lie on one line give a zero cross product, and dividing by its
    // length would send NaN to OpenGL.
    if (length == 0.0f)
    {
        glNormal3f(0.0f, 0.0f, 1.0f);
        return;
    }
    glNormal3f(n.x / length, n.y / length, n.z / length);
}
