#pragma once
// Audio clips by name. The music tracks are synthesized on their first request and kept;
// other clips can be registered under a name of their own.

#include <future>
#include <map>
#include <memory>
#include <string>

#include "platform/runtime/AudioClip.h"

class AudioLibrary {
public:
    /// Music is rendered at this sample rate (Hz); musicSeconds > 0 shortens the loops
    /// (quick runs and tests), 0 keeps each piece's own length.
    explicit AudioLibrary(int sampleRate = 44100, double musicSeconds = 0);

    /// The clip with this name; none (and lastError) when no clip has it. The first request
    /// for a synthesized track renders it, which takes a moment; later requests share it.
    std::shared_ptr<const AudioClip> clip(const std::string& name);
    /// Starts synthesizing a track on a thread of its own, after the tracks started before
    /// it, so that the start-up's other work goes on meanwhile; clip(name) then takes it,
    /// waiting for the rest if it is not done.
    /// Nothing for a name that is not a synthesized track or is already there.
    void prepare(const std::string& name);
    /// As clip(name), but without waiting for a track that is still being synthesized ahead
    /// (prepare()): none until it is done. A track nobody prepared is rendered now, as clip()
    /// does.
    std::shared_ptr<const AudioClip> clipIfReady(const std::string& name);
    /// As clipIfReady(name), but a track neither there nor on its way is not rendered here:
    /// its synthesis ahead starts now (prepare()) and none is given until it is done. Without
    /// threads (SynthesizesAhead false) the track is rendered now, as clip() does.
    std::shared_ptr<const AudioClip> clipWhenReady(const std::string& name);
    /// True when tracks are synthesized on threads of their own (prepare() does something);
    /// false in the page, which has no threads.
#ifdef __EMSCRIPTEN__
    static constexpr bool SynthesizesAhead = false;
#else
    static constexpr bool SynthesizesAhead = true;
#endif
    /// True when clip(name) can give a clip.
    bool has(const std::string& name) const;
    /// Makes clip(name) give this clip, replacing any other under that name.
    void add(const std::string& name, std::shared_ptr<const AudioClip> clip);

    const std::string& lastError() const { return lastError_; }

private:
    int sampleRate_;
    double musicSeconds_;
    std::map<std::string, std::shared_ptr<const AudioClip>> clips_;
    // Tracks synthesized ahead, one after the other on threads of their own: each waits for
    // the one started before it, so only one track's working buffers are held at a time.
    std::map<std::string, std::shared_future<std::shared_ptr<const AudioClip>>> pending_;
    std::shared_future<std::shared_ptr<const AudioClip>> lastStarted_;
    std::string lastError_;
};
