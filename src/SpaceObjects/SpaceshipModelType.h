#pragma once
// The spacecraft models a mission can fly, in the order the design screen cycles them.

/// Values are stored in plans and spacecraft records; keep them stable.
enum class SpaceshipModelType : int {
    STS = 0,
    FalconHeavy = 1,
    NuclearFerry = 2,
    LewisIonRocket = 3,
    ProjectOrion = 4,
    ProjectDaedalus = 5,
    AntimatterRocket = 6,
    BussardRamjet = 7,
    WarpShip = 8,
    ArtificialSatellite = 9,   ///< the real satellites around Earth; never offered by the designer
    MAX_SPACESHIP_TYPES = 10,  ///< count
};
