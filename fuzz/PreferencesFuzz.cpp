// The preference store on any file: loading never fails outright, and what it keeps is
// written back as a sound file that reads again as exactly the same settings.

#include "FuzzSupport.h"
#include "platform/runtime/PreferenceStore.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto file = fuzz::put("preferences.json",
                                std::string_view(reinterpret_cast<const char*>(data), size));
    // Syncing to the disk proves nothing here and would cost most of the time.
    AtomicFile::Io io;
    io.fsync = [](int) { return 0; };
    PreferenceStore store(file, io);
    (void)store.load();
    auto expected = store.values();
    expected["config_music"] = 1;
    if (auto problem = store.setInts({{"config_music", 1}}))
        fuzz::fail("a sound store could not be written: " + *problem);
    PreferenceStore again(file);
    if (auto problem = again.load()) fuzz::fail("the written file reads as damaged: " + *problem);
    if (again.values() != expected) fuzz::fail("the settings changed in a write and a read");
    return 0;
}
