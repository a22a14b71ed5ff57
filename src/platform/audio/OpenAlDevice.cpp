#include "platform/audio/OpenAlDevice.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cmath>
#include <cstdint>
#include <ostream>
#include <vector>

#include "platform/runtime/AudioClip.h"
#include "platform/runtime/NullAudioDevice.h"

struct OpenAlDevice::Handles {
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
};

namespace {
float clampVolume(float v) {
    return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f;
}

// Points file descriptor 2 at /dev/null for its lifetime, then puts it back.
class QuietStandardError {
public:
    QuietStandardError() {
        std::fflush(stderr);
        saved_ = ::dup(2);
        const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (saved_ >= 0 && null >= 0) ::dup2(null, 2);
        if (null >= 0) ::close(null);
    }
    ~QuietStandardError() {
        std::fflush(stderr);
        if (saved_ >= 0) {
            ::dup2(saved_, 2);
            ::close(saved_);
        }
    }
    QuietStandardError(const QuietStandardError&) = delete;
    QuietStandardError& operator=(const QuietStandardError&) = delete;

private:
    int saved_ = -1;
};

}  // namespace

std::unique_ptr<AudioDevice> OpenAlDevice::openOrSilent(const RealTimeClock* clock,
                                                        std::ostream& log, const char* deviceName) {
    // No sound card (servers, CI, a muted container) is normal: the program runs on, silent,
    // and says so once rather than on every sound it would have played.
    auto handles = std::make_unique<Handles>();
    {
        // The sound libraries underneath print their own lines while they look for a card;
        // the user is told once, below, so their search runs with the error output muted.
        const QuietStandardError quiet;
        handles->device = alcOpenDevice(deviceName);
    }
    if (handles->device) {
        handles->context = alcCreateContext(handles->device, nullptr);
        if (handles->context && alcMakeContextCurrent(handles->context) == ALC_TRUE)
            return std::unique_ptr<AudioDevice>(new OpenAlDevice(std::move(handles)));
        if (handles->context) alcDestroyContext(handles->context);
        alcCloseDevice(handles->device);
    }
    log << NoDeviceMessage << "\n";
    return std::make_unique<NullAudioDevice>(clock);
}

OpenAlDevice::OpenAlDevice(std::unique_ptr<Handles> handles) : al_(std::move(handles)) {}

OpenAlDevice::~OpenAlDevice() {
    for (auto& [voice, source] : sources_) {
        alSourceStop(source);
        alDeleteSources(1, &source);
    }
    for (auto& [key, buffer] : buffers_) alDeleteBuffers(1, &buffer.id);
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(al_->context);
    alcCloseDevice(al_->device);
}

unsigned OpenAlDevice::bufferFor(const std::shared_ptr<const AudioClip>& clip) {
    auto it = buffers_.find(clip.get());
    if (it != buffers_.end()) return it->second.id;
    if (clip->channels() > 2) return 0;
    const std::vector<int16_t>& pcm = clip->pcm();
    // OpenAL takes the byte count as an int: a clip past 2 GiB cannot be one buffer.
    if (pcm.size() * sizeof(int16_t) > static_cast<size_t>(INT32_MAX)) return 0;
    alGetError();
    ALuint id = 0;
    alGenBuffers(1, &id);
    if (alGetError() != AL_NO_ERROR) return 0;
    alBufferData(id, clip->channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, pcm.data(),
                 static_cast<ALsizei>(pcm.size() * sizeof(int16_t)), clip->sampleRate());
    if (alGetError() != AL_NO_ERROR) {
        alDeleteBuffers(1, &id);
        return 0;
    }
    buffers_[clip.get()] = {clip, id};
    return id;
}

void OpenAlDevice::dropFinished() {
    for (auto it = sources_.begin(); it != sources_.end();) {
        if (!isPlaying(it->first)) {
            alDeleteSources(1, &it->second);
            it = sources_.erase(it);
        } else {
            ++it;
        }
    }
}

AudioDevice::Voice OpenAlDevice::play(std::shared_ptr<const AudioClip> clip, float volume,
                                      bool loop) {
    if (!clip || clip->frames() == 0) return 0;
    dropFinished();
    unsigned buffer = bufferFor(clip);
    if (buffer == 0) return 0;
    alGetError();
    ALuint source = 0;
    alGenSources(1, &source);
    if (alGetError() != AL_NO_ERROR) return 0;
    alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
    alSourcef(source, AL_GAIN, clampVolume(volume));
    alSourcei(source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
    // Music and engine sounds follow the listener: no distance or direction is applied.
    alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
    alSourcePlay(source);
    if (alGetError() != AL_NO_ERROR) {
        alDeleteSources(1, &source);
        return 0;
    }
    Voice voice = next_++;
    if (next_ == 0) next_ = 1;
    sources_[voice] = source;
    return voice;
}

void OpenAlDevice::stop(Voice voice) {
    auto it = sources_.find(voice);
    if (it == sources_.end()) return;
    alSourceStop(it->second);
    alDeleteSources(1, &it->second);
    sources_.erase(it);
}

bool OpenAlDevice::isPlaying(Voice voice) const {
    auto it = sources_.find(voice);
    if (it == sources_.end()) return false;
    ALint state = AL_STOPPED;
    alGetSourcei(it->second, AL_SOURCE_STATE, &state);
    return state == AL_PLAYING;
}

void OpenAlDevice::setVolume(Voice voice, float volume) {
    auto it = sources_.find(voice);
    if (it != sources_.end()) alSourcef(it->second, AL_GAIN, clampVolume(volume));
}

void OpenAlDevice::setLooping(Voice voice, bool loop) {
    auto it = sources_.find(voice);
    if (it != sources_.end()) alSourcei(it->second, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
}
