#include "platform/runtime/AudioLibrary.h"

#include "platform/runtime/AmbientSynth.h"
#include "platform/runtime/FreedMemory.h"

#include <chrono>

namespace {
// The synthesized pieces by their clip names; a function so that no piece is built until
// its name is asked for.
const AmbientSynth::Piece* synthesizedPiece(const std::string& name) {
    static const AmbientSynth::Piece pieces[] = {AmbientSynth::frozenStar(),
                                                 AmbientSynth::thunderDreams()};
    for (const auto& piece : pieces)
        if (piece.name == name) return &piece;
    return nullptr;
}
}  // namespace

AudioLibrary::AudioLibrary(int sampleRate, double musicSeconds)
    : sampleRate_(sampleRate), musicSeconds_(musicSeconds) {}

std::shared_ptr<const AudioClip> AudioLibrary::clip(const std::string& name) {
    auto it = clips_.find(name);
    if (it != clips_.end()) return it->second;
    if (auto started = pending_.find(name); started != pending_.end()) {
        auto rendered = started->second.get();
        pending_.erase(started);
        clips_[name] = rendered;
        return rendered;
    }
    if (const AmbientSynth::Piece* piece = synthesizedPiece(name)) {
        auto rendered = std::make_shared<const AudioClip>(
            AmbientSynth::render(*piece, sampleRate_, musicSeconds_));
        clips_[name] = rendered;
        return rendered;
    }
    lastError_ = "No audio clip named \"" + name + "\"";
    return nullptr;
}

std::shared_ptr<const AudioClip> AudioLibrary::clipIfReady(const std::string& name) {
    if (auto started = pending_.find(name); started != pending_.end())
        if (started->second.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
            return nullptr;
    return clip(name);
}

std::shared_ptr<const AudioClip> AudioLibrary::clipWhenReady(const std::string& name) {
    if (SynthesizesAhead && !clips_.count(name)) prepare(name);
    return clipIfReady(name);
}

void AudioLibrary::prepare(const std::string& name) {
#ifdef __EMSCRIPTEN__
    // The page is built without threads: the track is rendered when it is first asked for.
    (void)name;
#else
    if (clips_.count(name) || pending_.count(name)) return;
    const AmbientSynth::Piece* piece = synthesizedPiece(name);
    if (!piece) return;
    // The piece is a constant of this file and the rendering a pure function of it.
    auto job = std::async(std::launch::async, [piece, rate = sampleRate_, seconds = musicSeconds_,
                                               before = lastStarted_] {
        if (before.valid()) before.wait();
        auto clip = std::make_shared<const AudioClip>(AmbientSynth::render(*piece, rate, seconds));
        // The synthesis's working buffers (the loop's start as floats, the voices' and the
        // reverb's lines) stay with this thread's arena once freed unless handed back.
        FreedMemory::giveBack();
        return clip;
    });
    lastStarted_ = job.share();
    pending_.emplace(name, lastStarted_);
#endif
}

bool AudioLibrary::has(const std::string& name) const {
    return clips_.count(name) > 0 || synthesizedPiece(name) != nullptr;
}

void AudioLibrary::add(const std::string& name, std::shared_ptr<const AudioClip> clip) {
    pending_.erase(name);
    if (clip)
        clips_[name] = std::move(clip);
    else
        clips_.erase(name);
}
