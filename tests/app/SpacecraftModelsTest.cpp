// The spacecraft models as content: the fleet's 39 templates in their order, refused with
// a message when broken; the assembled stack of two types, its order and its sizes by the
// propellant carried.

#include "SpaceObjects/Spaceship.h"
#include "SpaceObjects/SpaceshipAnimation.h"
#include "SpaceObjects/SpaceshipComponent.h"
#include "SpaceObjects/SpaceshipList.h"
#include "app/assembly/SpacecraftBuilder.h"
#include "platform/runtime/Resources.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/ModelMesh.h"
#include "platform/scene/Scene.h"
#include "platform/scene/ThrusterFlame.h"
#include "platform/scene/WarpBubble.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

// Reads the models the program ships with. A read failure is recorded and an empty text returned,
// so the caller's build fails with its own message. EXPECT is used because ASSERT cannot return
// from a function with a result.
std::string modelsText() {
    const Resources resources = Resources::defaultRoots();
    auto text = resources.readText(SpacecraftBuilder::ModelsName);
    EXPECT_TRUE(text) << resources.lastError();
    return text.value_or("");
}

// Counts direct children only; a flame deeper in the hierarchy is not included.
int flamesOf(const GameObject& o) {
    int n = 0;
    for (std::size_t i = 0; i < o.transform().childCount(); ++i)
        if (o.child(i)->getComponent<ThrusterFlame>()) ++n;
    return n;
}

// A small file of 39 plain pads with one piece replaced.
std::string withPiece(int index, const std::string& piece, const std::string& materials = "{}") {
    // The piece is pasted in as given while the total stays at TemplateCount, so the file passes
    // the count check and an error can only come from that piece or the materials. With index 4
    // the names run P0 to P3, then the piece, then P5 onwards.
    std::string text = "{\"materials\": " + materials + ", \"pieces\": [";
    for (int i = 0; i < SpacecraftBuilder::TemplateCount; ++i) {
        if (i) text += ",";
        text += i == index ? piece
                           : "{\"name\": \"P" + std::to_string(i) +
                                 "\", \"kind\": \"pad\", \"shapes\": [{\"shape\": \"box\"}]}";
    }
    return text + "]}";
}

/// A fleet with the content's templates and a spacecraft assembled from them.
struct Assembly {
    // Declared first because the fleet is created in it, and the list is then added to the fleet:
    // member initialisers run in this order.
    Scene scene;
    GameObject* fleet = &scene.createObject("Spaceships");
    SpaceshipList* list = &fleet->addComponent<SpaceshipList>();
    // The animation is handed this member's address, so the figures are filled in before init and
    // the craft stays here as long as the animation is used.
    Spaceship craft;
    SpaceshipAnimation* animation = nullptr;

    // The three masses drive different pieces: liftOff is the total for both boosters, launch
    // fills the launcher core or the shuttle's tank, and transit fills the ship's own tank.
    explicit Assembly(SpaceshipModelType type, double liftOff, double launch, double transit) {
        std::string error;
        EXPECT_TRUE(SpacecraftBuilder::buildFromText(*fleet, modelsText(), "spacecraft.json", &error)) << error;
        craft.spaceshipModelType = type;
        craft.liftOffFuelMass = liftOff;
        craft.launchFuelMass = launch;
        craft.transitFuelMass = transit;
        // Child 2 is the template named "Spaceship". Templates are inactive, so the new instance
        // has to be switched on.
        GameObject& object = scene.instantiate(*fleet->child(2));
        object.setActive(true);
        animation = object.getComponent<SpaceshipAnimation>();
        // The type decides which templates make up the stack; init then places and sizes them for
        // the propellant set above.
        const SpaceshipModelParts parts = list->missionParts(type);
        animation->init(&craft, object, parts.boosterRocket, parts.launcherModules,
                        parts.spaceshipModules, parts.lander);
    }
    // The piece's extent along the stack axis, in the model.
    static std::pair<float, float> span(const GameObject* piece) {
        // A piece's position is its centre, so the extent is half the scaled length to each side.
        // A 58 long piece at scale 2 placed at 0 spans -58 to 58.
        const auto* c = piece->getComponent<SpaceshipComponent>();
        const float z = piece->transform().localPosition().z;
        const float half = 0.5f * c->length * piece->transform().localScale().z;
        return {z - half, z + half};
    }
};

}  // namespace

// The order is part of the contract, because pieces are also picked by index, as Assembly does
// with child 2. A template inserted in the middle would shift all those after it.
TEST(SpacecraftModels, TheContentHoldsTheFleetsTemplatesInItsOrder) {
    Scene scene;
    GameObject& fleet = scene.createObject("Spaceships");
    std::string error;
    ASSERT_TRUE(SpacecraftBuilder::buildFromText(fleet, modelsText(), "spacecraft.json", &error)) << error;
    const char* names[] = {
        "LiftOffPlatform", "LandingPlatform", "Spaceship", "STS_BoosterRocket", "STS_ExternalTank",
        "SpaceShuttle", "SLS_BoosterRocket", "SLS_MainModule", "SLS_MainEngines", "SLS_Fairing",
        "Orion_PusherPlate", "Orion_Fuel", "Orion_FuelSpine", "Orion_Payload", "X33",
        "Daedalus_PhaseI", "Daedalus_PhaseII", "Antimatter_Exhaust", "Antimatter_Fuel",
        "Antimatter_Payload", "Ramjet", "Falcon_Rocket", "Falcon_Interstage", "Falcon_StageII",
        "TeslaRoadster", "NuclearFerry_Exhaust", "NuclearFerry_Fuel", "NuclearFerry_Payload",
        "LewisIonRocketLander", "LewisIonRocket_MainModule", "LewisIonRocket_Habitation",
        "LewisIonRocket_Fuel", "AlcubierreWarpShip", "Sputnik", "Hubble", "ISS", "Kepler", "TESS",
        "JamesWebb"};
    // Fatal on a mismatch, so the loop below cannot run past the last template.
    ASSERT_EQ(fleet.transform().childCount(), std::size(names));
    for (std::size_t i = 0; i < std::size(names); ++i) {
        const GameObject& t = *fleet.child(i);
        SCOPED_TRACE(t.name);
        EXPECT_EQ(t.name, names[i]);
        EXPECT_FALSE(t.activeSelf()) << "templates never fly themselves";
        // The "Spaceship" template is the object that pieces are assembled into, so only its name
        // and inactive state are checked.
        if (i == 2) continue;
        // Pieces carry their mesh; a satellite carries it on its model child, after its marker.
        const GameObject& model = i >= 33 ? *t.child(1) : t;
        const ModelMesh* mesh = model.getComponent<ModelMesh>();
        ASSERT_NE(mesh, nullptr);
        ASSERT_TRUE(mesh->geometry);
        EXPECT_GT(mesh->geometry->triangleCount(), 10);
        // The two platforms have a mesh, but no figures are asked of them.
        if (i < 3) continue;
        const SpaceshipComponent* c = model.getComponent<SpaceshipComponent>();
        ASSERT_NE(c, nullptr);
        EXPECT_GT(c->length, 0);
        EXPECT_GT(c->diameter, 0);
        // The figures say what the mesh shows: its length along the stack, within a fifth.
        const float meshLength = mesh->geometry->boundsMax().z - mesh->geometry->boundsMin().z;
        // A piece with a length of 58 may have a mesh between 46.4 and 69.6 long. The Ramjet, at
        // index 20, is left out of this comparison.
        if (i != 20) {
            EXPECT_NEAR(meshLength, c->length, 0.2f * c->length);
        }
    }
    // The engines each piece drives.
    struct Engines {
        int index;
        int flames;
    };
    // The indices follow the name table above: 3 is the shuttle's booster, 5 the orbiter, 21 the
    // Falcon's first stage with nine engines.
    for (const Engines& e : {Engines{3, 1}, Engines{5, 3}, Engines{6, 1}, Engines{7, 4},
                             Engines{21, 9}, Engines{23, 1}, Engines{25, 1}, Engines{29, 6}})
        EXPECT_EQ(flamesOf(*fleet.child(e.index)), e.flames) << fleet.child(e.index)->name;
    // Searched through the descendants, so the bubble may sit at any depth below the warp ship.
    EXPECT_NE(fleet.child(32)->getComponentInChildren<WarpBubble>(), nullptr);
}

TEST(SpacecraftModels, BrokenModelsAreRefusedNamingThePieceAndTheField) {
    // The last field is a fragment that must appear somewhere in the error, not the whole message.
    struct Case {
        const char* name;
        std::string text;
        const char* says;
    };
    // Defines one valid material, so that a row naming "gold" or "plaid" fails on that name alone
    // and "white" still resolves.
    const std::string mats = R"({"white": {"color": [1, 1, 1]}})";
    // Each row aims at one rule, and the index given to withPiece must match the number in the
    // expected message. The axes "y,x,z" swap two axes, which reflects the solid, whereas a cyclic
    // order such as "y,z,x" would only turn it. In the last row the piece has a single shape,
    // number 0, so leaving out shape 3 names nothing.
    const Case cases[] = {
        {"not JSON", "{\"pieces\": [", "not valid JSON"},
        {"too few pieces", R"({"pieces": [{"name": "A", "kind": "pad"}]})", "there must be 39 pieces"},
        {"unknown shape", withPiece(4, R"({"name": "Tank", "kind": "pad", "shapes": [{"shape": "blob"}]})"),
         "piece 4 'Tank' shape 0: unknown shape 'blob'"},
        {"unknown material",
         withPiece(5, R"({"name": "Orb", "kind": "pad", "shapes": [{"shape": "box", "material": "gold"}]})", mats),
         "unknown material 'gold'"},
        {"no figures", withPiece(6, R"({"name": "Booster", "shapes": [{"shape": "box"}]})"),
         "piece 6 'Booster': missing field 'figures'"},
        {"negative mass",
         withPiece(7, R"({"name": "Core", "figures": {"emptyMass": -1, "fuelMass": 0, "length": 1, "diameter": 1}})"),
         "cannot be negative"},
        {"zero length",
         withPiece(7, R"({"name": "Core", "figures": {"emptyMass": 1, "fuelMass": 0, "length": 0, "diameter": 1}})"),
         "'length' must be above 0"},
        {"a mirror image",
         withPiece(8, R"({"name": "Wing", "kind": "pad", "shapes": [{"shape": "box", "axes": "y,x,z"}]})"),
         "must turn the solid, not mirror it"},
        {"cylinder without a length",
         withPiece(9, R"({"name": "Pipe", "kind": "pad", "shapes": [{"shape": "cylinder", "radius": 1}]})"),
         "missing field 'length'"},
        {"livery of an unknown type", withPiece(9, R"({"name": "Nose", "figures": {"emptyMass": 1, "fuelMass": 0, "length": 1, "diameter": 1}, "shapes": [{"shape": "box"}], "liveries": {"Zeppelin": {}}})", mats),
         "piece 9 'Nose' livery 'Zeppelin': unknown spacecraft type"},
        {"livery with an unknown material", withPiece(9, R"({"name": "Nose", "figures": {"emptyMass": 1, "fuelMass": 0, "length": 1, "diameter": 1}, "shapes": [{"shape": "box"}], "liveries": {"ProjectOrion": {"materials": {"white": "plaid"}}}})", mats),
         "livery 'ProjectOrion': unknown material for 'white'"},
        {"livery leaving out a shape the piece lacks", withPiece(9, R"({"name": "Nose", "figures": {"emptyMass": 1, "fuelMass": 0, "length": 1, "diameter": 1}, "shapes": [{"shape": "box"}], "liveries": {"WarpShip": {"without": [3]}}})", mats),
         "livery 'WarpShip': 'without' names no shape of the piece"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new scene for each row, so the empty fleet checked at the end cannot be affected by an
        // earlier row.
        Scene scene;
        GameObject& fleet = scene.createObject("Spaceships");
        std::string error;
        // The file name is passed only to label the error, which is why it can differ from the
        // real content's name.
        EXPECT_FALSE(SpacecraftBuilder::buildFromText(fleet, c.text, "models.json", &error));
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
        // Searching backwards from position 0 matches only at the start, so the message must begin
        // with the file name.
        EXPECT_EQ(error.rfind("models.json: ", 0), 0u) << error;
        // In most rows several valid pads come before the broken piece, so this also shows that a
        // failed build leaves none of them behind.
        EXPECT_EQ(fleet.transform().childCount(), 0u) << "a refused file adds nothing";
    }
}

TEST(SpacecraftModels, TheHeavyLaunchersStackStandsInOrderSizedByItsPropellant) {
    // The ferry on the heavy launcher: 8 times the core's propellant, 27 times the tank's.
    Assembly a(SpaceshipModelType::NuclearFerry, 2 * 631000 * 8.0, 987000 * 8.0, 277000 * 27.0);
    const SpaceshipAnimation& m = *a.animation;
    // Launcher module 0 is the core and 1 its engines; the ship's modules run upwards as engine,
    // tank and crew module. The counts are fatal because the code below indexes into these lists.
    ASSERT_EQ(m.launcherModules.size(), 2u);
    ASSERT_EQ(m.spaceshipModules.size(), 3u);
    ASSERT_NE(m.landerModule, nullptr);
    ASSERT_NE(m.fairing[0], nullptr);
    ASSERT_NE(m.fairing[1], nullptr);
    // Sized by the cube root of the propellant over what the template holds.
    EXPECT_NEAR(m.launcherModules[0]->transform().localScale().z, 2.0f, 1e-4f);
    // The lift-off mass is shared by two boosters, so each holds 8 times its nominal 631000 and
    // grows by the cube root, 2.
    EXPECT_NEAR(m.boosterRockets[0]->transform().localScale().z, 2.0f, 1e-4f);
    // 27 times the nominal 277000 gives a scale of 3.
    EXPECT_NEAR(m.spaceshipModules[1]->transform().localScale().z, 3.0f, 1e-4f) << "the tank";
    EXPECT_NEAR(m.spaceshipModules[0]->transform().localScale().z, 1.0f, 1e-6f) << "no propellant, nominal";
    const auto core = Assembly::span(m.launcherModules[0]);
    // Twice the template's length of 58, so 116 from base to top.
    EXPECT_NEAR(core.second - core.first, 2 * 58.0f, 1e-3f);

    // Bottom to top: engines, core, then the ferry's engine, tank, crew module and the lander,
    // each starting where the one below ends.
    const auto engines = Assembly::span(m.launcherModules[1]);
    // The engines hang below the core: their upper end meets its base.
    EXPECT_NEAR(engines.second, core.first, 1e-3f);
    // Carries the upper end of the last piece placed. Each section must start there, so a gap or
    // overlap anywhere in the ship shows up at that section.
    float top = core.second;
    for (GameObject* section : m.spaceshipModules) {
        const auto s = Assembly::span(section);
        EXPECT_NEAR(s.first, top, 1e-3f) << section->name;
        top = s.second;
    }
    const auto lander = Assembly::span(m.landerModule);
    EXPECT_NEAR(lander.first, top, 1e-3f);
    // The boosters stand beside the core on either side, their bases at its base or lower.
    const float coreRadius = 0.5f * 8.4f * 2.0f;
    // The core's radius at scale 2 is 8.4, and a booster whose centre is nearer the axis than that
    // would stand inside it. Booster 0 takes the negative side and booster 1 the positive.
    for (int k = 0; k < 2; ++k) {
        const glm::vec3 p = m.boosterRockets[k]->transform().localPosition();
        EXPECT_GE(std::abs(p.x), coreRadius) << k;
        EXPECT_LE(Assembly::span(m.boosterRockets[k]).first, core.first + 1e-3f);
    }
    EXPECT_LT(m.boosterRockets[0]->transform().localPosition().x, 0);
    EXPECT_GT(m.boosterRockets[1]->transform().localPosition().x, 0);
    // The fairing closes over the ferry and its lander.
    for (GameObject* half : m.fairing) {
        // Each half must start where the core ends and reach at least as high as the lander's top,
        // so nothing sticks out above it.
        const glm::vec3 p = half->transform().localPosition();
        const float length = half->getComponent<SpaceshipComponent>()->length * half->transform().localScale().z;
        EXPECT_NEAR(p.z - 0.5f * length, core.second, 1e-3f);
        EXPECT_GE(p.z + 0.5f * length, lander.second);
    }
    // It stands on its lowest point: the booster nozzles.
    EXPECT_GT(m.liftOffPositionOffset, -core.first);
    // The footprint has to be wider than the core's 16.8 because the boosters stand outside it.
    EXPECT_GT(m.footprint, 2 * coreRadius);
    // A component remembers its starting position separately from its transform, so the two must
    // agree once assembly has finished. One piece of each role is checked.
    for (GameObject* piece : {m.boosterRockets[0], m.launcherModules[0], m.spaceshipModules[1], m.landerModule})
        EXPECT_EQ(piece->getComponent<SpaceshipComponent>()->GetInitialPosition(),
                  piece->transform().localPosition())
            << "assembled pieces rest where they were placed";

    // With little propellant the launcher shrinks, but the ferry's tank keeps its nominal size.
    Assembly small(SpaceshipModelType::NuclearFerry, 2 * 631000 / 8.0, 987000 / 8.0, 1000);
    // An eighth of the nominal propellant gives the cube root 0.5.
    EXPECT_NEAR(small.animation->launcherModules[0]->transform().localScale().z, 0.5f, 1e-4f);
    // 1000 out of 277000 would give a scale of about 0.15, but the ship's tank is not allowed
    // below its nominal size.
    EXPECT_NEAR(small.animation->spaceshipModules[1]->transform().localScale().z, 1.0f, 1e-6f);
    // The offset is the height from the stack's origin down to its lowest point, so a smaller
    // launcher needs a smaller one.
    EXPECT_LT(small.animation->liftOffPositionOffset, m.liftOffPositionOffset);
}

TEST(SpacecraftModels, TheShuttlesStackHangsTheTankUnderTheOrbiterWithABoosterOnEachSide) {
    // A launch to orbit's propellant (the planner's figures for it, rounded).
    const double liftOff = 971000, launch = 563000;
    Assembly a(SpaceshipModelType::STS, liftOff, launch, 0);
    const SpaceshipAnimation& m = *a.animation;
    // For this type the tank is the only ship module, the orbiter takes the lander's place, and
    // there are no launcher modules.
    ASSERT_EQ(m.spaceshipModules.size(), 1u);
    ASSERT_TRUE(m.launcherModules.empty());
    ASSERT_EQ(m.landerModule->name, "SpaceShuttle");
    // The tank is filled from the launch mass: the cube root of 563000 / 735000 is about 0.915.
    const float st = static_cast<float>(std::cbrt(launch / 735000));
    // The lift-off mass is split over two boosters of 500000 each: the cube root of 0.971 is about
    // 0.990.
    const float sb = static_cast<float>(std::cbrt(liftOff / (2 * 500000.0)));
    GameObject* tank = m.spaceshipModules[0];
    EXPECT_NEAR(tank->transform().localScale().z, st, 1e-4f);
    EXPECT_NEAR(m.boosterRockets[0]->transform().localScale().z, sb, 1e-4f);
    const glm::vec3 t = tank->transform().localPosition();
    // The drop below the orbiter grows with the tank's scaled width: at 0.915 it is about 4.05 +
    // 3.2, so y is near -7.25.
    EXPECT_NEAR(t.y, -0.5f * 1.054f * st * 8.4f - 3.2f, 1e-3f) << "under the orbiter's belly";
    // Half of nine tenths of the scaled length, less half of 37.24, puts the tank's centre at
    // about 0.69.
    EXPECT_NEAR(t.z, 0.5f * 0.9f * st * 46.9f - 0.5f * 37.24f, 1e-3f);
    const glm::vec3 b0 = m.boosterRockets[0]->transform().localPosition();
    const glm::vec3 b1 = m.boosterRockets[1]->transform().localPosition();
    // The distance is the tank's radius plus the booster's, about 3.84 + 1.84 = 5.68, so their
    // sides just touch. Booster 1 mirrors it on the other side.
    EXPECT_NEAR(b0.x, -(0.5f * st * 8.4f + 0.5f * sb * 3.71f), 1e-3f);
    EXPECT_NEAR(b1.x, -b0.x, 1e-5f);
    EXPECT_NEAR(b0.y, -0.5f * st * 8.4f - 3.5f, 1e-3f);
    // Only the booster's own scale enters here, not the tank's, and at 0.990 the centre comes to
    // about -3.49.
    EXPECT_NEAR(b0.z, 0.5f * sb * 45.6f - 0.7f * 37.24f, 1e-3f);
    EXPECT_EQ(b0.z, b1.z);
    // A huge load: the boosters are held to the tank's width.
    Assembly big(SpaceshipModelType::STS, 1e12, 1e6, 0);
    // The unlimited cube root for the boosters would be 100. The tank's scale is about 1.11, and
    // the limit of 8.4 / 3.71 times that, about 2.51, makes a booster exactly as wide as the tank.
    const float bigTank = big.animation->spaceshipModules[0]->transform().localScale().z;
    EXPECT_NEAR(big.animation->boosterRockets[0]->transform().localScale().z, bigTank * 8.4f / 3.71f, 1e-3f);
}

TEST(SpacecraftModels, EachHeavyLauncherTypeWearsItsOwnLivery) {
    // The seven types on the heavy launcher: no two share the fairing's mesh, and each one's
    // fairing halves and core are the livery its content gives, not the plain template's.
    const SpaceshipModelType types[] = {
        SpaceshipModelType::NuclearFerry,    SpaceshipModelType::LewisIonRocket,
        SpaceshipModelType::ProjectOrion,    SpaceshipModelType::ProjectDaedalus,
        SpaceshipModelType::AntimatterRocket, SpaceshipModelType::BussardRamjet,
        SpaceshipModelType::WarpShip};
    // Held, not only their addresses: a freed mesh's address may come back for the next
    // type's, which would read as shared.
    std::vector<std::shared_ptr<const ModelGeometry>> fairings;
    for (SpaceshipModelType type : types) {
        // Boosters and core carry their nominal propellant, so the types differ in livery and not
        // in launcher size.
        Assembly a(type, 2 * 631000.0, 987000.0, 1e6);
        SCOPED_TRACE(int(type));
        const SpaceshipAnimation& m = *a.animation;
        ASSERT_NE(m.fairing[0], nullptr);
        const ModelMesh* half = m.fairing[0]->getComponent<ModelMesh>();
        const ModelMesh* other = m.fairing[1]->getComponent<ModelMesh>();
        // Looked up by name in the same fleet, since each Assembly builds its own templates and
        // another one's mesh would differ anyway.
        const ModelMesh* plain = a.list->modelTemplate("SLS_Fairing")->getComponent<ModelMesh>();
        ASSERT_TRUE(half && other && plain);
        // Comparing the shared pointers asks whether both use the same mesh object, not whether
        // the shapes look alike.
        EXPECT_NE(half->geometry, plain->geometry) << "the plain fairing";
        EXPECT_EQ(half->geometry, other->geometry) << "both halves alike";
        // Checked before this type's mesh is added, so a mesh is not compared with itself and each
        // pair of types is compared once, 21 pairs in all.
        for (const auto& seen : fairings) EXPECT_NE(seen, half->geometry) << "another type's";
        fairings.push_back(half->geometry);
    }
    // A type without a livery keeps the template's mesh: the Falcon Heavy's fairing.
    Assembly falcon(SpaceshipModelType::FalconHeavy, 2 * 411000.0, 411000.0, 107500.0);
    ASSERT_NE(falcon.animation->fairing[0], nullptr);
    // The same mesh object as the template's, which shows that no separate one was built for a
    // type without a livery.
    EXPECT_EQ(falcon.animation->fairing[0]->getComponent<ModelMesh>()->geometry,
              falcon.list->modelTemplate("SLS_Fairing")->getComponent<ModelMesh>()->geometry);
}

TEST(SpacecraftModels, FlamesBeatOnTheGroundTheyAreGivenAndOnNoneInFlight) {
    Assembly a(SpaceshipModelType::STS, 2 * 500000.0, 735000.0, 0.0);
    // Created in the craft's own scene, so the ground the flames point to lives as long as they
    // do.
    GameObject& pad = a.scene.createObject("Pad");
    // Gathers the flames from the pieces that carry engines in this stack, anew on each call, so
    // every check reads the current pointers.
    auto flames = [&a] {
        std::vector<const ThrusterFlame*> all;
        for (GameObject* p : {a.animation->boosterRockets[0], a.animation->boosterRockets[1],
                              a.animation->landerModule})
            for (const ThrusterFlame* f : p->getComponent<SpaceshipComponent>()->thrusters) all.push_back(f);
        return all;
    };
    // One flame for each booster and three for the orbiter. The fixed count also keeps the loops
    // below from passing on an empty list.
    ASSERT_EQ(flames().size(), 5u) << "two boosters and the orbiter's three engines";
    // A single call on the animation has to reach every flame on every piece.
    a.animation->groundFlames(&pad.transform());
    for (const ThrusterFlame* f : flames()) EXPECT_EQ(f->ground, &pad.transform());
    // Null stands for flight: the earlier ground must be cleared, not kept.
    a.animation->groundFlames(nullptr);
    for (const ThrusterFlame* f : flames()) EXPECT_EQ(f->ground, nullptr);
}
