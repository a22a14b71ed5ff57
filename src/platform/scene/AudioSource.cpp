/*
 * Plays a clip as a single voice on the scene's audio device. play() records the device and voice,
 * later volume, loop and stop calls go to that pair, and stop() clears it; a null device_ means
 * there is no voice to control.
 */
#include "platform/scene/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "platform/runtime/AudioLibrary.h"
#include "platform/runtime/Services.h"

// The device and voice are not copied: with them, destroying the copy would stop the original's
// sound.
AudioSource::AudioSource(const AudioSource& other)
    : ComponentOf<AudioSource>(other),
      clip_(other.clip_),
      pending_(other.pending_),
      volume_(other.volume_),
      loop_(other.loop_) {}

AudioSource::~AudioSource() {
    stop();
}

void AudioSource::setClip(std::shared_ptr<const AudioClip> clip) {
    pending_ = nullptr;
    if (clip == clip_) return;
    stop();
    clip_ = std::move(clip);
}

void AudioSource::setClip(std::function<std::shared_ptr<const AudioClip>()> pending) {
    stop();
    clip_ = nullptr;
    pending_ = std::move(pending);
}

// The pending function keeps a reference to the library, which must outlive it.
void AudioSource::setClip(AudioLibrary& library, const std::string& name) {
    // A track not there yet is synthesized on a thread of its own from now on, so choosing
    // it never holds up a frame; it plays once it is done.
    if (auto ready = library.clipWhenReady(name))
        setClip(std::move(ready));
    else
        setClip([&library, name] { return library.clipWhenReady(name); });
}

// NaN and infinities become 0, as clamp would let NaN through; 1.5 becomes 1.
void AudioSource::setVolume(float volume) {
    volume_ = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
    if (device_) device_->setVolume(voice_, volume_);
}

void AudioSource::setLoop(bool loop) {
    loop_ = loop;
    if (device_) device_->setLooping(voice_, loop_);
}

void AudioSource::play() {
    stop();
    // If the pending clip is not ready, nothing starts and pending_ is kept, so a later play()
    // asks again.
    if (!clip_ && pending_)
        if ((clip_ = pending_())) pending_ = nullptr;
    if (!clip_ || !scene()) return;
    AudioDevice* device = services().audio;
    if (!device) return;
    voice_ = device->play(clip_, volume_, loop_);
    if (voice_ != 0) device_ = device;
}

void AudioSource::stop() {
    if (device_) device_->stop(voice_);
    device_ = nullptr;
    voice_ = 0;
}

bool AudioSource::isPlaying() const {
    return device_ && device_->isPlaying(voice_);
}
