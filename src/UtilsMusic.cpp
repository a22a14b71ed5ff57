#include "Utils.h"

std::string Utils::getMusicFile(int index) {
    // Any index that is not the second track, even one read damaged from the preferences,
    // falls back to the first, so a name is always there to load.
    return index == 1 ? "Halvorsk - Frozen Star" : "Halvorsk - Thunder Dreams";
}
