#pragma once
// A sound player on a scene object: holds a clip, a volume and a loop flag, and plays them
// on the scene's audio device (Services::audio).

#include <functional>
#include <memory>
#include <string>

#include "platform/runtime/AudioDevice.h"
#include "platform/scene/Component.h"

class AudioClip;
class AudioLibrary;

class AudioSource : public ComponentOf<AudioSource> {
public:
    AudioSource() = default;
    /// A copy has the same clip, volume and loop but does not play.
    AudioSource(const AudioSource& other);
    /// Stops the sound, so a destroyed object falls silent.
    ~AudioSource() override;

    /// The clip played by play(); may be none. Giving a different clip stops the one playing.
    void setClip(std::shared_ptr<const AudioClip> clip);
    /// A clip still being made (a music track synthesized on its own thread): play() asks
    /// `pending` for it until it gives one, and plays nothing until then, so a caller that
    /// plays the source each frame while it is silent hears it as soon as it is there.
    void setClip(std::function<std::shared_ptr<const AudioClip>()> pending);
    const std::shared_ptr<const AudioClip>& clip() const { return clip_; }

    /// The library's clip of that name: at once when it is there, else as soon as its
    /// synthesis ahead, started now if it was not on its way, is done (AudioLibrary::
    /// clipWhenReady; without threads it is rendered now).
    void setClip(AudioLibrary& library, const std::string& name);

    /// Gain in [0, 1] (= 1); a playing sound follows at once.
    void setVolume(float volume);
    float volume() const { return volume_; }

    /// Whether the clip repeats without end (= false); a playing sound follows at once.
    void setLoop(bool loop);
    bool loop() const { return loop_; }

    /// Starts the clip from its beginning (restarts it when playing). Nothing plays without a
    /// clip, outside a scene or when the scene has no audio device.
    void play();
    /// Ends the sound; nothing happens when it is not playing.
    void stop();
    /// True while the clip plays: until stop(), a new clip, or (without loop) its end.
    bool isPlaying() const;

private:
    std::shared_ptr<const AudioClip> clip_;
    std::function<std::shared_ptr<const AudioClip>()> pending_;
    float volume_ = 1.0f;
    bool loop_ = false;
    // The device that plays voice_; kept so that stop() and the destructor reach it even
    // after the object has left its scene. Services outlive the scenes they are given to.
    AudioDevice* device_ = nullptr;
    AudioDevice::Voice voice_ = 0;
};
