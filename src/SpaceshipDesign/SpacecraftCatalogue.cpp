/*
 * Holds the fixed table of spacecraft figures and finds a row either by model or by a typed name.
 * A lookup by model uses the enum's value as the row number, so the rows must stay in enum order;
 * a lookup by name compares reduced forms of the text. Nothing here changes at run time.
 */
#include "SpaceshipDesign/SpacecraftCatalogue.h"

#include <array>
#include <cctype>

namespace {

using Entry = SpacecraftCatalogue::Entry;
using T = SpaceshipModelType;

// The Shuttle's own texts here differ from the screen record's initial ones on purpose: the
// screen shows its start-up texts until the first model change writes a row.
constexpr std::array<Entry, 9> Entries{{
    {T::STS, "STS", "Space Shuttle", "Liquid-Fuel Rocket", "Liquid Oxygen/Hydrogen", 455, 78000,
     25000, 180000, 25000, 0},
    {T::FalconHeavy, "FalconHeavy", "Falcon Heavy", "Liquid-Fuel Rocket", "Liquid Oxygen/RP-1", 348,
     4000, 1300, 44400, 22200, 107500},
    {T::NuclearFerry, "NuclearFerry", "Nuclear Ferry", "NTR Solid Core", "Liquid Hydrogen", 925,
     32500, 16400, 200000, 90000, 277000},
    {T::LewisIonRocket, "LewisIonRocket", "Lewis Ion Rocket", "Ion Drive", "Magnesium", 8000,
     100000, 41000, 200000, 90000, 100000},
    {T::ProjectOrion, "ProjectOrion", "Project Orion", "Nuclear Fission",
     "Uranium-235/Plutonium-239", 12000, 5000000, 500000, 200000, 90000, 10000000},
    {T::ProjectDaedalus, "ProjectDaedalus", "Project Daedalus", "Nuclear Fusion",
     "Deuterium/Helium-3", 2700000, 2670000, 450000, 200000, 90000, 50000000},
    {T::AntimatterRocket, "AntimatterRocket", "Antimatter Rocket", "Atomic Annihilation",
     "Hydrogen/Antihydrogen", 30000000, 10000000, 1000000, 200000, 90000, 13000000},
    {T::BussardRamjet, "BussardRamjet", "Bussard Ramjet", "Nuclear Fusion", "Interstellar Hydrogen",
     1e99, 2500000, 500000, 200000, 90000, 10000000},
    {T::WarpShip, "WarpShip", "IXS Enterprise", "Alcubierre Drive", "Exotic Matter", 1e99, 500000,
     100000, 200000, 90000, 700},
}};

// Lower-case letters and digits only, so "Nuclear Ferry", "nuclear-ferry" and "NuclearFerry"
// all name the same model.
std::string key(std::string_view text) {
    std::string k;
    for (char ch : text) {
        // isalnum and tolower are undefined for negative values, which a plain char can hold for
        // non-ASCII text.
        const auto u = static_cast<unsigned char>(ch);
        if (std::isalnum(u)) k.push_back(static_cast<char>(std::tolower(u)));
    }
    return k;
}

}  // namespace

const SpacecraftCatalogue::Entry* SpacecraftCatalogue::find(SpaceshipModelType type) {
    const int i = static_cast<int>(type);
    // Nine rows answer to values 0 to 8. A model added to the designer needs its row at the
    // matching position, or the figures of another one are returned.
    if (i < 0 || i >= static_cast<int>(Entries.size())) return nullptr;
    return &Entries[static_cast<size_t>(i)];
}

std::string SpacecraftCatalogue::displayName(SpaceshipModelType type) {
    const Entry* e = find(type);
    return e ? e->displayName : "Unknown";
}

std::optional<SpaceshipModelType> SpacecraftCatalogue::parse(std::string_view name) {
    const std::string wanted = key(name);
    // Text made only of punctuation or spaces, such as "--", reduces to nothing and names no
    // model.
    if (wanted.empty()) return std::nullopt;
    // Both names count, so "ixs enterprise" and "warp-ship" each give WarpShip.
    for (const Entry& e : Entries)
        if (wanted == key(e.displayName) || wanted == key(e.enumName)) return e.type;
    return std::nullopt;
}

// The Shuttle's figure equals LandingStageExhaustSpeed; every other value, even one without a row,
// gets the second figure.
double SpacecraftCatalogue::launchStageExhaustSpeed(SpaceshipModelType type) {
    return type == SpaceshipModelType::STS ? 4462.0258 : 3049.8682;
}

// Splits the models in the same way as the launch stage.
double SpacecraftCatalogue::liftOffStageExhaustSpeed(SpaceshipModelType type) {
    return type == SpaceshipModelType::STS ? 2319.8121 : 2907.6718;
}
