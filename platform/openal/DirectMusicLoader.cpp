// DirectMusicLoader.cpp: the loader: wave files, found through the search directory, into segments.
#include <cstdio>
#include <string>
#include <vector>

#include "platform/cstdio.h"
#include "platform/dmusici.h"
#include "platform/core/ComObject.h"
#include "platform/core/File.h"
#include "platform/core/WideText.h"
#include "platform/openal/DirectMusicObjects.h"
#include "platform/openal/DirectMusicSegment.h"
#include "platform/openal/Wave.h"
#include "platform/seams/DirectMusicSeam.h"

// Larger files are refused before they are read: no wave the system plays comes near this.
static const size_t maxWaveFileBytes = 256u * 1024 * 1024;

// A wide Windows path as a path of this system, from the bytes it came from.
static std::string NarrowPath(const WCHAR* wide)
{
    return NativePath(BytesFromWide(wide).c_str());
}

// The one line on standard error that says which sound file was refused, or is only partly there,
// and why; the caller's message box does not name the file.
static void ReportFile(const std::string& path, const std::string& reason)
{
    std::fprintf(stderr, "sound: %s: %s\n", path.c_str(), reason.c_str());
}

class CDirectMusicLoader : public IDirectMusicLoader8, private CComObject
{
  public:
    CDirectMusicLoader() = default;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override
    {
        return QueryOneInterface(this, IID_IDirectMusicLoader8, iid, object);
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return AddReference(); }
    ULONG STDMETHODCALLTYPE Release() override { return ReleaseReference(); }

    // Loaded objects are not cached, so clearing the cache changes nothing.
    HRESULT STDMETHODCALLTYPE SetSearchDirectory(REFGUID, WCHAR* path, BOOL) override
    {
        if (!path)
            return E_POINTER;
        searchDirectory = NarrowPath(path);
        return S_OK;
    }

    HRESULT STDMETHODCALLTYPE LoadObjectFromFile(REFGUID classId, REFIID iid, WCHAR* filePath,
                                                 void** object) override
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
        std::string path = Resolve(NarrowPath(filePath));
        std::vector<uint8_t> data;
        std::string reason;
        if (!PlatformReadFile(path, maxWaveFileBytes, &data, &reason))
        {
            ReportFile(path, reason);
            return DMUS_E_LOADER_FAILEDOPEN;
        }
        SWavePcm pcm;
        bool decoded = DecodeWave(data.data(), data.size(), &pcm, &reason);
        if (!reason.empty())
            ReportFile(path, reason);
        if (!decoded)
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

    std::string searchDirectory; // a path of this system, empty until set
};

HRESULT CreateDirectMusicLoader(REFIID iid, void** object)
{
    CDirectMusicLoader* loader = new CDirectMusicLoader();
    HRESULT result = loader->QueryInterface(iid, object);
    loader->Release();
    return result;
}
