// DirectMusicLoader.cpp: the loader: wave files, found through the search directory, into segments.
#include <cstdio>
#include <string>
#include <vector>

#include "platform/dmusici.h"
#include "platform/linux/Backend.h"
#include "platform/linux/DirectMusicBackend.h"
#include "platform/linux/DirectMusicSegment.h"

// Larger files are refused before they are read: no wave the system plays comes near this.
static const long maxWaveFileBytes = 256L * 1024 * 1024;

// A wide Windows path as a UTF-8 path of this system, backslashes turned into slashes.
static std::string NarrowPath(const WCHAR* wide)
{
    std::string out;
    for (; *wide; ++wide)
    {
        unsigned long c = static_cast<unsigned long>(*wide);
        if (c == '\\')
            out += '/';
        else if (c < 0x80)
            out += static_cast<char>(c);
        else if (c < 0x800)
        {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
        else if (c < 0x10000)
        {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
        else
        {
            out += static_cast<char>(0xF0 | ((c >> 18) & 0x07));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

// The whole file, or false when it cannot be opened or read or is too large.
static bool ReadWholeFile(const std::string& path, std::vector<uint8_t>* data)
{
    FILE* file = std::fopen(path.c_str(), "rb");
    if (!file)
        return false;
    bool ok = std::fseek(file, 0, SEEK_END) == 0;
    long size = ok ? std::ftell(file) : -1;
    ok = ok && size >= 0 && size <= maxWaveFileBytes && std::fseek(file, 0, SEEK_SET) == 0;
    if (ok)
    {
        data->resize(static_cast<size_t>(size));
        ok = size == 0 || std::fread(data->data(), 1, data->size(), file) == data->size();
    }
    std::fclose(file);
    return ok;
}

class CDirectMusicLoader : public IDirectMusicLoader8
{
public:
    CDirectMusicLoader() : refCount(1) {}

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override
    {
        return BackendQueryInterface(this, IID_IDirectMusicLoader8, iid, object);
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++refCount; }
    ULONG STDMETHODCALLTYPE Release() override
    {
        ULONG left = --refCount;
        if (left == 0)
            delete this;
        return left;
    }

    // Loaded objects are not cached, so clearing the cache changes nothing.
    HRESULT STDMETHODCALLTYPE SetSearchDirectory(REFGUID, WCHAR* path, BOOL) override
    {
        if (!path)
            return E_POINTER;
        searchDirectory = NarrowPath(path);
        return S_OK;
    }

    HRESULT STDMETHODCALLTYPE LoadObjectFromFile(REFGUID classId, REFIID iid, WCHAR* filePath, void** object) override
    {
        if (!object)
            return E_POINTER;
        *object = nullptr;
        if (!filePath)
            return E_POINTER;
        if (DirectMusicStepFails(DMSTEP_LOAD_OBJECT))
            return E_FAIL;
        if (classId != CLSID_DirectMusicSegment)
            return E_NOINTERFACE;
        std::vector<uint8_t> data;
        if (!ReadWholeFile(Resolve(NarrowPath(filePath)), &data))
            return DMUS_E_LOADER_FAILEDOPEN;
        SWavePcm pcm;
        if (!DecodeWave(data.data(), data.size(), &pcm))
            return DMUS_E_UNSUPPORTED_STREAM;
        CDirectMusicSegment* segment = new CDirectMusicSegment(pcm);
        HRESULT result = segment->QueryInterface(iid, object);
        segment->Release();
        return result;
    }

private:
    virtual ~CDirectMusicLoader() = default;

    // A relative name is looked up in the search directory; without one, in the current directory.
    std::string Resolve(const std::string& name) const
    {
        if (name.empty() || name[0] == '/' || searchDirectory.empty())
            return name;
        if (searchDirectory.back() == '/')
            return searchDirectory + name;
        return searchDirectory + "/" + name;
    }

    ULONG refCount;
    std::string searchDirectory; // a path of this system, empty until set
};

HRESULT CreateDirectMusicLoader(REFIID iid, void** object)
{
    CDirectMusicLoader* loader = new CDirectMusicLoader();
    HRESULT result = loader->QueryInterface(iid, object);
    loader->Release();
    return result;
}
