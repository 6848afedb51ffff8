// The physics world behind colliders, rigid bodies and queries: a Bullet world that is synced from the
// transforms before each fixed step, stepped, written back to the transforms of moving bodies, and then
// read for trigger contacts, which this layer computes itself from the broad phase's pairs.
// Internal to the physics folder: game code goes through Collider, Rigidbody and Physics.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include <btBulletDynamicsCommon.h>
#include <glm/glm.hpp>

#include "engine/Engine.h"
#include "engine/SmallBlocks.h"
#include "engine/physics/ClassedBroadphase.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/StepWorld.h"

namespace engine {

struct BodyProxy;

// A collider's stand-in: its shape and, unless it is the shape of a moving body, its own collision object.
struct ColliderProxy {
    // Proxies come from small blocks: while the battle's peak rises, new ones are made past the spares.
    static void* operator new(std::size_t bytes) { return small_blocks::Allocate(bytes); }
    static void operator delete(void* block) noexcept { small_blocks::Free(block); }
    // What the step's passes read of every collider, side by side at the front (one or two cache lines):
    // the pose stamp, parent and layer compared, the marks, and what the collider pass looks at first.
    const Transform* transform = nullptr; // the collider's
    // The transform's pose stamp when `matrix` was last compared with it (0: never; a built pose is never 0).
    std::uint64_t matrixStamp = 0;
    const Transform* parent = nullptr; // the transform's parent: re-parenting may change the attached body
    int layer = 0;
    bool attachedKnown = false; // `attached` holds until a body comes or goes at or above the collider
    bool sizeKnown = false;
    bool scaleDiffers = false; // scale != sizeScale, lane by lane
    // Whether the collider's settings (shape inputs, centre, trigger flag) may differ from the figures
    // here: written since they were last compared, or never compared, or a NaN among them then (which
    // differs from itself, as the comparison always found).
    bool settingsWritten = true;
    bool moved = true;        // pose, shape or filter changed since the last step's collider pass
    bool movedInStep = false; // moved as that pass found it, for the step's trigger contacts
    bool shapeDirty = true;   // shape must be rebuilt
    bool filterDirty = false; // trigger flag, layer or attached body changed: re-enter the broad phase
    bool poseDirty = true;
    bool ownInWorld = false;
    BodyProxy* bodyOf = nullptr; // set while it is the shape of a moving body
    std::unique_ptr<btCollisionObject> own;
    Collider* collider = nullptr;
    std::unique_ptr<btConvexShape> shape;
    btTransform offset = btTransform::getIdentity(); // within that body
    Rigidbody* attached = nullptr;
    glm::mat4 matrix{0.f};
    // Taken with `matrix` whenever it changes: the world rotation and lossy scale it stands for.
    glm::quat rotation{1.f, 0.f, 0.f, 0.f};
    glm::vec3 scale{0.f}; // the lengths of its first three columns (0 for the zero matrix it starts as)
    // The transform's turn stamp when `rotation` was taken, and whether the first three columns hold a NaN.
    std::uint64_t turnStamp = 0;
    bool turnNaN = false;
    ShapeSize size;
    // What `size` was worked out from: the collider's shape inputs, and `scale`, while sizeKnown.
    glm::vec4 sizeInputs{0.f};
    glm::vec3 sizeScale{0.f};
    glm::vec3 center{0.f};
    // The rotation the own object's basis was last worked out of, while ownBasisKnown.
    glm::quat ownBasisRotation{1.f, 0.f, 0.f, 0.f};
    bool ownBasisKnown = false;
    bool trigger = false;
    bool listedAttached = false; // in PhysicsWorld::attachedOwn
    int overlapCount = 0;
    std::size_t index = 0; // in PhysicsWorld::colliders
    // The other broad-phase proxies its own object is paired with (kept through reuse for their room).
    small_blocks::Vector<btBroadphaseProxy*> partners;
};

struct BodyProxy {
    static void* operator new(std::size_t bytes) { return small_blocks::Allocate(bytes); }
    static void operator delete(void* block) noexcept { small_blocks::Free(block); }
    Rigidbody* rb = nullptr;
    Transform* transform = nullptr; // rb's (its object's, which a component keeps for its life)
    std::unique_ptr<BodyCompound> compound;
    std::unique_ptr<btSphereShape> placeholder;
    std::unique_ptr<btRigidBody> body;
    ColliderProxy* primary = nullptr;
    // The collider FindPrimary chose, while no collider of the body's object came, went or changed its
    // trigger flag since.
    ColliderProxy* foundPrimary = nullptr;
    bool primaryKnown = false;
    // The library's damping for the drags and step length it was worked out for.
    float dampedDrag = -1.f, dampedAngularDrag = -1.f, dampedStep = -1.f;
    float linearDamping = 0.f, angularDamping = 0.f;
    ShapeSize primarySize;
    glm::vec3 primaryCenter{0.f};
    glm::vec3 writtenPosition{0.f};
    glm::quat writtenRotation{1.f, 0.f, 0.f, 0.f};
    // The library's basis at the last rotation written, while basisKnown, and the rotation made of it;
    // whether that write saw a parent, the parent's rotation it saw and the local rotation it left.
    btMatrix3x3 writtenBasis = btMatrix3x3::getIdentity();
    glm::quat basisRotation{1.f, 0.f, 0.f, 0.f};
    glm::quat parentRotation{1.f, 0.f, 0.f, 0.f};
    glm::quat localRotation{1.f, 0.f, 0.f, 0.f};
    bool basisKnown = false;
    bool parentSeen = false;
    float builtMass = -1.f;
    // The body holds the factors of these constraints, and the gravity it was last given, while set.
    unsigned pushedConstraints = 0;
    bool factorsPushed = false, gravityPushed = false;
    int depth = 0;
    std::size_t index = 0; // in PhysicsWorld::bodies
    // The body and compound of the last build, kept while the body is torn down.
    std::unique_ptr<btRigidBody> spareBody;
    std::unique_ptr<BodyCompound> spareCompound;
    small_blocks::Vector<btBroadphaseProxy*> partners; // as ColliderProxy::partners, for the body
};

// The broad phase's pairs, which also knows each proxy's partners: an object leaving the world has its
// pairs found by those lists instead of by a pass over every pair of the world (which the library's
// cache does twice per object removed), in the same order and with the same effect.
class PairCache : public btHashedOverlappingPairCache {
public:
    PairCache() { m_ghostPairCallback = &partners; }
    void cleanProxyFromPairs(btBroadphaseProxy* proxy, btDispatcher* dispatcher) override;
    void removeOverlappingPairsContainingProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) override;

private:
    // Told by the cache of each pair made and each pair removed (and of nothing else).
    struct Partners : btOverlappingPairCallback {
        btBroadphasePair* addOverlappingPair(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) override;
        void* removeOverlappingPair(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1, btDispatcher*) override;
        void removeOverlappingPairsContainingProxy(btBroadphaseProxy*, btDispatcher*) override {}
    } partners;
    // The proxy's pairs, in the order of the pair array.
    void PairsOf(btBroadphaseProxy* proxy, small_blocks::Vector<btBroadphasePair*>& out);
    small_blocks::Vector<btBroadphasePair*> found;
};

class PhysicsWorld : public EngineSystem {
public:
    // The world of the running engine, created on first use; it goes when its last collider or body does.
    static PhysicsWorld& Acquire();
    static void Release();
    static PhysicsWorld* Current();

    void AddCollider(Collider& c);
    void RemoveCollider(Collider& c);
    void AddBody(Rigidbody& rb);
    void RemoveBody(Rigidbody& rb);
    Rigidbody* AttachedRigidbody(const Collider& c);
    bool IsSleeping(const Rigidbody& rb) const;

    // Fills `out` (cleared first) with the colliders found.
    void OverlapSphere(const glm::vec3& center, float radius, int mask, bool hitTriggers, std::vector<Collider*>& out);
    // The colliders OverlapSphere finds, in its order, that are attached to a body that is not kinematic.
    void OverlapSphereOfLooseBodies(const glm::vec3& center, float radius, int mask, bool hitTriggers,
                                    std::vector<Collider*>& out);
    bool Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, int mask, bool hitTriggers,
                 RaycastHit& hit);
    void RefreshFilters() { filtersDirty = true; }

    void OnFixedStep() override;
    void OnFirstTriggerListener(GameObject& o) override;
    void OnReparented(GameObject& o) override { ForgetAttachedBodies(o); }
    // The library's world as it stands: for measurements that compare against the library alone.
    const btCollisionWorld& BulletWorld() const { return *world; }

    // Resolves a Bullet object to the collider it stands for (none for a body without a shape).
    static ColliderProxy* Resolve(const btCollisionObject* o);
    static bool IsMovingBody(const btCollisionObject* o) { return o->getUserIndex() == 2; }

    ~PhysicsWorld() override;

private:
    PhysicsWorld();
    struct Contact {
        std::uint64_t first, second; // serials, first < second
        Collider* a;
        Collider* b;
        bool operator<(const Contact& o) const { return first != o.first ? first < o.first : second < o.second; }
    };
    enum class ContactKind { Enter, Stay, Exit };

    void Measure(ColliderProxy& p);
    void SyncEarly(ColliderProxy& p);
    static void SettleOwn(ColliderProxy& p);
    void SyncBodies();
    void SyncColliders();
    // Room ahead in the library's lists of a step (islands, solver bodies): a rising peak grows them rarely.
    void KeepLibraryRoom();
    int islandRoom = 0;
    void WriteBack();
    static void WriteRotation(BodyProxy& b, Transform& t, const btMatrix3x3& basis);
    static void WriteRotationAnew(BodyProxy& b, Transform& t, const btMatrix3x3& basis, bool sameBasis,
                                  const glm::quat& parentRotation);
    void ComputeContacts();
    void Deliver(ContactKind kind, const Contact& c);
    bool StillTouching(const Contact& c) const;
    void EndContactsOf(ColliderProxy& p);

    void SphereQuery(const glm::vec3& center, float radius, int mask, bool hitTriggers, bool looseOnly,
                     std::vector<Collider*>& out);
    void InsertOwn(ColliderProxy& p);
    // Lists a collider whose own object is in the world and that has, or may have, an attached body.
    void ListIfAttached(ColliderProxy& p);
    void RemoveOwn(ColliderProxy& p);
    // Builds the proxy's shape for its size; a shape of the same kind is resized in place (the collision
    // object keeps it), which is what the return value says.
    bool RebuildShape(ColliderProxy& p);
    static btConvexShape* ResizablePlace(const ColliderProxy& p);
    static btTransform PrimaryOffset(const ColliderProxy& primary);
    bool ResizeBody(BodyProxy& b);
    ColliderProxy* FindPrimary(Rigidbody& rb);
    void ForgetAttachedBodies(GameObject& o);
    void BuildBody(BodyProxy& b, ColliderProxy* primary);
    void TearDownBody(BodyProxy& b, bool reinsertPrimary);
    void PushBodyState(BodyProxy& b);
    static btTransform ShapePose(const ColliderProxy& p);
    // Places the collider's own object at the given pose.
    static void PlaceOwn(ColliderProxy& p, const glm::quat& rotation, const glm::vec3& origin);
    // At the collider's pose: as its transform stands, or as Measure took it in this step (the same
    // figures, without reading the transform).
    static void PlaceOwnAsTransform(ColliderProxy& p);
    static void PlaceOwnAsMeasured(ColliderProxy& p);
    // The attached body on the collider's own object, whose shape it may be, chooses its shape again.
    static void ForgetPrimary(const ColliderProxy& p);
    static bool Touching(const ColliderProxy& a, const ColliderProxy& b);
    // Whether a sphere (a query's) meets the collider's shape where it stands.
    static bool SphereTouches(const ColliderProxy& p, const btVector3& centre, float radius);

    Engine* engine = nullptr;
    std::unique_ptr<btDefaultCollisionConfiguration> config;
    std::unique_ptr<btCollisionDispatcher> dispatcher;
    std::unique_ptr<PairCache> pairCache;
    std::unique_ptr<ProxyClasses> classes;
    std::unique_ptr<ClassedBroadphase> broadphase;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver;
    std::unique_ptr<btDiscreteDynamicsWorld> world;
    std::unique_ptr<btOverlapFilterCallback> filter;

    small_blocks::Vector<std::unique_ptr<ColliderProxy>> colliders;
    small_blocks::Vector<std::unique_ptr<BodyProxy>> bodies;
    // Proxies of colliders and bodies that went, for the next ones to come.
    small_blocks::Vector<std::unique_ptr<ColliderProxy>> spareColliders;
    small_blocks::Vector<std::unique_ptr<BodyProxy>> spareBodies;
    small_blocks::Vector<Contact> contacts; // touching pairs as of the last step, sorted
    std::uint64_t contactsEnded = 0; // counts contacts ended out of turn (a collider disabled mid-delivery)
    std::uint64_t contactsEndedAtPass = 0; // its value when the step's deliveries began
    // Reused from step to step.
    small_blocks::Vector<Contact> touchingNow, exits, enters, stays;
    small_blocks::Vector<BodyProxy*> syncing; // the bodies SyncBodies looks at, in the order of `bodies`
    small_blocks::Vector<BodyProxy*> moving; // the loose bodies of the step, in the order of `bodies`
    bool movingByDepth = true; // `moving` is in the order of their depths (as the write-back takes them)
    small_blocks::Vector<BodyProxy*> byDepth;      // moving, sorted by depth (kept between steps)
    small_blocks::Vector<std::size_t> depthStarts; // where each depth begins in byDepth
    small_blocks::Vector<ColliderProxy*> gathered;
    // The colliders the collider pass after SyncBodies looks at (see SyncEarly).
    small_blocks::Vector<ColliderProxy*> late;
    void KeepLateRoom();
    // Every collider whose own object is in the world and whose attached body is known to be there or not
    // known (and some that no longer are either: dropped when a query finds them so). A body's own shape is
    // found through the body's object, in the moving classes of the broad phase; these are the other ways a
    // query can find a collider attached to a body.
    small_blocks::Vector<ColliderProxy*> attachedOwn;
    bool filtersDirty = false;
    bool stepping = false;
    bool deleteAfterStep = false;
};

} // namespace engine
