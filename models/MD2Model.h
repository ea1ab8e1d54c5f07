// MD2Model.h: a keyframe model read from an MD2 file, drawn as a blend of two keyframes.
#pragma once

#include <cstddef>
#include <string>

#include "models/ModelTriangle.h"
#include "models/TexCoord.h"
#include "scene/Object.h"
#include "scene/Vector3.h"

class CTexture;

// The 17 little-endian 32-bit fields that open an MD2 file, in file order.
struct MD2Header
{
    int magic;     // "IDP2"
    int version;   // 8
    int skinWidth; // not used: the skin image's own size counts
    int skinHeight;
    int frameBytes;  // bytes per frame record
    int skinCount;   // skins named in the file; not loaded
    int vertexCount; // vertices per keyframe
    int texCoordCount;
    int triangleCount;
    int glCommandCount; // not used
    int frameCount;
    int skinOffset;
    int texCoordOffset;
    int triangleOffset;
    int frameOffset;
    int glCommandOffset;
    int endOffset;
};

// A file's bytes with their checked header: what the decoders below work on.
struct MD2File
{
    const unsigned char* data;
    size_t length;
    MD2Header header;
};

class CMD2Model : public CObject
{
  public:
    // Empty: counts 0, no arrays, an empty skin record, pair (0, 1) with blend 0.
    CMD2Model();
    // Releases the model's data through this class's Unload, then the node teardown deletes the
    // children.
    ~CMD2Model() override;
    CMD2Model(const CMD2Model&) = delete;
    CMD2Model& operator=(const CMD2Model&) = delete;

    // Reads the model and its skin; false, with the model as it was, when the file is missing or
    // bad or there is no skin record. A skin that does not load leaves the model untextured: it is
    // not uploaded, Animate binds texture 0, and the texture coordinates keep their pixel values.
    // A model file that is refused, or taken although cut, gets one line on standard error.
    bool Load(const char* modelFile, const char* skinFile);
    // Stores the animation state number; nothing else changes.
    void SetState(int state) { animState = state; }
    // Releases the arrays and the skin record; safe to call again (every pointer is nulled).
    void Unload() override;
    // Draws the pose between fromFrame and toFrame at blend, then adds step to blend; the keyframes
    // advance within first ... end - 1 once blend has reached 1. Returns -1 and draws nothing when
    // first or end is negative or not below frameCount (so always for a model without keyframes).
    int Animate(int first, int end, float step);

    // Checks the header, every record's place in the file and every triangle index; on failure
    // returns false with a one-line reason naming the field, its value and the limit.
    static bool ParseFile(const unsigned char* data, size_t length, MD2File* file,
                          std::string* reason);
    // Fills frameCount x vertexCount positions, keyframe after keyframe, from a parsed file.
    static void DecodeVertices(const MD2File& file, CVector3* out);
    // Fills texCoordCount coordinates, dividing the pixel values by width and height.
    static void DecodeTexCoords(const MD2File& file, float width, float height, TexCoord* out);
    // Fills triangleCount triangles with all six indices.
    static void DecodeTriangles(const MD2File& file, ModelTriangle* out);
    // The frame's 16-byte name, cut at its first zero byte; empty for a frame outside the file.
    static std::string FrameName(const MD2File& file, int frame);
    // Reads a whole file with one read into a new[] buffer of length + 1 bytes; null, with a
    // one-line reason when reason is not null and the system's error number (0 when it gave none)
    // when error is not null, when it is no regular file (a folder, a FIFO, a device), cannot be
    // opened or read, or is larger than kMaxFileBytes.
    static unsigned char* ReadWholeFile(const char* fileName, size_t* length,
                                        std::string* reason = nullptr, int* error = nullptr);
    // Checks what the loader never reads against the file's length: the skin names, the GL commands
    // and the declared end. False with a one-line reason when one is over its cap or lies past the
    // end (a cut file, which Load still takes, since every record it reads is there).
    static bool CheckUnreadBlocks(const MD2File& file, std::string* reason);

    // Layout of the file's records.
    static constexpr int kHeaderBytes = 68;      // 17 fields of 4 bytes
    static constexpr int kFrameHeaderBytes = 40; // scale, translate and the 16-byte name
    static constexpr int kSkinNameBytes = 64;    // one skin name record

    // Caps on what a file may declare: a well-formed file never exceeds one, so a count over its
    // cap marks a damaged file before anything is allocated for it. The loader and md2info check
    // these same values.
    static constexpr int kMaxTriangles = 4096; // the MD2 format's own limit on triangles
    static constexpr int kMaxVertices = 2048;  // the format's own limit on vertices per keyframe
    static constexpr int kMaxFrames = 512;     // the format's own limit on keyframes
    static constexpr int kMaxSkins = 32;       // the format's own limit on skin names
    // One coordinate per triangle corner: a model whose corners share none still fits.
    static constexpr int kMaxTexCoords = 3 * kMaxTriangles;
    // 32-bit words: at worst every triangle is a strip of its own (a length word and three corners
    // of three words: s, t and the vertex index), and one zero word ends the list.
    static constexpr int kMaxGLCommands = 10 * kMaxTriangles + 1;
    // The largest file: every block at its cap, each frame as long as its vertices make it.
    static constexpr long kMaxFileBytes =
        kHeaderBytes + long(kMaxSkins) * kSkinNameBytes + 4L * kMaxTexCoords + 12L * kMaxTriangles +
        long(kMaxFrames) * (kFrameHeaderBytes + 4L * kMaxVertices) + 4L * kMaxGLCommands;

    // Shared with the entity and the tools.
    int frameCount;
    int vertexCount;
    int triangleCount;
    int texCoordCount;
    int frameBytes;
    ModelTriangle* triangles; // triangleCount entries; owned
    TexCoord* texCoords;      // texCoordCount entries; owned
    CVector3* vertices;       // vertex v of keyframe f at f * vertexCount + v; owned
    CTexture* skin;           // owned; null only after Unload
    int animState;            // interpreted by CEntity
    int fromFrame;            // keyframe the pose starts from
    int toFrame;              // keyframe the pose blends toward; kept inside the model by Animate
    float blend;              // 0 shows fromFrame, 1 toFrame

  private:
    // Replaces the arrays with the decoded file and loads the skin; the file is already checked.
    void TakeFile(const MD2File& file, const char* skinFile);
    // Blends vertex index of the pair at the current blend factor.
    CVector3 BlendedCorner(int index) const;
};

// Sends the unit normal of (p1 - p2) x (p1 - p3) to glNormal3f; (0, 0, 1) for a degenerate
// triangle.
void FaceNormal(const CVector3* p1, const CVector3* p2, const CVector3* p3);
