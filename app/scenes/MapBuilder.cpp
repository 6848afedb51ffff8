/*
 * Turns the map section of the scene data into game objects and collects pointers to the ones
 * other code needs in a BuiltMap. Containers come first, then ground and walls, the player's
 * region, the enemies' path, the enemy regions, the hero and the camera; BuildRegion reads the
 * props container, so that order matters. Values go through Reader, which gives a default for a
 * missing or malformed entry, while a "where" string passed down the calls says which entry was
 * bad. Regions and attack points are created inactive, filled in and only then switched on, so
 * that their components wake with their references set.
 */
#include "app/scenes/MapBuilder.h"

#include <algorithm>
#include <array>

#include "battle/attack/AttackPointView.h"
#include "battle/barracks/EnemyBarrackView.h"
#include "battle/camp/CampTemplate.h"
#include "battle/camp/PlayerCampView.h"
#include "battle/enemy/EnemyTemplates.h"
#include "battle/flag/StateFlag.h"
#include "battle/player/PlayerCharacterView.h"
#include "battle/player/PlayerTemplates.h"
#include "battle/states/EnemiesStateView.h"
#include "battle/states/FakeEnemy.h"
#include "battle/states/PlayerStateView.h"
#include "battle/towerpoints/BaseTowerPointView.h"
#include "battle/towerpoints/TowerPointTemplates.h"
#include "core/services/TriggerEventsSender.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/audio/AudioListener.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/VirtualCamera.h"
#include "engine/ui/Graphic.h"
#include "spline/PathFollower.h"
#include "spline/SplinePath.h"

namespace ironcamp {

namespace {

using json = ::json::Json;
using engine::GameObject;
using engine::PrimitiveShape;

// Reads values with their defaults; a value of the wrong shape is named once and skipped.
class Reader {
public:
    explicit Reader(std::string file) : file(std::move(file)) {}

    // A missing key is normal and gives the fallback without a word; only a value that cannot be
    // converted is logged. With where "regions[0]" and key "flagRadius" the log names
    // Map.regions[0].flagRadius.
    template <class T> T Get(const json& j, const char* key, T fallback, const std::string& where) {
        auto it = j.find(key);
        if (it == j.end()) return fallback;
        try {
            return it->get<T>();
        } catch (const json::exception&) {
            Bad(where + "." + key);
            return fallback;
        }
    }

    // [x, z] on the ground, or [x, y, z].
    glm::vec3 Point(const json& j, const char* key, glm::vec3 fallback, const std::string& where) {
        auto it = j.find(key);
        if (it == j.end()) return fallback;
        // The fallback is used whole or not at all: [5, 9] gives (5, 0, 9) even where the fallback
        // has a height.
        if (auto p = ToPoint(*it)) return *p;
        Bad(where + "." + key);
        return fallback;
    }

    // Unreadable entries are logged and left out, and the others keep their order, so the result
    // can be shorter than the array: [[0, 1], "x", [2, 3]] gives two points and an error for index
    // 1. A missing key gives an empty list without an error.
    std::vector<glm::vec3> Points(const json& j, const char* key, const std::string& where) {
        std::vector<glm::vec3> out;
        auto it = j.find(key);
        if (it == j.end()) return out;
        if (!it->is_array()) {
            Bad(where + "." + key);
            return out;
        }
        for (std::size_t i = 0; i < it->size(); ++i) {
            if (auto p = ToPoint((*it)[i]))
                out.push_back(*p);
            else
                Bad(where + "." + key + "[" + std::to_string(i) + "]");
        }
        return out;
    }

    // Lets callers loop without testing first: a missing or malformed list is a static empty
    // array. The elements themselves are not checked here. The result can refer into j, which has
    // to outlive the loop.
    const json& Array(const json& j, const char* key, const std::string& where) {
        static const json empty = json::array();
        auto it = j.find(key);
        if (it == j.end()) return empty;
        if (!it->is_array()) {
            Bad(where + "." + key);
            return empty;
        }
        return *it;
    }

    // Three numbers leave alpha at 1 and a fourth sets it. The values are taken as written,
    // without limiting them to a range. One entry that is not a number rejects the whole color.
    glm::vec4 Color(const json& j, const char* key, glm::vec4 fallback, const std::string& where) {
        auto it = j.find(key);
        if (it == j.end()) return fallback;
        if (it->is_array() && (it->size() == 3 || it->size() == 4) &&
            std::all_of(it->begin(), it->end(), [](const json& v) { return v.is_number(); })) {
            glm::vec4 c{(*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>(), 1.f};
            if (it->size() == 4) c.a = (*it)[3].get<float>();
            return c;
        }
        Bad(where + "." + key);
        return fallback;
    }

    // Only reports: choosing the default, or leaving the entry out, is up to the caller.
    void Bad(const std::string& key) {
        engine::Log::Error("MapBuilder -> " + file + " -> bad value at Map." + key + "; using its default");
    }

private:
    // Accepts an array of exactly two or three numbers and nothing else. It does not log, because
    // only the caller knows the name of the value.
    static std::optional<glm::vec3> ToPoint(const json& v) {
        if (!v.is_array() || (v.size() != 2 && v.size() != 3)) return std::nullopt;
        for (auto& n : v)
            if (!n.is_number()) return std::nullopt;
        // Two numbers are x and z, so [3, 7] becomes (3, 0, 7), while [3, 1, 7] keeps its own
        // height.
        if (v.size() == 2) return glm::vec3(v[0].get<float>(), 0.f, v[1].get<float>());
        return glm::vec3(v[0].get<float>(), v[1].get<float>(), v[2].get<float>());
    }
    std::string file;
};

// The position is set in world space after the parent is known, so coordinates from the data mean
// the same place under any parent. With active false the object stays off until somebody switches
// it on.
GameObject* Child(const std::string& name, GameObject* parent, glm::vec3 worldPosition, bool active = true) {
    auto* o = GameObject::Create(name, parent, active);
    o->transform().SetPosition(worldPosition);
    return o;
}

// The camp stands as its body and drives as its truck along its own path, from where it stands through
// the places that won regions give it (their campSplinePosition, a percent of this path).
void BuildCampDrive(Reader& in, const json& map, GameObject* camp, BuiltMap& built,
                    const std::string& where) {
    const glm::vec3 campAt = camp->transform().position();
    built.campBody = camp->transform().Find("CampBody");
    // The camp itself stands in when it has no CampBody child, so the pointer is set either way.
    if (!built.campBody) built.campBody = &camp->transform();
    auto* truck = Child("TruckBody", camp, campAt);
    engine::AddLook(truck, PrimitiveShape::Box, {3.f, 2.f, 5.f}, {0.35f, 0.35f, 0.4f, 1.f}, {0.f, 1.f, 0.f});
    // Hidden by its scale and not by deactivating it, so whoever shows the truck has to scale it
    // up.
    truck->transform().SetLocalScale(glm::vec3(0.f));
    built.truckBody = &truck->transform();

    // The path begins where the camp stands, so percent 0 leaves it in place. A point within 0.01
    // of the last kept one is dropped: a camp at (0, 0, -6) with campPath [[0, -6], [0, 40]] gives
    // two points, not three.
    std::vector<glm::vec3> points = {campAt};
    for (const auto& p : in.Points(map, "campPath", where))
        if (glm::distance(p, points.back()) > 0.01f) points.push_back(p);
    // The start alone is no path. Without a second point the camp gets no follower and
    // campFollower is not set here, so its users must allow for that.
    if (points.size() >= 2) {
        auto* pathObject = Child("CampPath", nullptr, glm::vec3(0.f));
        auto& path = pathObject->AddComponent<spline::SplinePath>();
        path.SetPoints(points);
        auto& follower = camp->AddComponent<spline::PathFollower>();
        // Following is off before the path is assigned, so the camp stays where it stands until
        // other code sets it going.
        follower.follow = false;
        follower.applyRotation = false;
        follower.followSpeed = in.Get<float>(map, "campSpeed", 6.f, where);
        follower.SetPath(&path);
        follower.SetPercent(0.0);
        built.campFollower = &follower;
    }

    // Stays inactive: nothing in this file switches it on, and the caller gets it through
    // campVirtualCamera.
    auto* rig = GameObject::Create("CampVirtualCamera", nullptr, false);
    auto& virtualCamera = rig->AddComponent<engine::VirtualCamera>();
    virtualCamera.follow = &camp->transform();
    virtualCamera.followOffset = {0.f, 30.f, -18.f};
    virtualCamera.eulerAngles = {55.f, 0.f, 0.f};
    virtualCamera.priority = 20;
    built.campVirtualCamera = rig;
}

// Grows a disc with the fill of the attack point's bar, so the filling shows on the ground.
class FillDisc : public engine::Component {
public:
    engine::ui::Image* bar = nullptr;
    float radius = 1.f;
    // Reads the fill after the frame's normal updates. Width and depth scale with it while the
    // height stays: a disc 3.2 across shows 0.8 across at a fill of 0.25. The lower limit of 0.001
    // keeps the scale from reaching zero.
    void LateUpdate() override {
        if (bar)
            transform().SetLocalScale(
                glm::vec3(std::max(bar->fillAmount(), 0.001f), 1.f, std::max(bar->fillAmount(), 0.001f)));
    }
};

// Made of a trigger, a bar that holds the progress, a disc that shows it and the view that ties
// them together. The point is built inactive and stays so unless active is true, which suits
// points that appear only after a win.
GameObject* BuildAttackPoint(Reader& in, const json& j, GameObject* parent, const std::string& name,
                             glm::vec3 position, bool active, const std::string& where) {
    auto* point = Child(name, parent, position, false);
    const float radius = in.Get<float>(j, "attackPointRadius", 1.6f, where);
    // The look takes full widths and the trigger a radius, hence the doubling: a radius of 1.6
    // gives a disc 3.2 across, so the player sees the real trigger area.
    engine::AddLook(point, PrimitiveShape::Cylinder, {radius * 2.f, 0.06f, radius * 2.f},
                    {0.95f, 0.85f, 0.3f, 0.55f});
    auto* trigger = GameObject::Create("Trigger", point);
    auto& sphere = trigger->AddComponent<engine::SphereCollider>();
    sphere.radius = radius;
    sphere.isTrigger = true;
    auto& sender = trigger->AddComponent<TriggerEventsSender>();
    // This image is the shared state of the point: the view gets it as its progress bar, and
    // FillDisc reads its fill to size the disc on the ground.
    auto* barObject = GameObject::Create("FillBar", point);
    auto& bar = barObject->AddComponent<engine::ui::Image>();
    bar.type = engine::ui::Image::Type::Filled;
    bar.SetFillAmount(0.f);
    auto* disc = GameObject::Create("FillDisc", point);
    // Raised so that the filling shows above the base: the base is 0.06 high and ends at 0.03,
    // while this disc is 0.05 high and ends at 0.065.
    disc->transform().SetLocalPosition({0.f, 0.04f, 0.f});
    engine::AddLook(disc, PrimitiveShape::Cylinder, {radius * 2.f, 0.05f, radius * 2.f},
                    {1.f, 0.55f, 0.1f, 0.9f});
    auto& fill = disc->AddComponent<FillDisc>();
    fill.bar = &bar;
    auto& view = point->AddComponent<AttackPointView>();
    view.triggerEventsSender = &sender;
    view.fillProgressBar = &bar;
    view.holdingTime = in.Get<float>(j, "holdingTime", 2.f, where);
    if (active) point->SetActive(true);
    return point;
}

// A region's tower points, named "TowerPoint_<region id>_<n>" under its "TowerPoints" object.
std::vector<GameObject*> BuildTowerPoints(Reader& in, const json& j, GameObject* root, glm::vec3 center,
                                          const std::string& id, const std::string& where) {
    std::vector<GameObject*> towerPoints;
    auto* towerRoot = Child("TowerPoints", root, center);
    int t = 0;
    // Every point of a region climbs the same stages: the region's list, or a cannon of three stages.
    std::vector<TowerUpgradingStageInfo> stages;
    for (auto& sj : in.Array(j, "towerPointStages", where))
        stages.push_back({in.Get<int>(sj, "UpgradePrice", 100, where + ".towerPointStages"),
                          in.Get<int>(sj, "Prefab", 0, where + ".towerPointStages")});
    // Covers a missing list, one of the wrong type and an empty one alike, since Array gives an
    // empty array for the first two.
    if (stages.empty()) stages = {{80, 0}, {160, 1}, {300, 2}};
    const int sellPrice = in.Get<int>(j, "towerPointSellPrice", 50, where);
    for (auto& p : in.Points(j, "towerPoints", where)) {
        auto& point = BuildTowerPoint(towerRoot, p, stages, sellPrice);
        // Numbers start at 1 and count only the points that could be read. If the second of three
        // entries is bad, the third becomes number 2, which matters to scene data that looks up a
        // tower point by name.
        point.gameObject().SetName("TowerPoint_" + id + "_" + std::to_string(++t));
        towerPoints.push_back(&point.gameObject());
    }
    return towerPoints;
}

// Builds one enemy region under an inactive root. Positions are in world space, and most of the
// defaults derive from the region's center and size, so an entry with just those two is already
// playable. The index supplies the default id, center, order and reward.
EnemiesStateView* BuildRegion(Reader& in, const json& j, int index, GameObject* mapRoot, BuiltMap& built) {
    const std::string where = "regions[" + std::to_string(index) + "]";
    const std::string id = in.Get<std::string>(j, "id", "state_" + std::to_string(index + 1), where);
    // Regions without a center line up along z, 40 apart: index 0 stands at 40 and index 2 at 120.
    const glm::vec3 center = in.Point(j, "center", {0.f, 0.f, 40.f * (index + 1)}, where);
    const glm::vec3 size = in.Point(j, "size", {30.f, 0.f, 30.f}, where);
    auto* root = Child("Region_" + id, mapRoot, center, false);

    // Lifted 0.01 above the border plane, which has the same center; at equal heights the two
    // surfaces would flicker through each other.
    auto* floor = Child("Floor", root, center + glm::vec3(0.f, 0.01f, 0.f));
    auto& floorLook = engine::AddLook(floor, PrimitiveShape::Plane, {size.x, 1.f, size.z},
                                      in.Color(j, "floorColor", {0.55f, 0.42f, 0.33f, 1.f}, where));
    auto* border = Child("Border", root, center);
    // One unit larger than the floor in x and z, so a rim of 0.5 shows on each side.
    auto& borderLook = engine::AddLook(border, PrimitiveShape::Plane, {size.x + 1.f, 1.f, size.z + 1.f},
                                       {0.75f, 0.15f, 0.12f, 1.f});

    auto* attackers = Child("AttackingEnemies", root, center);
    auto* defence = Child("DefenceEnemies", root, center);
    auto* firstWave = Child("FirstWave", root, center);
    // Placed enemies stand as figures until their wave starts; defenders guard the flag from the start.
    auto place = [&](GameObject* container, const char* key, const char* name) {
        for (auto& e : in.Array(j, key, where)) {
            // An entry without a position stands at the region's center. A given position is a
            // place on the map, not an offset from the region.
            auto* placed = Child(name, container, in.Point(e, "position", center, where + "." + key));
            auto& fake = placed->AddComponent<FakeEnemy>();
            fake.Type = static_cast<EnemyType>(in.Get<int>(e, "type", 0, where + "." + key));
            AddEnemyLook(*placed, fake.Type);
        }
    };
    place(firstWave, "firstWave", "PlacedEnemy");
    place(defence, "defenders", "PlacedDefender");

    // By default the gates stand in the middle of the edge with the lower z: a center at z 40 with
    // a depth of 30 puts them at 25. The attack position defaults to the same place.
    const glm::vec3 gatesAt = in.Point(j, "gates", center - glm::vec3(0.f, 0.f, size.z * 0.5f), where);
    auto* gates = Child("Gates", root, gatesAt);
    engine::AddLook(gates, PrimitiveShape::Box, {6.f, 2.5f, 0.6f}, {0.45f, 0.3f, 0.18f, 1.f},
                    {0.f, 1.25f, 0.f});
    auto* attackPosition = Child("AttackPosition", root, in.Point(j, "attackPosition", gatesAt, where));

    auto* barracksRoot = Child("Barracks", root, center);
    std::vector<EnemyBarrackView*> barracks;
    int b = 0;
    for (auto& bj : in.Array(j, "barracks", where)) {
        // Uses the index before it is raised, so the first barrack is barracks[0] in an error, as
        // in the data, but "Barrack1" in the scene.
        const std::string bw = where + ".barracks[" + std::to_string(b) + "]";
        auto* barrack =
            Child("Barrack" + std::to_string(++b), barracksRoot, in.Point(bj, "position", center, bw));
        engine::AddLook(barrack, PrimitiveShape::Box, {3.f, 2.f, 3.f}, {0.35f, 0.2f, 0.2f, 1.f},
                        {0.f, 1.f, 0.f});
        auto& view = barrack->AddComponent<EnemyBarrackView>();
        view.startDelay = in.Get<float>(bj, "startDelay", 1.f, bw);
        for (auto& sj : in.Array(bj, "stages", bw)) {
            BarrackSpawnStage stage;
            stage.Type = static_cast<EnemyType>(in.Get<int>(sj, "Type", 0, bw));
            // The cast accepts any number, so the result is checked afterwards. An unknown one is
            // reported and replaced with the default type, and the stage keeps its other values.
            if (!EnumHelper::Find(stage.Type)) { // names no enemy type
                in.Bad(bw + ".stages.Type");
                stage.Type = EnemyType::Default;
            }
            stage.Count = in.Get<int>(sj, "Count", 1, bw);
            stage.SpawnRate = in.Get<float>(sj, "SpawnRate", 1.f, bw);
            stage.IsFlagDefenders = in.Get<bool>(sj, "IsFlagDefenders", false, bw);
            stage.SpawnFirstWithoutDelay = in.Get<bool>(sj, "SpawnFirstWithoutDelay", false, bw);
            view.spawnStages.push_back(stage);
        }
        barracks.push_back(&view);
    }

    // By default the flag stands past the center, away from the gates: a center at z 40 with a
    // depth of 30 puts it at 49.
    const glm::vec3 flagAt = in.Point(j, "flag", center + glm::vec3(0.f, 0.f, size.z * 0.3f), where);
    auto* flagObject = Child("Flag", root, flagAt);
    auto& capture = flagObject->AddComponent<engine::SphereCollider>();
    capture.radius = in.Get<float>(j, "flagRadius", 2.f, where);
    capture.isTrigger = true;
    auto* circle = Child("CaptureCircle", flagObject, flagAt + glm::vec3(0.f, 0.02f, 0.f));
    // Drawn from the collider's own radius, so the circle on the ground matches the capture area
    // whatever flagRadius is. StateFlag gets this look as its capturingSprite.
    auto& circleLook =
        engine::AddLook(circle, PrimitiveShape::Cylinder, {capture.radius * 2.f, 0.04f, capture.radius * 2.f},
                        {1.f, 1.f, 1.f, 0.35f});
    auto* pole = Child("Pole", flagObject, flagAt);
    engine::AddLook(pole, PrimitiveShape::Cylinder, {0.15f, 4.5f, 0.15f}, {0.85f, 0.85f, 0.85f, 1.f},
                    {0.f, 2.25f, 0.f});
    // Top and Bottom are markers without a look, at heights 4 and 0.6. The cloth starts level with
    // Top, so the flag begins raised.
    auto* top = Child("Top", flagObject, flagAt + glm::vec3(0.f, 4.f, 0.f));
    auto* bottom = Child("Bottom", flagObject, flagAt + glm::vec3(0.f, 0.6f, 0.f));
    auto* cloth = Child("Cloth", flagObject, flagAt + glm::vec3(0.f, 4.f, 0.f));
    // Shifted by 0.6, half the cloth's width of 1.2, so that its edge meets the pole.
    auto* enemyFlag = Child("EnemyFlag", cloth, flagAt + glm::vec3(0.6f, 4.f, 0.f));
    engine::AddLook(enemyFlag, PrimitiveShape::Box, {1.2f, 0.8f, 0.05f}, {0.85f, 0.1f, 0.1f, 1.f});
    // Sits in the same place as the enemy flag and under the same cloth, so both move together. It
    // starts hidden because the region begins in enemy hands.
    auto* playerFlag = Child("PlayerFlag", cloth, flagAt + glm::vec3(0.6f, 4.f, 0.f), false);
    engine::AddLook(playerFlag, PrimitiveShape::Box, {1.2f, 0.8f, 0.05f}, {0.15f, 0.35f, 0.9f, 1.f});
    auto& flag = flagObject->AddComponent<StateFlag>();
    flag.capturingSphere = &capture;
    flag.capturingSprite = &circleLook;
    flag.topFlagPoint = &top->transform();
    flag.bottomFlagPoint = &bottom->transform();
    flag.flagTransform = &cloth->transform();
    flag.enemyFlag = enemyFlag;
    flag.playerFlag = playerFlag;
    flag.capturingSpeedEnemyFlag = in.Get<float>(j, "flagDownSpeed", 2.f, where);
    flag.capturingSpeedPlayerFlag = in.Get<float>(j, "flagUpSpeed", 3.f, where);
    int d = 0;
    // Defence points hang under the flag but are given as places on the map, and they are numbered
    // from 1. A region without any leaves the flag's list empty.
    for (auto& p : in.Points(j, "defencePoints", where))
        flag.enemyPoints.push_back(&Child("DefencePoint" + std::to_string(++d), flagObject, p)->transform());

    const std::vector<GameObject*> towerPoints = BuildTowerPoints(in, j, root, center, id, where);

    // The next region's attack point shows once this one is won.
    std::vector<GameObject*> winShowing;
    auto* winRoot = Child("WinObjects", root, center);
    // The presence of the key decides, so the last region can do without it. A value that is
    // present but unreadable still makes an attack point, at the region's center.
    if (j.contains("nextAttackPoint"))
        winShowing.push_back(BuildAttackPoint(in, j, winRoot, "AttackPoint_" + id,
                                              in.Point(j, "nextAttackPoint", center, where), false, where));

    // Added to the root once the parts exist. The root is still inactive, so the view can be
    // filled in before it wakes.
    auto& view = root->AddComponent<EnemiesStateView>();
    view.id = id;
    view.order = in.Get<int>(j, "order", index, where);
    // The default reward grows along the chain: 100 for the first region, 200 for the second, 300
    // for the third.
    view.winRewardAmount = in.Get<int>(j, "winReward", 100 * (index + 1), where);
    view.SetEnemyHpMultiplier(in.Get<float>(j, "enemyHpMultiplier", 1.f, where));
    view.SetEnemySpeedMultiplier(in.Get<float>(j, "enemySpeedMultiplier", 1.f, where));
    // The view's own range is the fallback, so that default is kept in one place. The two numbers
    // may come in either order: [2, -2] is stored as -2 to 2.
    const auto offset = in.Get<std::array<float, 2>>(
        j, "minMaxSplineOffset", {view.minMaxSplineOffset.min, view.minMaxSplineOffset.max}, where);
    view.minMaxSplineOffset = {std::min(offset[0], offset[1]), std::max(offset[0], offset[1])};
    view.gatesMovingOffsetY = in.Get<float>(j, "gatesMovingOffsetY", view.gatesMovingOffsetY, where);
    view.gatesMovingTime = in.Get<float>(j, "gatesMovingTime", view.gatesMovingTime, where);
    view.changeCampPosition = in.Get<bool>(j, "changeCampPosition", false, where);
    view.campSplinePosition = in.Get<double>(j, "campSplinePosition", 0.0, where);
    view.stateRenderer = &floorLook;
    view.borderRenderer = &borderLook;
    view.winFloorColor = in.Color(j, "winFloorColor", {0.42f, 0.62f, 0.36f, 1.f}, where);
    view.flag = &flag;
    // The placed first wave is the first entry and the barracks follow in the order of the data.
    view.attackWaveObjects.push_back(firstWave);
    for (auto* bv : barracks)
        view.attackWaveObjects.push_back(&bv->gameObject());
    view.attackGates = &gates->transform();
    view.attackPosition = &attackPosition->transform();
    view.firstWaveContainer = &firstWave->transform();
    view.attackingEnemiesContainer = &attackers->transform();
    view.defenceEnemiesContainer = &defence->transform();
    view.towerPoints = towerPoints;
    view.winShowingObjects = winShowing;
    // The placed defenders shrink away with the win (and are put away when the region is restored won).
    view.winHidingObjects = {defence};
    // Already set at this point, because BuildMap creates the containers before any region.
    view.propsContainer = built.props;
    // The data calls this value firstWaveRate, while the field is named attackRange.
    view.attackRange = in.Get<float>(j, "firstWaveRate", 2.f, where);
    // Wakes the whole region at once. Anything added to it belongs above this line, or it would be
    // missing when the components wake.
    root->SetActive(true);
    return &view;
}

} // namespace

// Does not fail as a whole: bad values are logged and replaced, and the result can still lack the
// hero or have no regions. Its pointers refer to objects in the scene and are good only as long as
// those exist.
BuiltMap BuildMap(const ::json::Json& map, const std::string& file) {
    Reader in(file);
    BuiltMap built;
    const std::string where = "";
    auto* root = GameObject::Create("Map");
    // These containers start out empty. They are made first so that the later steps and other code
    // have a place to put their objects.
    auto container = [&](const char* name) { return &GameObject::Create(name, root)->transform(); };
    built.enemiesPool = container("EnemiesPool");
    built.fxPool = container("FxPool");
    built.bullets = container("Bullets");
    built.currencies = container("Currencies");
    built.coinsPool = container("CoinsPool");
    built.sounds = container("Sounds");
    // Has to stay directly under the map's root, because BuildMainScene finds that root as the
    // parent of this object.
    built.props = container("Props");

    // Ground: something to stand on and to see.
    const glm::vec3 groundSize = in.Point(map, "groundSize", {80.f, 0.f, 300.f}, where);
    const glm::vec3 groundCenter = in.Point(map, "groundCenter", {0.f, 0.f, 120.f}, where);
    // Lowered by 0.05 so that region floors and borders at ground height lie visibly above it.
    auto* ground = Child("Ground", root, groundCenter - glm::vec3(0.f, 0.05f, 0.f));
    engine::AddLook(ground, PrimitiveShape::Plane, {groundSize.x, 1.f, groundSize.z},
                    in.Color(map, "groundColor", {0.42f, 0.62f, 0.36f, 1.f}, where));
    // Unseen walls just outside the ground's edges: the hero cannot walk off the map.
    auto* bounds = Child("Bounds", root, groundCenter);
    // With the default ground of 80 by 300, the west wall is centered at x -41 and its inner face
    // is at -40, right on the edge. It is 304 long, 2 more at either end, so the walls close the
    // corners. The center height of 3 lets a wall of height 6 stand on the ground.
    const float wall = 2.f, height = 6.f;
    const glm::vec3 half = groundSize * 0.5f;
    const struct {
        const char* name;
        glm::vec3 offset, size;
    } walls[] = {
        {"West", {-half.x - wall * 0.5f, height * 0.5f, 0.f}, {wall, height, groundSize.z + 2.f * wall}},
        {"East", {half.x + wall * 0.5f, height * 0.5f, 0.f}, {wall, height, groundSize.z + 2.f * wall}},
        {"South", {0.f, height * 0.5f, -half.z - wall * 0.5f}, {groundSize.x + 2.f * wall, height, wall}},
        {"North", {0.f, height * 0.5f, half.z + wall * 0.5f}, {groundSize.x + 2.f * wall, height, wall}}};
    for (const auto& w : walls)
        Child(w.name, bounds, groundCenter + w.offset)->AddComponent<engine::BoxCollider>().size = w.size;

    // The player's region: the camp, the hero's start and the first attack point.
    const json& playerRegion = map.contains("playerRegion") && map["playerRegion"].is_object()
                                   ? map["playerRegion"]
                                   : json::object();
    const std::string pw = "playerRegion";
    // Built inactive and woken once its parts are in place, as the enemy regions are.
    auto* player = Child("PlayerRegion", root, in.Point(playerRegion, "center", {0.f, 0.f, 0.f}, pw), false);
    const glm::vec3 campAt = in.Point(playerRegion, "camp", {0.f, 0.f, -6.f}, pw);
    auto& campView = BuildCamp(player, campAt);
    // The camp's own text format is the fallback, so data without campLevelText leaves it
    // unchanged.
    campView.levelTextFormat =
        in.Get<std::string>(playerRegion, "campLevelText", campView.levelTextFormat, pw);
    built.camp = &campView.transform();
    // Gets the whole map and not the player's region, because campPath and campSpeed are read from
    // the top level of the data.
    BuildCampDrive(in, map, &campView.gameObject(), built, where);
    // A place on the map: changing the region's center alone does not move the hero's start. The
    // same value serves below for his first position.
    const glm::vec3 heroAt = in.Point(playerRegion, "hero", {0.f, 0.f, 0.f}, pw);
    built.respawnPoint = &Child("RespawnPoint", player, heroAt)->transform();
    // Active from the start, unlike the points made in BuildRegion, which wait for a win. It is
    // the hero's first way into an attack.
    BuildAttackPoint(in, playerRegion, player, "AttackPoint",
                     in.Point(playerRegion, "attackPoint", {0.f, 0.f, 10.f}, pw), true, pw);
    auto& playerState = player->AddComponent<PlayerStateView>();
    playerState.id = in.Get<std::string>(playerRegion, "id", playerState.id, pw);
    playerState.order = in.Get<int>(playerRegion, "order", playerState.order, pw);
    // Points of its own (the first tower the tutorial asks for), usable from the start.
    playerState.towerPoints =
        BuildTowerPoints(in, playerRegion, player, player->transform().position(), playerState.id, pw);
    built.playerState = &playerState;
    player->SetActive(true);

    // The enemies' path, from the far end of the chain to the camp.
    auto* pathObject = Child("EnemyPath", root, {0.f, 0.f, 0.f});
    auto& path = pathObject->AddComponent<spline::SplinePath>();
    auto points = in.Points(map, "enemyPath", where);
    // A path needs two points, so fewer are replaced with a straight line that still ends at the
    // camp: from z 200 to z -6 with the default camp position.
    if (points.size() < 2) {
        engine::Log::Error("MapBuilder -> " + file +
                           " -> Map.enemyPath needs two points or more; using a straight path");
        points = {{0.f, 0.f, 200.f}, campAt};
    }
    path.SetPoints(points);
    built.enemyPath = &path;

    int index = 0;
    // The index rises with each entry, so the names in errors match the file: the first entry is
    // regions[0], and its default id is "state_1".
    for (auto& region : in.Array(map, "regions", where))
        built.regions.push_back(BuildRegion(in, region, index++, root, built));
    // Only logged: the build goes on and gives a map without enemy regions.
    if (built.regions.empty()) engine::Log::Error("MapBuilder -> " + file + " -> Map.regions is empty");

    // The hero, from his template, at his start.
    if (auto* hero = engine::Resources::Instantiate(PlayerCharacterTemplatePath)) {
        // Placed before he is switched on, so that a template that comes inactive wakes at his
        // start.
        hero->transform().SetPosition(heroAt);
        built.hero = hero->GetComponent<PlayerCharacterView>();
        hero->SetActive(true);
    } else {
        // The build goes on without a hero: built.hero is not set here, and both the camera rig
        // below and BuildMainScene test for that.
        engine::Log::Error("MapBuilder -> no hero template at " + std::string(PlayerCharacterTemplatePath));
    }

    // The camera and the rig that follows the hero.
    const json& cam = map.contains("camera") && map["camera"].is_object() ? map["camera"] : json::object();
    auto* cameraObject = GameObject::Create("Main Camera");
    cameraObject->tag = "MainCamera";
    auto& camera = cameraObject->AddComponent<engine::Camera>();
    camera.backgroundColor = in.Color(cam, "background", {0.55f, 0.75f, 0.9f, 1.f}, "camera");
    camera.farClipPlane = in.Get<float>(cam, "far", 500.f, "camera");
    cameraObject->AddComponent<engine::CameraBrain>().damping = in.Get<float>(cam, "damping", 6.f, "camera");
    built.camera = &camera;
    auto* rig = GameObject::Create("PlayerVirtualCamera");
    auto& virtualCamera = rig->AddComponent<engine::VirtualCamera>();
    // Without a hero the rig has nothing to follow.
    virtualCamera.follow = built.hero ? &built.hero->transform() : nullptr;
    // Offset and pitch belong together: the default offset is 16 up and 11 back, which calls for
    // looking down at about 55.5 degrees, close to the default pitch of 55. Changing only one of
    // them moves the hero away from the middle of the picture.
    virtualCamera.followOffset = in.Point(cam, "offset", {0.f, 16.f, -11.f}, "camera");
    virtualCamera.eulerAngles = {in.Get<float>(cam, "pitch", 55.f, "camera"), 0.f, 0.f};
    virtualCamera.fieldOfView = in.Get<float>(cam, "fieldOfView", 50.f, "camera");
    built.playerVirtualCamera = rig;
    // The ears ride with the camera, at the hero it follows, so that sounds by the hero play at full
    // volume and fade over their maximum distance from him; they face the way the camera does.
    auto* ears = GameObject::Create("AudioListener", cameraObject);
    // The angles are in degrees and glm::quat takes radians, hence the conversion.
    const glm::quat facing(glm::radians(virtualCamera.eulerAngles));
    // The hero lies at minus the offset from the camera, and the inverse rotation turns that into
    // the camera's own axes. With the defaults, (0, -16, 11) becomes about (0, -0.2, 19.4), so the
    // ears sit 19.4 ahead of the camera. This is worked out once, so a later change to the offset
    // or the angles needs it done again.
    ears->transform().SetLocalPosition(glm::inverse(facing) * -virtualCamera.followOffset);
    ears->AddComponent<engine::AudioListener>();
    return built;
}

} // namespace ironcamp
