// DirectMusicOutput.cpp: the OpenAL side of the DirectMusic stand-in: device, context, buffers,
// sources, listener.
#include "platform/openal/DirectMusicOutput.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <cmath>

#include "platform/dmusici.h"
#include "platform/openal/Wave.h"

// A finite repeat count is played by queueing the buffer once per play; past this many the queue is
// cut short.
static const unsigned long maxQueuedPlays = 1024;

// DirectSound's axes are left-handed (z into the screen), OpenAL's right-handed (z out of it).
static void ToOpenAl(const D3DVECTOR& v, ALfloat* out)
{
    out[0] = v.x;
    out[1] = v.y;
    // The point (1, 2, 3) becomes (1, 2, -3). Velocities, orientations and cone directions take
    // the same flip, so they all stay consistent.
    out[2] = -v.z;
}

static DS3DLISTENER DefaultListener()
{
    // Position and velocity stay zero. The front vector (0, 0, 1) turns into (0, 0, -1) in
    // OpenAL's axes, which is also OpenAL's own default.
    DS3DLISTENER l = {};
    l.dwSize = sizeof(DS3DLISTENER);
    l.vOrientFront = {0.0f, 0.0f, 1.0f};
    l.vOrientTop = {0.0f, 1.0f, 0.0f};
    l.flDistanceFactor = DS3D_DEFAULTDISTANCEFACTOR;
    l.flRolloffFactor = DS3D_DEFAULTROLLOFFFACTOR;
    l.flDopplerFactor = DS3D_DEFAULTDOPPLERFACTOR;
    return l;
}

CDirectMusicOutput::CDirectMusicOutput()
    : refCount(1), device(nullptr), context(nullptr), closed(false), listener(DefaultListener())
{
    ALCdevice* dev = alcOpenDevice(nullptr);
    if (!dev)
        return; // no sound device: play silently
    ALCcontext* ctx = alcCreateContext(dev, nullptr);
    if (!ctx)
    {
        // Device and context are stored together or not at all, so a null context alone tells the
        // other methods that the output is silent.
        alcCloseDevice(dev);
        return;
    }
    device = dev;
    context = ctx;
    // OpenAL calls act on the current context, so this has to come before the first of them, and
    // the context member has to be set before this.
    MakeCurrent();
    // DirectSound's distance model: full volume inside the minimum distance, inverse falloff to the
    // maximum.
    alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
    SetListener(listener);
}

CDirectMusicOutput::~CDirectMusicOutput()
{
    Close();
}

void CDirectMusicOutput::AddRef()
{
    ++refCount;
}

void CDirectMusicOutput::Release()
{
    if (--refCount == 0)
        delete this;
}

bool CDirectMusicOutput::IsAudible() const
{
    return context != nullptr;
}

bool CDirectMusicOutput::IsClosed() const
{
    return closed;
}

void CDirectMusicOutput::MakeCurrent()
{
    // The current context is shared by the whole process, so another output may have put its own
    // in place since the last call. Each method that touches OpenAL comes through here first.
    ALCcontext* ctx = static_cast<ALCcontext*>(context);
    if (alcGetCurrentContext() != ctx)
        alcMakeContextCurrent(ctx);
}

void CDirectMusicOutput::Close()
{
    // Set before the context test, so that a silent output also reports itself closed.
    closed = true;
    if (!context)
        return;
    MakeCurrent();
    // Sources go before buffers, because OpenAL refuses to delete a buffer that a source still
    // holds.
    for (const SVoice& voice : voices)
    {
        alSourceStop(voice.source);
        alSourcei(voice.source, AL_BUFFER, 0);
        alDeleteSources(1, &voice.source);
    }
    voices.clear();
    if (!buffers.empty())
        alDeleteBuffers(static_cast<ALsizei>(buffers.size()), buffers.data());
    buffers.clear();
    // A context should not be current when it is destroyed, and the device can only close once its
    // contexts are gone.
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(static_cast<ALCcontext*>(context));
    alcCloseDevice(static_cast<ALCdevice*>(device));
    // With the context null, later calls return early, including the Close the destructor makes.
    context = nullptr;
    device = nullptr;
}

unsigned CDirectMusicOutput::CreateBuffer(const SWavePcm& pcm)
{
    if (!context || pcm.samples.empty())
        return 0;
    MakeCurrent();
    ALuint buffer = 0;
    // Clears any older error, so the checks below see only what these calls cause.
    alGetError();
    alGenBuffers(1, &buffer);
    if (alGetError() != AL_NO_ERROR)
        return 0;
    // OpenAL places only mono buffers in space; a stereo one plays without positioning, even on a
    // 3D buffer's source.
    ALenum format = pcm.channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
    // OpenAL copies the samples, so the PCM need not outlive this call. The size is in bytes: 1000
    // samples make 2000.
    alBufferData(buffer, format, pcm.samples.data(),
                 static_cast<ALsizei>(pcm.samples.size() * sizeof(int16_t)), pcm.rate);
    if (alGetError() != AL_NO_ERROR)
    {
        alDeleteBuffers(1, &buffer);
        return 0;
    }
    buffers.push_back(buffer);
    return buffer;
}

void CDirectMusicOutput::DeleteBuffer(unsigned buffer)
{
    if (!context || buffer == 0)
        return;
    MakeCurrent();
    // Several voices may hold the same buffer, and one that has finished playing still has it
    // attached, which would block the deletion. The sources themselves stay for later plays.
    for (SVoice& voice : voices)
        if (voice.buffer == buffer)
        {
            alSourceStop(voice.source);
            alSourcei(voice.source, AL_BUFFER, 0);
            voice.buffer = 0;
        }
    for (size_t i = 0; i < buffers.size(); ++i)
        if (buffers[i] == buffer)
        {
            alDeleteBuffers(1, &buffer);
            buffers.erase(buffers.begin() + i);
            return;
        }
}

unsigned CDirectMusicOutput::CreateSource()
{
    if (!context)
        return 0;
    MakeCurrent();
    ALuint source = 0;
    alGetError();
    alGenSources(1, &source);
    if (alGetError() != AL_NO_ERROR)
        return 0;
    // ApplyRolloff reaches only voices that already exist, so a new source takes the listener's
    // current factor here.
    alSourcef(source, AL_ROLLOFF_FACTOR, listener.flRolloffFactor);
    voices.push_back({source, 0, false});
    return source;
}

void CDirectMusicOutput::DeleteSource(unsigned source)
{
    if (!context || source == 0)
        return;
    MakeCurrent();
    for (size_t i = 0; i < voices.size(); ++i)
        if (voices[i].source == source)
        {
            alSourceStop(source);
            alSourcei(source, AL_BUFFER, 0);
            alDeleteSources(1, &source);
            voices.erase(voices.begin() + i);
            return;
        }
}

// Expects the context to be current and both ids to be non-zero; its two callers see to that and
// record the buffer in the voice, where DeleteBuffer looks for it.
void CDirectMusicOutput::StartBuffer(unsigned source, unsigned buffer, unsigned long repeats)
{
    // Stopping allows the buffer to be changed, and attaching 0 empties the queue. Without this
    // the new plays would line up behind the old ones.
    alSourceStop(source);
    alSourcei(source, AL_BUFFER, 0);
    if (repeats == DMUS_SEG_REPEAT_INFINITE)
    {
        alSourcei(source, AL_LOOPING, AL_TRUE);
        alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
    }
    else
    {
        alSourcei(source, AL_LOOPING, AL_FALSE);
        // The count is extra plays: 0 gives 1 play, 2 gives 3, and 1024 or more gives 1024.
        // Comparing before adding keeps a very large count from wrapping round to 0.
        unsigned long plays = repeats < maxQueuedPlays ? repeats + 1 : maxQueuedPlays;
        std::vector<ALuint> queue(plays, buffer);
        alSourceQueueBuffers(source, static_cast<ALsizei>(queue.size()), queue.data());
    }
    alSourcePlay(source);
}

void CDirectMusicOutput::PlayOnSource(unsigned source, unsigned buffer, unsigned long repeats)
{
    if (!context || source == 0 || buffer == 0)
        return;
    MakeCurrent();
    // Only a source still in the list is started, so an id already deleted plays nothing.
    for (SVoice& voice : voices)
        if (voice.source == source)
        {
            voice.buffer = buffer;
            StartBuffer(source, buffer, repeats);
            return;
        }
}

void CDirectMusicOutput::PlayUnpositioned(unsigned buffer, unsigned long repeats)
{
    if (!context || buffer == 0)
        return;
    MakeCurrent();
    SVoice* free = nullptr;
    for (SVoice& voice : voices)
    {
        // Looks for the first unpositioned voice that is neither playing nor paused. Sources of 3D
        // buffers are passed over, since each belongs to its path.
        ALint state = AL_STOPPED;
        if (voice.unpositioned)
            alGetSourcei(voice.source, AL_SOURCE_STATE, &state);
        if (voice.unpositioned && state != AL_PLAYING && state != AL_PAUSED)
        {
            free = &voice;
            break;
        }
    }
    if (!free)
    {
        // The pool grows only when all its voices are busy. If OpenAL has no more sources to give,
        // this sound is dropped.
        ALuint source = 0;
        alGetError();
        alGenSources(1, &source);
        if (alGetError() != AL_NO_ERROR)
            return;
        // At the listener, whatever the listener does: the stereo-plus-reverb path is not
        // positional.
        alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
        alSource3f(source, AL_POSITION, 0.0f, 0.0f, 0.0f);
        alSourcef(source, AL_ROLLOFF_FACTOR, 0.0f);
        voices.push_back({source, 0, true});
        // Taken after push_back, which may move the voices and leave earlier pointers dangling.
        free = &voices.back();
    }
    free->buffer = buffer;
    StartBuffer(free->source, buffer, repeats);
}

void CDirectMusicOutput::StopSource(unsigned source)
{
    if (!context || source == 0)
        return;
    MakeCurrent();
    alSourceStop(source);
}

void CDirectMusicOutput::StopAll()
{
    if (!context)
        return;
    MakeCurrent();
    for (const SVoice& voice : voices)
        alSourceStop(voice.source);
}

bool CDirectMusicOutput::AnyPlaying()
{
    if (!context)
        return false;
    MakeCurrent();
    for (const SVoice& voice : voices)
    {
        // A paused source does not count as playing, and a looping one counts until it is stopped.
        ALint state = AL_STOPPED;
        alGetSourcei(voice.source, AL_SOURCE_STATE, &state);
        if (state == AL_PLAYING)
            return true;
    }
    return false;
}

void CDirectMusicOutput::GetListener(DS3DLISTENER* parameters) const
{
    DWORD size = parameters->dwSize;
    *parameters = listener;
    parameters->dwSize = size;
}

void CDirectMusicOutput::SetListener(const DS3DLISTENER& parameters)
{
    // Stored even without a context, so GetListener returns the last settings on a silent output
    // too.
    listener = parameters;
    listener.dwSize = sizeof(DS3DLISTENER);
    if (!context)
        return;
    MakeCurrent();
    ALfloat v[6];
    ToOpenAl(listener.vPosition, v);
    alListenerfv(AL_POSITION, v);
    ToOpenAl(listener.vVelocity, v);
    alListenerfv(AL_VELOCITY, v);
    ToOpenAl(listener.vOrientFront, v);
    // AL_ORIENTATION takes six values in one call, the front vector followed by the top vector.
    ToOpenAl(listener.vOrientTop, v + 3);
    alListenerfv(AL_ORIENTATION, v);
    // OpenAL refuses a negative Doppler factor, so it becomes 0, which turns the effect off. For
    // the speed of sound below, a distance factor of 0.5 gives 343.3 / 0.5 = 686.6 units per
    // second, and a factor of 0 or less leaves the speed as it was.
    alDopplerFactor(listener.flDopplerFactor >= 0.0f ? listener.flDopplerFactor : 0.0f);
    // The distance factor is metres per unit: the speed of sound in units per second follows from
    // it.
    if (listener.flDistanceFactor > 0.0f)
        alSpeedOfSound(343.3f / listener.flDistanceFactor);
    ApplyRolloff();
}

void CDirectMusicOutput::ApplyRolloff()
{
    // Unpositioned voices keep their rolloff of 0, so distance never makes them quieter.
    ALfloat rolloff = listener.flRolloffFactor >= 0.0f ? listener.flRolloffFactor : 0.0f;
    for (const SVoice& voice : voices)
        if (!voice.unpositioned)
            alSourcef(voice.source, AL_ROLLOFF_FACTOR, rolloff);
}

void CDirectMusicOutput::SetSource3D(unsigned source, const DS3DBUFFER& parameters)
{
    if (!context || source == 0)
        return;
    MakeCurrent();
    ALfloat v[3];
    // A disabled source is made relative with zero position and velocity, which puts it on the
    // listener. A head-relative one is relative too, but keeps its own offset.
    bool disabled = parameters.dwMode == DS3DMODE_DISABLE;
    alSourcei(source, AL_SOURCE_RELATIVE,
              parameters.dwMode != DS3DMODE_NORMAL ? AL_TRUE : AL_FALSE);
    ToOpenAl(disabled ? D3DVECTOR{0.0f, 0.0f, 0.0f} : parameters.vPosition, v);
    alSourcefv(source, AL_POSITION, v);
    ToOpenAl(disabled ? D3DVECTOR{0.0f, 0.0f, 0.0f} : parameters.vVelocity, v);
    alSourcefv(source, AL_VELOCITY, v);
    ToOpenAl(parameters.vConeOrientation, v);
    alSourcefv(source, AL_DIRECTION, v);
    // Both angles are full cone angles in degrees on either side, so they pass unconverted. For
    // the gain below, an outside volume of 0 gives 1, and -2000 gives 10 to the power -1, or 0.1.
    alSourcef(source, AL_CONE_INNER_ANGLE, static_cast<ALfloat>(parameters.dwInsideConeAngle));
    alSourcef(source, AL_CONE_OUTER_ANGLE, static_cast<ALfloat>(parameters.dwOutsideConeAngle));
    // The outside volume is in hundredths of a decibel.
    alSourcef(source, AL_CONE_OUTER_GAIN,
              std::pow(10.0f, static_cast<float>(parameters.lConeOutsideVolume) / 2000.0f));
    // With the distance model set in the constructor, a minimum of 1 and a rolloff of 1, a source
    // 4 units away plays at a quarter of its gain. Past the maximum distance it gets no quieter.
    alSourcef(source, AL_REFERENCE_DISTANCE, parameters.flMinDistance);
    alSourcef(source, AL_MAX_DISTANCE, parameters.flMaxDistance);
}
