/*
 * Renders a track through AudioLibrary and packs its 16-bit samples behind a 44-byte WAV header.
 * add() binds the flags to an Options object, which must still exist when the command line is
 * parsed, and run() takes the filled object. The whole file is built in memory first, so
 * AtomicFile gets it in a single write.
 */
#include "app/cli/MusicCommand.h"

#include <CLI/CLI.hpp>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "app/cli/OptionChecks.h"
#include "Utils.h"
#include "platform/runtime/AtomicFile.h"
#include "platform/runtime/AudioLibrary.h"

namespace {

void put16(std::string& o, uint16_t v) {
    o.push_back(static_cast<char>(v & 0xFF));
    o.push_back(static_cast<char>(v >> 8));
}

void put32(std::string& o, uint32_t v) {
    // Low half first: 0x12345678 goes out as 78 56 34 12.
    put16(o, static_cast<uint16_t>(v & 0xFFFF));
    put16(o, static_cast<uint16_t>(v >> 16));
}

// RIFF is little-endian whatever the machine is, so every field is written byte by byte.
bool writeWav(const std::string& path, const AudioClip& clip, std::string& why) {
    const std::vector<int16_t>& pcm = clip.pcm();
    const uint64_t dataBytes = pcm.size() * 2;
    // The RIFF size field has 32 bits and counts the 36 header bytes after it plus the samples, so
    // the sum is tested in 64 bits before the casts below.
    if (dataBytes + 36 > UINT32_MAX) {
        why = "the track is too long for a WAV file";
        return false;
    }
    const uint16_t channels = static_cast<uint16_t>(clip.channels());
    const uint32_t rate = static_cast<uint32_t>(clip.sampleRate());
    std::string f;
    f.reserve(44 + dataBytes);
    f += "RIFF";
    put32(f, static_cast<uint32_t>(36 + dataBytes));
    f += "WAVEfmt ";
    put32(f, 16);
    put16(f, 1);  // integer PCM
    put16(f, channels);
    put32(f, rate);
    // Bytes per second: 44100 Hz in stereo gives 44100 * 2 * 2 = 176400.
    put32(f, rate * channels * 2);
    put16(f, static_cast<uint16_t>(channels * 2));
    put16(f, 16);
    f += "data";
    put32(f, static_cast<uint32_t>(dataBytes));
    // The cast keeps the bit pattern, so a sample of -2 is written as FE FF.
    for (int16_t s : pcm) put16(f, static_cast<uint16_t>(s));
    if (auto problem = AtomicFile::write(path, f)) {
        why = *problem;
        return false;
    }
    return true;
}

}  // namespace

CLI::App* MusicCommand::add(CLI::App& app, Options& options) {
    CLI::App* cmd =
        app.add_subcommand("music", "Write one of the synthesized music tracks as a WAV file");
    cmd->add_option(
           "--track", options.track,
           "1 = " + Utils::getMusicFile(1) + ", 0 = " + Utils::getMusicFile(0) + " (default 0)")
        ->check(CLI::Range(0, Utils::NUMBER_MUSIC_FILES - 1));
    cmd->add_option("--out", options.out, "WAV file to write")->type_name("FILE")->required();
    // The check runs only on a value the user gives, so the default of 0 may lie outside the
    // range.
    cmd->add_option("--seconds", options.seconds,
                    "Loop length in seconds, 2 to 600 (default: the track's own)")
        ->check(OptionChecks::finiteRange(2.0, 600.0));
    cmd->add_option("--rate", options.sampleRate, "Sample rate in Hz (default 44100)")
        ->check(CLI::Range(8000, 192000));
    return cmd;
}

int MusicCommand::run(const Options& options, std::ostream& out, std::ostream& err) {
    const std::string name = Utils::getMusicFile(options.track);
    AudioLibrary library(options.sampleRate, options.seconds);
    auto clip = library.clip(name);
    if (!clip) {
        err << "astrolabe: " << library.lastError() << "\n";
        return ExitFailure;
    }
    std::string why;
    if (!writeWav(options.out, *clip, why)) {
        err << "astrolabe: " << why << "\n";
        return ExitFailure;
    }
    out << "Wrote \"" << name << "\" (" << clip->lengthSeconds() << " s, " << clip->sampleRate()
        << " Hz, " << clip->channels() << " channels) to " << options.out << "\n";
    return ExitOk;
}
