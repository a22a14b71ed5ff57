#pragma once
// The engine services a component may use, handed to the scene by whoever runs it (the
// desktop app, the headless runner, a test). No service is a global.

class RealTimeClock;
class PreferenceStore;
class Resources;
class Random;
struct InputSnapshot;
struct DataFolders;
class AudioDevice;
class AudioLibrary;
class UrlOpener;

struct Services {
    const RealTimeClock* clock = nullptr;
    const InputSnapshot* input = nullptr;
    PreferenceStore* preferences = nullptr;
    const Resources* resources = nullptr;
    Random* random = nullptr;
    const DataFolders* folders = nullptr;
    /// Sound output; the null device when the machine has none.
    AudioDevice* audio = nullptr;
    /// Audio clips by name, the synthesized music among them.
    AudioLibrary* audioClips = nullptr;
    /// Opens web links in the system browser; none: links are not opened.
    UrlOpener* urlOpener = nullptr;
};
