#include "platform/audio/OpenAlDevice.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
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
    return openOrSilent(clock, log, deviceName, Streaming{});
}

std::unique_ptr<AudioDevice> OpenAlDevice::openOrSilent(const RealTimeClock* clock,
                                                        std::ostream& log, const char* deviceName,
                                                        Streaming streaming) {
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
            return std::unique_ptr<AudioDevice>(new OpenAlDevice(std::move(handles), streaming));
        if (handles->context) alcDestroyContext(handles->context);
        alcCloseDevice(handles->device);
    }
    log << NoDeviceMessage << "\n";
    return std::make_unique<NullAudioDevice>(clock);
}

OpenAlDevice::OpenAlDevice(std::unique_ptr<Handles> handles, Streaming streaming)
    : al_(std::move(handles)), streaming_(streaming) {
    streaming_.chunkSeconds = std::max(streaming_.chunkSeconds, 0.01);
    streaming_.chunks = std::max(streaming_.chunks, 2);
#ifdef __EMSCRIPTEN__
    // A page has no thread to refill a stream (starting one aborts the module), and its frames
    // stop in a hidden tab: there every clip is one whole buffer, as before streaming.
    streaming_.fromSeconds = std::numeric_limits<double>::infinity();
#else
    feeder_ = std::thread([this] { feed(); });
#endif
}

OpenAlDevice::~OpenAlDevice() {
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        quit_ = true;
    }
    wake_.notify_all();
    if (feeder_.joinable()) feeder_.join();
    while (!sources_.empty()) remove(sources_.begin()->first);
    for (auto& [key, buffer] : buffers_) alDeleteBuffers(1, &buffer.id);
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(al_->context);
    alcCloseDevice(al_->device);
}

unsigned OpenAlDevice::bufferFor(const std::shared_ptr<const AudioClip>& clip) {
    auto it = buffers_.find(clip.get());
    if (it != buffers_.end()) return it->second.id;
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

AudioDevice::Voice OpenAlDevice::newVoice() {
    Voice voice = next_++;
    if (next_ == 0) next_ = 1;
    return voice;
}

bool OpenAlDevice::queueNextChunk(unsigned source, Stream& stream, unsigned buffer) {
    const AudioClip& clip = *stream.clip;
    const int64_t frames = clip.frames();
    if (stream.queuedToEnd || frames == 0) return false;
    const int channels = clip.channels();
    const int64_t chunkFrames =
        std::max<int64_t>(1, static_cast<int64_t>(streaming_.chunkSeconds * clip.sampleRate()));
    chunk_.clear();
    // A repeating clip runs on from its last frame into its first within the chunk, so the
    // loop is as seamless as a looping buffer's.
    while (static_cast<int64_t>(chunk_.size()) < chunkFrames * channels) {
        if (stream.nextFrame >= frames) {
            if (!stream.loop) {
                stream.queuedToEnd = true;
                break;
            }
            stream.nextFrame = 0;
        }
        const int64_t wanted = chunkFrames - static_cast<int64_t>(chunk_.size()) / channels;
        const int64_t take = std::min(wanted, frames - stream.nextFrame);
        const int16_t* from = clip.pcm().data() + stream.nextFrame * channels;
        chunk_.insert(chunk_.end(), from, from + take * channels);
        stream.nextFrame += take;
    }
    if (stream.nextFrame >= frames && !stream.loop) stream.queuedToEnd = true;
    if (chunk_.empty()) return false;
    alBufferData(buffer, channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, chunk_.data(),
                 static_cast<ALsizei>(chunk_.size() * sizeof(int16_t)), clip.sampleRate());
    ALuint id = buffer;
    alSourceQueueBuffers(source, 1, &id);
    return true;
}

AudioDevice::Voice OpenAlDevice::startStream(std::shared_ptr<const AudioClip> clip, float volume,
                                             bool loop) {
    alGetError();
    ALuint source = 0;
    alGenSources(1, &source);
    if (alGetError() != AL_NO_ERROR) return 0;
    Stream stream;
    stream.clip = std::move(clip);
    stream.loop = loop;
    stream.buffers.resize(static_cast<size_t>(streaming_.chunks));
    alGenBuffers(streaming_.chunks, stream.buffers.data());
    if (alGetError() != AL_NO_ERROR) {
        alDeleteSources(1, &source);
        return 0;
    }
    for (unsigned buffer : stream.buffers)
        if (!queueNextChunk(source, stream, buffer)) break;
    alSourcef(source, AL_GAIN, clampVolume(volume));
    alSourcei(source, AL_LOOPING, AL_FALSE);
    alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
    alSourcePlay(source);
    if (alGetError() != AL_NO_ERROR) {
        alSourceStop(source);
        alSourcei(source, AL_BUFFER, 0);
        alDeleteSources(1, &source);
        alDeleteBuffers(streaming_.chunks, stream.buffers.data());
        return 0;
    }
    const Voice voice = newVoice();
    sources_[voice] = source;
    streams_.emplace(voice, std::move(stream));
    return voice;
}

void OpenAlDevice::refill(unsigned source, Stream& stream) {
    ALint processed = 0;
    alGetSourcei(source, AL_BUFFERS_PROCESSED, &processed);
    for (; processed > 0; --processed) {
        ALuint buffer = 0;
        alSourceUnqueueBuffers(source, 1, &buffer);
        if (!queueNextChunk(source, stream, buffer)) break;
    }
    // A refill that came too late (the machine busy elsewhere) found the source stopped
    // with its queue played out: it goes on from where the queue ended.
    ALint state = AL_STOPPED, queued = 0;
    alGetSourcei(source, AL_SOURCE_STATE, &state);
    alGetSourcei(source, AL_BUFFERS_QUEUED, &queued);
    ALint done = 0;
    alGetSourcei(source, AL_BUFFERS_PROCESSED, &done);
    if (state == AL_STOPPED && !stream.queuedToEnd && queued > done) alSourcePlay(source);
}

void OpenAlDevice::feed() {
    const auto period = std::chrono::duration<double>(streaming_.chunkSeconds / 4.0);
    std::unique_lock<std::mutex> lock(mutex_);
    while (!quit_) {
        for (auto& [voice, stream] : streams_) refill(sources_.at(voice), stream);
        wake_.wait_for(lock, period, [this] { return quit_; });
    }
}

bool OpenAlDevice::playing(Voice voice) const {
    auto it = sources_.find(voice);
    if (it == sources_.end()) return false;
    ALint state = AL_STOPPED;
    alGetSourcei(it->second, AL_SOURCE_STATE, &state);
    if (state == AL_PLAYING) return true;
    // A stream that ran dry before its refill is still playing: the refill restarts it.
    auto stream = streams_.find(voice);
    return stream != streams_.end() && !stream->second.queuedToEnd;
}

void OpenAlDevice::remove(Voice voice) {
    auto it = sources_.find(voice);
    if (it == sources_.end()) return;
    alSourceStop(it->second);
    auto stream = streams_.find(voice);
    if (stream != streams_.end()) {
        alSourcei(it->second, AL_BUFFER, 0);
        alDeleteBuffers(static_cast<ALsizei>(stream->second.buffers.size()),
                        stream->second.buffers.data());
        streams_.erase(stream);
    }
    alDeleteSources(1, &it->second);
    sources_.erase(it);
}

void OpenAlDevice::dropFinished() {
    std::vector<Voice> finished;
    for (const auto& [voice, source] : sources_)
        if (!playing(voice)) finished.push_back(voice);
    for (Voice voice : finished) remove(voice);
}

AudioDevice::Voice OpenAlDevice::play(std::shared_ptr<const AudioClip> clip, float volume,
                                      bool loop) {
    if (!clip || clip->frames() == 0 || clip->channels() > 2) return 0;
    const std::lock_guard<std::mutex> lock(mutex_);
    dropFinished();
    if (clip->lengthSeconds() >= streaming_.fromSeconds)
        return startStream(std::move(clip), volume, loop);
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
    const Voice voice = newVoice();
    sources_[voice] = source;
    return voice;
}

void OpenAlDevice::stop(Voice voice) {
    const std::lock_guard<std::mutex> lock(mutex_);
    remove(voice);
}

bool OpenAlDevice::isPlaying(Voice voice) const {
    const std::lock_guard<std::mutex> lock(mutex_);
    return playing(voice);
}

void OpenAlDevice::setVolume(Voice voice, float volume) {
    const std::lock_guard<std::mutex> lock(mutex_);
    auto it = sources_.find(voice);
    if (it != sources_.end()) alSourcef(it->second, AL_GAIN, clampVolume(volume));
}

void OpenAlDevice::setLooping(Voice voice, bool loop) {
    const std::lock_guard<std::mutex> lock(mutex_);
    auto it = sources_.find(voice);
    if (it == sources_.end()) return;
    auto stream = streams_.find(voice);
    if (stream == streams_.end()) {
        alSourcei(it->second, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
        return;
    }
    // A stream's repeat is its chunks running on into the clip's start. One whose last
    // chunk is queued but still sounding runs on again from the start.
    Stream& s = stream->second;
    s.loop = loop;
    if (loop && s.queuedToEnd && playing(voice)) {
        s.queuedToEnd = false;
        s.nextFrame = 0;
    }
}
