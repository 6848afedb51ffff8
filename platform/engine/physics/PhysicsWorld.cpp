#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#if defined(__SSE__)
#include <immintrin.h>
#endif

#include <BulletCollision/CollisionDispatch/btSimulationIslandManager.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>
#include <LinearMath/btAlignedAllocator.h>

#include "engine/GameObject.h"
#include "engine/Lanes.h"
#include "engine/Log.h"
#include "engine/SmallBlocks.h"
#include "engine/Time.h"
#include "engine/physics/BodyPairs.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/StepWorld.h"

namespace engine {

namespace {

PhysicsWorld* instance = nullptr;
int users = 0;
std::array<unsigned, LayerMask::kLayerCount> ignoredLayers{};

// The library makes and drops pair records, caches and contact manifolds as objects meet and part, every
// step of a battle; they come from the small-block lists. Set before main, before any of its objects exist.
void* LibraryAllocate(std::size_t size, int alignment) {
    return small_blocks::Allocate(size, alignment > 0 ? static_cast<std::size_t>(alignment) : 16);
}
void LibraryFree(void* block) { small_blocks::Free(block); }
const bool libraryAllocatorSet = [] {
    btAlignedAllocSetCustomAligned(LibraryAllocate, LibraryFree);
    return true;
}();

constexpr float kMinExtent = 1e-4f;
constexpr int kColliderTag = 1;
constexpr int kBodyTag = 2;

btVector3 ToBt(const glm::vec3& v) { return {v.x, v.y, v.z}; }
glm::vec3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
btQuaternion ToBt(const glm::quat& q) { return {q.x, q.y, q.z, q.w}; }
glm::quat FromBt(const btQuaternion& q) { return {q.w(), q.x(), q.y(), q.z()}; }

bool LayersTouch(int a, int b) {
    if (a < 0 || b < 0 || a >= LayerMask::kLayerCount || b >= LayerMask::kLayerCount) return true;
    return (ignoredLayers[static_cast<std::size_t>(a)] & (1u << b)) == 0;
}

// A proxy's broad-phase group and mask: its layer's bit, and the layers that layer meets. A layer out of
// range has group 0, which the pair filter reads as "no fast answer".
int LayerGroup(int layer) {
    if (layer < 0 || layer >= LayerMask::kLayerCount) return 0;
    return static_cast<int>(1u << layer);
}
int LayerMeets(int layer) {
    if (layer < 0 || layer >= LayerMask::kLayerCount) return -1;
    return static_cast<int>(~ignoredLayers[static_cast<std::size_t>(layer)]);
}

// Whether any of the four lanes differ, as != on each of them (a NaN differs from itself).
bool AnyDiffers(lanes::Lanes a, lanes::Lanes b) {
#if defined(__SSE__)
    return _mm_movemask_ps(_mm_cmpneq_ps(a, b)) != 0;
#else
    return a[0] != b[0] || a[1] != b[1] || a[2] != b[2] || a[3] != b[3];
#endif
}

// Whether the four lanes hold the same bits.
bool SameLanes(lanes::Lanes a, lanes::Lanes b) {
#if defined(__SSE2__)
    return _mm_movemask_epi8(_mm_cmpeq_epi32(_mm_castps_si128(a), _mm_castps_si128(b))) == 0xffff;
#else
    return SameBits(a, b);
#endif
}

// As btVector3's != (over all four lanes; a NaN differs from itself), in one compare.
bool Differs(const btVector3& a, const btVector3& b) {
    lanes::Lanes x, y;
    std::memcpy(&x, a.m_floats, sizeof x);
    std::memcpy(&y, b.m_floats, sizeof y);
    return AnyDiffers(x, y);
}

bool InMask(int layer, int mask) {
    return layer >= 0 && layer < LayerMask::kLayerCount && ((static_cast<unsigned>(mask) >> layer) & 1u);
}

// An object that is being destroyed, or lies under one, hears no more contacts.
bool GoingAway(const GameObject& o) {
    for (const GameObject* g = &o; g; g = g->parent())
        if (g->IsDestroyed()) return true;
    return false;
}

bool Receives(const GameObject& o) { return o.activeInHierarchy() && !GoingAway(o); }

int Depth(const GameObject& o) {
    int d = 0;
    for (const GameObject* g = o.parent(); g; g = g->parent()) ++d;
    return d;
}

// The place of a body's depth in the write-back's order.
std::size_t WriteDepth(const BodyProxy& b) { return static_cast<std::size_t>(std::max(b.depth, 0)); }

// Bullet scales velocity by (1 - d)^dt; the game's drag divides it by (1 + drag * dt) each step.
float DragToDamping(float drag, float dt) {
    if (drag <= 0.f || dt <= 0.f) return 0.f;
    const float perStep = 1.f / (1.f + drag * dt);
    return std::clamp(1.f - std::pow(perStep, 1.f / dt), 0.f, 1.f);
}

struct PairFilter : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        // Layers that never meet are told apart by the proxies alone (most pairs the tree finds, in a crowd).
        const int g0 = p0->m_collisionFilterGroup, g1 = p1->m_collisionFilterGroup;
        const bool layered = g0 && g1;
        if (layered && (!(g0 & p1->m_collisionFilterMask) || !(g1 & p0->m_collisionFilterMask))) return false;
        const auto* o0 = static_cast<const btCollisionObject*>(p0->m_clientObject);
        const auto* o1 = static_cast<const btCollisionObject*>(p1->m_clientObject);
        const ColliderProxy* a = PhysicsWorld::Resolve(o0);
        const ColliderProxy* b = PhysicsWorld::Resolve(o1);
        if (!a || !b) return false;
        if (&a->collider->gameObject() == &b->collider->gameObject()) return false;
        if (a->attached && a->attached == b->attached) return false;
        if (!layered && !LayersTouch(a->layer, b->layer)) return false;
        // Trigger contacts are ours to compute, and worth it only for an object that has a listener.
        if (a->trigger || b->trigger)
            return a->collider->gameObject().HasTriggerListeners() || b->collider->gameObject().HasTriggerListeners();
        return PhysicsWorld::IsMovingBody(o0) || PhysicsWorld::IsMovingBody(o1);
    }
};

// The broad phase's classes: what the pair filter above decides by the two proxies alone, where it can
// never change while the proxies last. The layer (and its slot 0 for a layer out of range), a trigger,
// an object that hears trigger contacts, a moving body; a proxy that stands for no collider never pairs.
// A collider whose layer, trigger flag or listeners change re-enters the broad phase at the next step.
struct WorldClasses final : ProxyClasses {
    static constexpr int kLayerBits = 63, kTrigger = 64, kListens = 128, kMoving = 256, kInert = 512;
    int ClassOf(const btCollisionObject* client) const override {
        const ColliderProxy* p = PhysicsWorld::Resolve(client);
        if (!p) return kInert;
        int key = p->layer >= 0 && p->layer < LayerMask::kLayerCount ? p->layer + 1 : 0;
        if (p->trigger) key |= kTrigger;
        if (p->collider->gameObject().HasTriggerListeners()) key |= kListens;
        if (PhysicsWorld::IsMovingBody(client)) key |= kMoving;
        return key;
    }
    bool CanPair(int a, int b) const override {
        const int both = a | b;
        if (both & kInert) return false;
        if (!LayersTouch((a & kLayerBits) - 1, (b & kLayerBits) - 1)) return false;
        if (both & kTrigger) return (both & kListens) != 0;
        return (both & kMoving) != 0;
    }
};

// Trigger pairs are tested by this layer; Bullet only resolves the contacts of solid pairs.
void NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info) {
    const auto* o0 = static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
    const auto* o1 = static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
    if (!o0->hasContactResponse() || !o1->hasContactResponse()) return;
    btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
}

bool ConvexTouch(const btConvexShape* a, const btTransform& ta, const btConvexShape* b, const btTransform& tb) {
    btGjkEpaSolver2::sResults r;
    const btVector3 guess = tb.getOrigin() - ta.getOrigin();
    const bool separated = btGjkEpaSolver2::Distance(a, ta, b, tb, guess.fuzzyZero() ? btVector3(1, 0, 0) : guess, r);
    if (!separated) return true; // the cores overlap (or the test degenerated on touching shapes)
    return r.distance <= a->getMargin() + b->getMargin() + 1e-5f;
}

// A sphere or capsule as the segment between its cap centres (a point for a sphere) and its radius.
struct Core {
    btVector3 p, q;
    float radius;
};

bool RoundCore(ColliderShape kind, const btConvexShape* shape, const btTransform& pose, Core& out) {
    if (kind == ColliderShape::Sphere) {
        out = {pose.getOrigin(), pose.getOrigin(), static_cast<const btSphereShape*>(shape)->getRadius()};
        return true;
    }
    if (kind != ColliderShape::Capsule) return false;
    const auto* capsule = static_cast<const btCapsuleShape*>(shape);
    const btVector3 axis = pose.getBasis().getColumn(capsule->getUpAxis()) * capsule->getHalfHeight();
    out = {pose.getOrigin() - axis, pose.getOrigin() + axis, capsule->getRadius()};
    return true;
}

// The squared distance between segments p1-q1 and p2-q2 (either may be a point).
float SegmentDistance2(const btVector3& p1, const btVector3& q1, const btVector3& p2, const btVector3& q2) {
    const btVector3 d1 = q1 - p1, d2 = q2 - p2, r = p1 - p2;
    const float a = d1.length2(), e = d2.length2(), f = d2.dot(r);
    constexpr float kTiny = 1e-12f;
    float s = 0.f, t = 0.f;
    if (a <= kTiny && e <= kTiny) return r.length2();
    if (a <= kTiny) {
        t = std::clamp(f / e, 0.f, 1.f);
    } else {
        const float c = d1.dot(r);
        if (e <= kTiny) {
            s = std::clamp(-c / a, 0.f, 1.f);
        } else {
            const float b = d1.dot(d2), denom = a * e - b * b;
            s = denom > kTiny ? std::clamp((b * f - c * e) / denom, 0.f, 1.f) : 0.f;
            t = (b * s + f) / e;
            if (t < 0.f) {
                t = 0.f;
                s = std::clamp(-c / a, 0.f, 1.f);
            } else if (t > 1.f) {
                t = 1.f;
                s = std::clamp((b - c) / a, 0.f, 1.f);
            }
        }
    }
    return ((p1 + d1 * s) - (p2 + d2 * t)).length2();
}

} // namespace

// ---- broad-phase pairs ----

namespace {
// The partner list of a proxy of this world's objects (none for any other).
small_blocks::Vector<btBroadphaseProxy*>* PartnersOf(const btBroadphaseProxy* proxy) {
    const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (!o) return nullptr;
    if (o->getUserIndex() == kColliderTag) return &static_cast<ColliderProxy*>(o->getUserPointer())->partners;
    if (o->getUserIndex() == kBodyTag) return &static_cast<BodyProxy*>(o->getUserPointer())->partners;
    return nullptr;
}

void Unlink(small_blocks::Vector<btBroadphaseProxy*>* list, const btBroadphaseProxy* partner) {
    if (!list) return;
    auto it = std::find(list->begin(), list->end(), partner);
    if (it == list->end()) return;
    *it = list->back();
    list->pop_back();
}
} // namespace

btBroadphasePair* PairCache::Partners::addOverlappingPair(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) {
    if (auto* list = PartnersOf(proxy0)) list->push_back(proxy1);
    if (auto* list = PartnersOf(proxy1)) list->push_back(proxy0);
    return nullptr;
}

void* PairCache::Partners::removeOverlappingPair(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1, btDispatcher*) {
    Unlink(PartnersOf(proxy0), proxy1);
    Unlink(PartnersOf(proxy1), proxy0);
    return nullptr;
}

void PairCache::PairsOf(btBroadphaseProxy* proxy, small_blocks::Vector<btBroadphasePair*>& out) {
    out.clear();
    for (btBroadphaseProxy* other : *PartnersOf(proxy)) {
        const bool first = proxy->m_uniqueId < other->m_uniqueId; // the order the cache keeps a pair in
        if (btBroadphasePair* pair = first ? findPair(proxy, other) : findPair(other, proxy)) out.push_back(pair);
    }
    std::sort(out.begin(), out.end());
}

// As the library's pass over all pairs: each pair of the proxy, in array order, loses its algorithm.
void PairCache::cleanProxyFromPairs(btBroadphaseProxy* proxy, btDispatcher* dispatcher) {
    if (!PartnersOf(proxy)) {
        btHashedOverlappingPairCache::cleanProxyFromPairs(proxy, dispatcher);
        return;
    }
    PairsOf(proxy, found);
    for (btBroadphasePair* pair : found) cleanOverlappingPair(*pair, dispatcher);
}

// As the library's pass, which removes the proxy's pair at the lowest index first (the last pair then
// takes its place, and is looked at next).
void PairCache::removeOverlappingPairsContainingProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) {
    small_blocks::Vector<btBroadphaseProxy*>* list = PartnersOf(proxy);
    if (!list) {
        btHashedOverlappingPairCache::removeOverlappingPairsContainingProxy(proxy, dispatcher);
        return;
    }
    while (!list->empty()) {
        PairsOf(proxy, found);
        if (found.empty()) break;
        btBroadphasePair* first = found.front();
        removeOverlappingPair(first->m_pProxy0, first->m_pProxy1, dispatcher);
    }
    if (!list->empty()) { // lists out of step with the pairs: the full pass, as the library does it
        for (btBroadphaseProxy* other : *list) Unlink(PartnersOf(other), proxy);
        list->clear();
        btHashedOverlappingPairCache::removeOverlappingPairsContainingProxy(proxy, dispatcher);
    }
}

// ---- lifetime ----

PhysicsWorld& PhysicsWorld::Acquire() {
    ++users;
    if (!instance) instance = new PhysicsWorld();
    return *instance;
}

void PhysicsWorld::Release() {
    if (--users > 0 || !instance) return;
    if (instance->stepping) {
        instance->deleteAfterStep = true;
        return;
    }
    delete instance;
    instance = nullptr;
}

PhysicsWorld* PhysicsWorld::Current() { return instance; }

namespace {
// The library sizes its island list and its solver's body list to exactly the objects of a step each time
// their number reaches a new high: while the battle's peak creeps up (corpses, piles) that is a heap
// allocation step after step. Room is made ahead instead, half as much again as the step needs. The
// solver's order lists are sized to exactly the contact and friction rows of a step too: they get the
// room of the row pools they order (which grow by doubling), twice over for two friction directions.
class RoomySolver final : public StepSolver {
public:
    void KeepRoomFor(int bodies) {
        if (bodies + 1 > m_tmpSolverBodyPool.capacity()) m_tmpSolverBodyPool.reserve(bodies + bodies / 2 + 1);
        if (bodies + 1 > m_kinematicBodyUniqueIdToSolverBodyTable.capacity())
            m_kinematicBodyUniqueIdToSolverBodyTable.reserve(bodies + bodies / 2 + 1);
        KeepOrderRoom(m_orderTmpConstraintPool, 2 * m_tmpSolverContactConstraintPool.capacity());
        KeepOrderRoom(m_orderFrictionConstraintPool, m_tmpSolverContactFrictionConstraintPool.capacity());
    }

private:
    static void KeepOrderRoom(btAlignedObjectArray<int>& order, int rows) {
        if (order.capacity() < rows) order.reserve(rows);
    }
};
} // namespace

void PhysicsWorld::KeepLibraryRoom() {
    const int objects = world->getNumCollisionObjects();
    static_cast<RoomySolver&>(*solver).KeepRoomFor(objects);
    if (objects > islandRoom) {
        islandRoom = objects + objects / 2;
        world->getSimulationIslandManager()->getUnionFind().allocate(islandRoom);
    }
}

PhysicsWorld::PhysicsWorld() {
    config = std::make_unique<btDefaultCollisionConfiguration>();
    dispatcher = std::make_unique<btCollisionDispatcher>(config.get());
    dispatcher->setNearCallback(&NearCallback);
    UseBodyPairs(*dispatcher);
    pairCache = std::make_unique<PairCache>();
    classes = std::make_unique<WorldClasses>();
    // Pairs are looked for at the step, not when an object enters or moves: an object made somewhere and
    // put in its place before the step (a pooled enemy built at its pool) never pairs with what it passed.
    broadphase = std::make_unique<ClassedBroadphase>(*pairCache, *classes);
    filter = std::make_unique<PairFilter>();
    broadphase->getOverlappingPairCache()->setOverlapFilterCallback(filter.get());
    solver = std::make_unique<RoomySolver>();
    world = std::make_unique<StepWorld>(dispatcher.get(), broadphase.get(), solver.get(), config.get());
    world->setGravity(btVector3(0, 0, 0)); // each body carries its own
    world->setForceUpdateAllAabbs(false);  // resting objects keep their bounds
    attachedOwn.reserve(64);
    engine = Engine::TryCurrent();
    if (engine) engine->AddSystem(this);
}

PhysicsWorld::~PhysicsWorld() {
    for (auto& b : bodies) {
        if (b->body) world->removeRigidBody(b->body.get());
        b->rb->proxy = nullptr;
    }
    for (auto& c : colliders) {
        if (c->ownInWorld) world->removeCollisionObject(c->own.get());
        c->collider->proxy = nullptr;
    }
    bodies.clear();
    colliders.clear();
    world.reset();
    solver.reset();
    broadphase.reset();
    classes.reset();
    pairCache.reset();
    dispatcher.reset();
    config.reset();
    filter.reset();
    if (engine && Engine::TryCurrent() == engine) engine->RemoveSystem(this);
}

ColliderProxy* PhysicsWorld::Resolve(const btCollisionObject* o) {
    if (o->getUserIndex() == kColliderTag) return static_cast<ColliderProxy*>(o->getUserPointer());
    if (o->getUserIndex() == kBodyTag) return static_cast<BodyProxy*>(o->getUserPointer())->primary;
    return nullptr;
}

// ---- registration ----

void PhysicsWorld::AddCollider(Collider& c) {
    if (c.proxy) return;
    // A proxy left by a collider that went is used again (a pooled enemy's colliders come and go with
    // each of its lives): its collision object is made anew in place, its shape resized if it fits.
    std::unique_ptr<ColliderProxy> owned;
    if (!spareColliders.empty()) {
        owned = std::move(spareColliders.back());
        spareColliders.pop_back();
        std::unique_ptr<btCollisionObject> own = std::move(owned->own);
        std::unique_ptr<btConvexShape> shape = std::move(owned->shape);
        small_blocks::Vector<btBroadphaseProxy*> partners = std::move(owned->partners);
        *owned = ColliderProxy{};
        owned->partners = std::move(partners);
        own->~btCollisionObject();
        new (own.get()) btCollisionObject();
        owned->own = std::move(own);
        owned->shape = std::move(shape);
    } else {
        owned = std::make_unique<ColliderProxy>();
        owned->own = std::make_unique<btCollisionObject>();
    }
    ColliderProxy& p = *owned;
    p.collider = &c;
    p.transform = &c.transform();
    c.proxy = &p;
    p.own->setUserIndex(kColliderTag);
    p.own->setUserPointer(&p);
    Measure(p);
    ForgetPrimary(p);
    RebuildShape(p);
    p.own->setCollisionShape(p.shape.get());
    InsertOwn(p);
    p.filterDirty = p.poseDirty = false;
    p.moved = true;
    p.index = colliders.size();
    colliders.push_back(std::move(owned));
    KeepLateRoom();
}

// The late list holds a collider at most once (before its duplicates go) and a body's shape at most once
// more: its room grows with the lists it is drawn from, never in a step.
void PhysicsWorld::KeepLateRoom() {
    if (const std::size_t room = colliders.capacity() + bodies.capacity(); late.capacity() < room)
        late.reserve(room);
}

void PhysicsWorld::RemoveCollider(Collider& c) {
    ColliderProxy* p = c.proxy;
    if (!p) return;
    if (p->bodyOf) TearDownBody(*p->bodyOf, false); // the body is rebuilt without it at the next step
    RemoveOwn(*p);
    if (p->listedAttached) {
        std::erase(attachedOwn, p);
        p->listedAttached = false;
    }
    c.proxy = nullptr;
    const std::size_t i = p->index;
    std::unique_ptr<ColliderProxy> owned = std::move(colliders[i]);
    if (i + 1 != colliders.size()) {
        colliders[i] = std::move(colliders.back());
        colliders[i]->index = i;
    }
    colliders.pop_back();
    EndContactsOf(*owned);
    owned->collider = nullptr;
    spareColliders.push_back(std::move(owned));
}

void PhysicsWorld::AddBody(Rigidbody& rb) {
    if (rb.proxy) return;
    std::unique_ptr<BodyProxy> owned;
    if (!spareBodies.empty()) {
        owned = std::move(spareBodies.back());
        spareBodies.pop_back();
        BodyProxy fresh;
        fresh.placeholder = std::move(owned->placeholder);
        fresh.spareBody = std::move(owned->spareBody);
        fresh.spareCompound = std::move(owned->spareCompound);
        fresh.partners = std::move(owned->partners);
        *owned = std::move(fresh);
    } else {
        owned = std::make_unique<BodyProxy>();
    }
    owned->rb = &rb;
    owned->transform = &rb.transform();
    rb.proxy = owned.get();
    owned->index = bodies.size();
    bodies.push_back(std::move(owned));
    KeepLateRoom();
    ForgetAttachedBodies(rb.gameObject());
}

void PhysicsWorld::RemoveBody(Rigidbody& rb) {
    BodyProxy* b = rb.proxy;
    if (!b) return;
    TearDownBody(*b, true);
    rb.proxy = nullptr;
    const std::size_t i = b->index;
    std::unique_ptr<BodyProxy> owned = std::move(bodies[i]);
    if (i + 1 != bodies.size()) {
        bodies[i] = std::move(bodies.back());
        bodies[i]->index = i;
    }
    bodies.pop_back();
    owned->rb = nullptr;
    owned->transform = nullptr;
    spareBodies.push_back(std::move(owned));
    ForgetAttachedBodies(rb.gameObject());
}

void PhysicsWorld::ForgetAttachedBodies(GameObject& o) {
    // A body added or removed here, or the object moved under another parent, changes the attached body
    // of the colliders at or below it only.
    for (const auto& comp : o.GetAllComponents())
        if (auto* c = ComponentAs<Collider>(comp.get()); c && c->proxy) {
            c->proxy->attachedKnown = false;
            ListIfAttached(*c->proxy);
        }
    for (const auto& child : o.children()) ForgetAttachedBodies(*child);
}

Rigidbody* PhysicsWorld::AttachedRigidbody(const Collider& c) {
    if (c.proxy && c.proxy->attachedKnown && c.proxy->parent == c.transform().parent())
        return c.proxy->attached;
    return c.gameObject().GetComponentInParent<Rigidbody>();
}

bool PhysicsWorld::IsSleeping(const Rigidbody& rb) const {
    return rb.proxy && rb.proxy->body && !rb.proxy->body->isActive();
}

// ---- Bullet objects ----

[[gnu::always_inline]] inline void PhysicsWorld::PlaceOwn(ColliderProxy& p, const glm::quat& rotation,
                                                        const glm::vec3& origin) {
    btCollisionObject& own = *p.own;
    btTransform& pose = own.getWorldTransform();
    // The basis is worked out of the rotation again only when the rotation changed since it was last
    // (a walker mostly moves on without turning); otherwise it stays as it is.
    if (!p.ownBasisKnown || !SameBits(rotation, p.ownBasisRotation)) {
        pose.setBasis(btMatrix3x3(ToBt(rotation)));
        p.ownBasisRotation = rotation;
        p.ownBasisKnown = true;
    }
    pose.setOrigin(ToBt(origin));
    own.setWorldTransform(pose); // the pose it now holds: the object counts the update
}

[[gnu::always_inline]] inline void PhysicsWorld::PlaceOwnAsMeasured(ColliderProxy& p) {
    PlaceOwn(p, p.rotation, lanes::ApplyToPoint(p.matrix, p.center));
}

void PhysicsWorld::PlaceOwnAsTransform(ColliderProxy& p) {
    const Transform& t = *p.transform;
    PlaceOwn(p, t.rotation(), t.TransformPoint(p.collider->center));
}

void PhysicsWorld::ForgetPrimary(const ColliderProxy& p) {
    // Only a body on the collider's own object takes its shape from it. Asked of the object, not of the
    // remembered attached body, which may be gone by now.
    if (auto* rb = p.collider->gameObject().GetComponent<Rigidbody>(); rb && rb->proxy) rb->proxy->primaryKnown = false;
}

btTransform PhysicsWorld::ShapePose(const ColliderProxy& p) {
    if (p.bodyOf && p.bodyOf->body) return p.bodyOf->body->getWorldTransform() * p.offset;
    return p.own->getWorldTransform();
}

void PhysicsWorld::InsertOwn(ColliderProxy& p) {
    if (p.ownInWorld) return;
    int flags = btCollisionObject::CF_KINEMATIC_OBJECT;
    if (p.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    p.own->setCollisionFlags(flags);
    PlaceOwnAsTransform(p);
    p.own->forceActivationState(ACTIVE_TAG);
    world->addCollisionObject(p.own.get(), LayerGroup(p.layer), LayerMeets(p.layer));
    p.ownInWorld = true;
    p.moved = true;
    ListIfAttached(p);
}

namespace {
bool MayBeAttached(const ColliderProxy& p) { return p.ownInWorld && (p.attached || !p.attachedKnown); }
} // namespace

void PhysicsWorld::ListIfAttached(ColliderProxy& p) {
    if (p.listedAttached || !MayBeAttached(p)) return;
    if (attachedOwn.size() == attachedOwn.capacity()) // those that no longer belong go first
        std::erase_if(attachedOwn, [](ColliderProxy* q) {
            if (MayBeAttached(*q)) return false;
            q->listedAttached = false;
            return true;
        });
    p.listedAttached = true;
    attachedOwn.push_back(&p);
}

void PhysicsWorld::RemoveOwn(ColliderProxy& p) {
    if (!p.ownInWorld) return;
    world->removeCollisionObject(p.own.get());
    p.ownInWorld = false;
}

namespace {
// Builds a shape of type S, into `place` when given (the old shape of the same type, destroyed first).
template <class S, class... Args>
std::unique_ptr<btConvexShape> Make(btConvexShape* place, Args&&... args) {
    if (!place) return std::make_unique<S>(std::forward<Args>(args)...);
    static_cast<S*>(place)->~S();
    new (place) S(std::forward<Args>(args)...);
    return nullptr;
}
} // namespace

// The shape a new size of the collider can be built into: one of the same library type and axis.
btConvexShape* PhysicsWorld::ResizablePlace(const ColliderProxy& p) {
    const ColliderShape kind = p.collider->shape();
    int type = 0;
    if (kind == ColliderShape::Sphere) type = SPHERE_SHAPE_PROXYTYPE;
    if (kind == ColliderShape::Box) type = BOX_SHAPE_PROXYTYPE;
    if (kind == ColliderShape::Capsule) type = CAPSULE_SHAPE_PROXYTYPE;
    btConvexShape* place = p.shape && p.shape->getShapeType() == type ? p.shape.get() : nullptr;
    if (place && kind == ColliderShape::Capsule && static_cast<btCapsuleShape*>(place)->getUpAxis() != p.size.axis)
        place = nullptr;
    return place;
}

bool PhysicsWorld::RebuildShape(ColliderProxy& p) {
    const glm::vec3 e = glm::max(p.size.extents, glm::vec3(kMinExtent));
    const ColliderShape kind = p.collider->shape();
    btConvexShape* place = ResizablePlace(p);
    std::unique_ptr<btConvexShape> shape;
    switch (kind) {
    case ColliderShape::Sphere:
        shape = Make<btSphereShape>(place, e.x);
        break;
    case ColliderShape::Box: {
        shape = Make<btBoxShape>(place, ToBt(e));
        (place ? place : shape.get())->setMargin(std::min(0.01f, 0.5f * std::min({e.x, e.y, e.z})));
        break;
    }
    case ColliderShape::Capsule: {
        const float r = e.x, cylinder = 2.f * std::max(p.size.extents.y, 0.f);
        if (p.size.axis == 0)
            shape = Make<btCapsuleShapeX>(place, r, cylinder);
        else if (p.size.axis == 2)
            shape = Make<btCapsuleShapeZ>(place, r, cylinder);
        else
            shape = Make<btCapsuleShape>(place, r, cylinder);
        break;
    }
    }
    p.shapeDirty = false;
    if (place) return true;
    p.own->setCollisionShape(shape.get());
    p.shape = std::move(shape);
    return false;
}

btTransform PhysicsWorld::PrimaryOffset(const ColliderProxy& primary) {
    // The scale Measure took is its matrix's column lengths. The basis is the identity matrix, which is
    // what the identity rotation makes to the bit (its products are all +0), without making it.
    return btTransform(btMatrix3x3::getIdentity(), ToBt(primary.center * primary.scale));
}

ColliderProxy* PhysicsWorld::FindPrimary(Rigidbody& rb) {
    for (auto& comp : rb.gameObject().GetAllComponents()) {
        auto* c = dynamic_cast<Collider*>(comp.get());
        if (c && c->proxy && c->isActiveAndEnabled() && !c->isTrigger) return c->proxy;
    }
    return nullptr;
}

void PhysicsWorld::BuildBody(BodyProxy& b, ColliderProxy* primary) {
    Rigidbody& rb = *b.rb;
    const Transform& t = rb.transform();
    const btTransform pose(ToBt(t.rotation()), ToBt(t.position()));
    btCollisionShape* shape = nullptr;
    if (primary) {
        RemoveOwn(*primary);
        if (primary->shapeDirty) RebuildShape(*primary);
        const btTransform offset = PrimaryOffset(*primary);
        b.compound = b.spareCompound ? std::move(b.spareCompound) : std::make_unique<BodyCompound>();
        b.compound->addChildShape(offset, primary->shape.get());
        shape = b.compound.get();
        primary->bodyOf = &b;
        primary->offset = offset;
        primary->moved = true;
        primary->filterDirty = false;
        b.primarySize = primary->size;
        b.primaryCenter = primary->center;
    } else {
        if (!b.placeholder) b.placeholder = std::make_unique<btSphereShape>(0.1f);
        shape = b.placeholder.get();
    }
    b.primary = primary;
    const float mass = std::max(rb.mass, 1e-4f);
    btVector3 inertia(0, 0, 0);
    shape->calculateLocalInertia(mass, inertia);
    const btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
    if (b.spareBody) {
        // The body of an earlier build, made anew where it is.
        b.body = std::move(b.spareBody);
        b.body->~btRigidBody();
        new (b.body.get()) btRigidBody(info);
    } else {
        b.body = std::make_unique<btRigidBody>(info);
    }
    b.body->setWorldTransform(pose);
    b.body->setInterpolationWorldTransform(pose);
    b.body->setUserIndex(kBodyTag);
    b.body->setUserPointer(&b);
    b.body->setFlags(BT_DISABLE_WORLD_GRAVITY);
    world->addRigidBody(b.body.get(), primary ? LayerGroup(primary->layer) : 0,
                        primary ? LayerMeets(primary->layer) : -1);
    b.builtMass = rb.mass;
    b.factorsPushed = b.gravityPushed = b.basisKnown = false;
    b.writtenPosition = t.position();
    b.writtenRotation = t.rotation();
    b.depth = Depth(rb.gameObject());
}

bool PhysicsWorld::ResizeBody(BodyProxy& b) {
    ColliderProxy* primary = b.primary;
    if (!b.body || !b.compound || !primary || primary->filterDirty || !ResizablePlace(*primary)) return false;
    // A body that only changed size (a corpse shrinking away) keeps its place, contacts and pairs in the world.
    RebuildShape(*primary);
    const btTransform offset = PrimaryOffset(*primary);
    b.compound->updateChildTransform(0, offset, true);
    primary->offset = offset;
    primary->moved = true;
    b.primarySize = primary->size;
    b.primaryCenter = primary->center;
    const float mass = std::max(b.rb->mass, 1e-4f);
    btVector3 inertia(0, 0, 0);
    b.compound->calculateLocalInertia(mass, inertia);
    b.body->setMassProps(mass, inertia);
    b.gravityPushed = false;
    b.body->updateInertiaTensor();
    b.body->activate(true); // the step brings its bounds up to date
    return true;
}

void PhysicsWorld::TearDownBody(BodyProxy& b, bool reinsertPrimary) {
    b.primaryKnown = false;
    if (!b.body) return;
    world->removeRigidBody(b.body.get());
    // Kept for the next build of this body.
    b.spareBody = std::move(b.body);
    if (b.compound) {
        while (b.compound->getNumChildShapes() > 0) b.compound->removeChildShapeByIndex(0);
        b.compound->recalculateLocalAabb();
        b.spareCompound = std::move(b.compound);
    }
    if (ColliderProxy* p = b.primary) {
        p->bodyOf = nullptr;
        p->offset = btTransform::getIdentity();
        if (reinsertPrimary) InsertOwn(*p);
    }
    b.primary = nullptr;
}

// Inlined into SyncBodies, its only caller, once for every loose body of every step.
[[gnu::always_inline]] inline void PhysicsWorld::PushBodyState(BodyProxy& b) {
    Rigidbody& rb = *b.rb;
    btRigidBody& body = *b.body;
    Transform& t = *b.transform;
    glm::vec3 position = t.position();
    glm::quat rotation = t.rotation();
    // Moved by its transform since the last write-back, or told to move: the body jumps there.
    // (A position of the same bits is no distance away, whatever the slack.)
    const auto away = [&] {
        const float slack = 1e-4f * std::max(1.f, glm::length(position)); // what a round trip through parents costs
        return glm::distance(position, b.writtenPosition) > slack;
    };
    bool teleport = (!SameBits(position, b.writtenPosition) && away()) ||
                    std::abs(glm::dot(rotation, b.writtenRotation)) < 1.f - 1e-5f;
    if (rb.hasMove) position = rb.movePosition;
    if (rb.hasMoveRotation) rotation = rb.moveRotation;
    if (rb.hasMove || rb.hasMoveRotation) teleport = true;
    rb.hasMove = rb.hasMoveRotation = false;
    if (teleport) {
        const btTransform pose(ToBt(rotation), ToBt(position));
        body.setWorldTransform(pose);
        body.setInterpolationWorldTransform(pose);
        body.activate(true);
        if (b.primary) b.primary->moved = true;
    }

    // What the body already holds is not handed to it again: its factors while the constraints stand,
    // its damping while it holds the same bits, its gravity while it holds the same bits and its mass
    // was not set since (which works the gravity's force out anew, another way).
    const unsigned k = rb.constraints;
    if (!b.factorsPushed || k != b.pushedConstraints) {
        body.setLinearFactor(btVector3((k & FreezePositionX) ? 0 : 1, (k & FreezePositionY) ? 0 : 1,
                                       (k & FreezePositionZ) ? 0 : 1));
        body.setAngularFactor(btVector3((k & FreezeRotationX) ? 0 : 1, (k & FreezeRotationY) ? 0 : 1,
                                        (k & FreezeRotationZ) ? 0 : 1));
        b.pushedConstraints = k;
        b.factorsPushed = true;
    }
    const float dt = Time::fixedDeltaTime;
    if (rb.drag != b.dampedDrag || rb.angularDrag != b.dampedAngularDrag || dt != b.dampedStep) {
        b.linearDamping = DragToDamping(rb.drag, dt);
        b.angularDamping = DragToDamping(rb.angularDrag, dt);
        b.dampedDrag = rb.drag;
        b.dampedAngularDrag = rb.angularDrag;
        b.dampedStep = dt;
    }
    if (!SameBits(body.getLinearDamping(), b.linearDamping) || !SameBits(body.getAngularDamping(), b.angularDamping))
        body.setDamping(b.linearDamping, b.angularDamping);
    const glm::vec3 gravity = rb.useGravity ? Physics::gravity : glm::vec3(0.f);
    if (!b.gravityPushed || !SameBits(FromBt(body.getGravity()), gravity)) {
        body.setGravity(ToBt(gravity));
        b.gravityPushed = true;
    }

    // Frozen axes take no motion, whatever the velocity says.
    const btVector3 v = ToBt(rb.velocity) * body.getLinearFactor();
    const btVector3 w = ToBt(rb.angularVelocity) * body.getAngularFactor();
    if (Differs(v, body.getLinearVelocity())) {
        body.setLinearVelocity(v);
        if (!v.fuzzyZero()) body.activate(true);
    }
    if (Differs(w, body.getAngularVelocity())) {
        body.setAngularVelocity(w);
        if (!w.fuzzyZero()) body.activate(true);
    }
    if (rb.pendingForce != glm::vec3(0.f)) {
        body.applyCentralForce(ToBt(rb.pendingForce));
        body.activate(true);
        rb.pendingForce = glm::vec3(0.f);
    }
}

// ---- the step ----

void PhysicsWorld::OnFirstTriggerListener(GameObject& o) {
    // The broad phase left out the pairs nobody listened to: the object's colliders enter it again.
    for (const auto& comp : o.GetAllComponents())
        if (auto* c = dynamic_cast<Collider*>(comp.get()); c && c->proxy) {
            c->proxy->filterDirty = true;
            c->proxy->moved = true;
        }
}

// Inlined into the step's pass over every collider.
[[gnu::always_inline]] inline void PhysicsWorld::Measure(ColliderProxy& p) {
    const Transform& t = *p.transform;
    // While the stamp stands the world pose has not been worked out again, so it cannot differ.
    if (const std::uint64_t stamp = t.poseStamp(); stamp != p.matrixStamp) {
        p.matrixStamp = stamp;
        if (t.turnStamp() == p.turnStamp) {
            // Only moved since the rotation was taken: the first three columns and the rotation hold
            // their bits (as the matrices' !=, a NaN among them still differs from itself). Only the
            // translation is read (the matrix is not copied whole for it).
            const lanes::Lanes m3 = lanes::Load(t.localToWorldMatrix()[3]);
            if (AnyDiffers(m3, lanes::Load(p.matrix[3])) || p.turnNaN) {
                p.poseDirty = p.moved = true;
                lanes::Store(p.matrix[3], m3);
            }
        } else {
            const glm::mat4 m = t.localToWorldMatrix();
            const lanes::Lanes m3 = lanes::Load(m[3]);
            const lanes::Lanes m0 = lanes::Load(m[0]), m1 = lanes::Load(m[1]), m2 = lanes::Load(m[2]);
            const lanes::Lanes o0 = lanes::Load(p.matrix[0]), o1 = lanes::Load(p.matrix[1]),
                               o2 = lanes::Load(p.matrix[2]);
            // As the matrices' != (the translation first: it is what changes most often).
            if (AnyDiffers(m3, lanes::Load(p.matrix[3])) || AnyDiffers(m0, o0) || AnyDiffers(m1, o1) ||
                AnyDiffers(m2, o2)) {
                p.poseDirty = p.moved = true;
                // The scale is made from the first three columns alone: while they keep their bits (an
                // object moved without turning or growing), it stands.
                if (!SameLanes(m0, o0) || !SameLanes(m1, o1) || !SameLanes(m2, o2)) {
                    p.scale = glm::vec3(glm::length(m[0]), glm::length(m[1]), glm::length(m[2]));
                    p.scaleDiffers = AnyDiffers(lanes::Load(p.scale), lanes::Load(p.sizeScale));
                }
                lanes::Store(p.matrix[0], m0);
                lanes::Store(p.matrix[1], m1);
                lanes::Store(p.matrix[2], m2);
                lanes::Store(p.matrix[3], m3);
                p.rotation = t.rotation();
                p.turnStamp = t.turnStamp();
                p.turnNaN = AnyDiffers(m0, m0) || AnyDiffers(m1, m1) || AnyDiffers(m2, m2);
            }
        }
    }
    // The size is worked out again only when the scale or the shape's own dimensions changed; a size
    // worked out again that comes out the same leaves the shape as it is. The collider's own settings are
    // compared only when one of them was written since they were last (or one was a NaN then).
    bool resize = !p.sizeKnown || p.scaleDiffers;
    if (p.settingsWritten) {
        const Collider& c = *p.collider;
        const lanes::Lanes inputs = lanes::Load(ShapeInputs(c)), center = lanes::Load(c.center);
        if (AnyDiffers(inputs, lanes::Load(p.sizeInputs))) resize = true;
        if (c.isTrigger != p.trigger) {
            ForgetPrimary(p); // it may become, or stop being, its body's shape
            p.filterDirty = p.moved = true;
            p.trigger = c.isTrigger;
        }
        if (AnyDiffers(center, lanes::Load(p.center))) p.shapeDirty = p.moved = true;
        p.center = c.center;
        p.settingsWritten = AnyDiffers(inputs, inputs) || AnyDiffers(center, center);
    }
    if (resize) {
        const Collider& c = *p.collider;
        const ShapeSize size = c.WorldSize(p.scale);
        if (!(size == p.size)) p.shapeDirty = p.moved = true;
        p.size = size;
        p.sizeInputs = ShapeInputs(c);
        p.sizeScale = p.scale;
        p.scaleDiffers = AnyDiffers(lanes::Load(p.scale), lanes::Load(p.scale)); // a NaN differs from itself
        p.sizeKnown = true;
    }
    // The object and its parent as the transform has them (the same, and already read for the stamp).
    const GameObject& o = t.gameObject();
    if (!p.attachedKnown || p.parent != t.parent()) {
        Rigidbody* rb = o.GetComponentInParent<Rigidbody>();
        if (rb != p.attached) p.filterDirty = p.moved = true;
        p.attached = rb;
        p.attachedKnown = true;
        p.parent = t.parent();
    }
    if (o.layer != p.layer || filtersDirty) {
        p.filterDirty = p.moved = true;
        p.layer = o.layer;
    }
    // (Each of the marks above marks the collider moved as well; outside this pass every mark is set
    // together with it, and the collider pass clears them all.)
}

void PhysicsWorld::SyncBodies() {
    moving.clear();
    movingByDepth = true;
    std::size_t lastDepth = 0; // of the last body listed (none yet: any depth comes after it)
    for (BodyProxy* listed : syncing) {
        BodyProxy& b = *listed;
        Rigidbody& rb = *b.rb;
        if (rb.isKinematic) {
            // Nothing to tear down after the first step.
            if (b.body || b.primaryKnown) {
                if (b.primary) late.push_back(b.primary); // back in the world as its own object
                TearDownBody(b, true);
            }
            continue;
        }
        // The shape found before holds while no collider of the object came, went or changed its trigger
        // flag (each of those forgets it), and while it is still live and solid.
        ColliderProxy* primary = b.foundPrimary;
        if (!b.primaryKnown ||
            (primary && (!primary->collider || !primary->collider->isActiveAndEnabled() || primary->collider->isTrigger))) {
            primary = FindPrimary(rb);
            b.foundPrimary = primary;
            b.primaryKnown = true;
        }
        const bool same = b.body && b.primary == primary && rb.mass == b.builtMass;
        const bool reshaped = primary && (primary->shapeDirty || primary->filterDirty ||
                                          !(primary->size == b.primarySize) || primary->center != b.primaryCenter);
        if (!same || (reshaped && !ResizeBody(b))) {
            if (b.primary) late.push_back(b.primary); // its own object again, unless it is the new shape
            TearDownBody(b, true);
            BuildBody(b, primary);
        }
        PushBodyState(b);
        // Each loose body has its library body from here to the write-back.
        const std::size_t depth = WriteDepth(b);
        if (depth < lastDepth) movingByDepth = false;
        lastDepth = depth;
        moving.push_back(&b);
        // Its shape's marks, as the collider pass settles them: no other body changes them (a body's
        // shape is a collider of its own object) or wakes this body.
        if (ColliderProxy* p = b.primary; p && p->bodyOf == &b) {
            p->movedInStep = p->moved || b.body->isActive();
            p->moved = p->poseDirty = p->filterDirty = false;
        }
    }
}

// Inlined into the step's pass over every collider, after Measure: a collider that is no body's shape and
// whose shape and filter stand is synced there and then, while its record is at hand. That touches only
// its own object, which nothing reads before the step; SyncBodies makes no other collider's own object
// move, wake or sleep. The rest wait: the bodies' shapes for SyncBodies, and the colliders that leave and
// enter the broad phase or are resized for the collider pass after it (in the order of `colliders`, as
// the library's lists take them).
[[gnu::always_inline]] inline void PhysicsWorld::SyncEarly(ColliderProxy& p) {
    if (p.bodyOf) return;
    if (p.filterDirty || p.shapeDirty) {
        late.push_back(&p);
        return;
    }
    if (p.poseDirty) PlaceOwnAsMeasured(p);
    SettleOwn(p);
}

// A moved collider's own object is active (the step brings the bounds of active objects up to date
// before it looks for pairs); one that stood sleeps.
[[gnu::always_inline]] inline void PhysicsWorld::SettleOwn(ColliderProxy& p) {
    if (const int state = p.moved ? ACTIVE_TAG : ISLAND_SLEEPING; p.own->getActivationState() != state)
        p.own->forceActivationState(state);
    p.movedInStep = p.moved;
    p.moved = p.poseDirty = p.filterDirty = false;
}

namespace {
bool ByIndex(const ColliderProxy* a, const ColliderProxy* b) {
    return a->index < b->index;
}
} // namespace

void PhysicsWorld::SyncColliders() {
    // What SyncEarly left (listed in order), and the shapes SyncBodies gave back to their colliders' own
    // objects (listed after them), in order.
    if (!std::is_sorted(late.begin(), late.end(), ByIndex)) std::sort(late.begin(), late.end(), ByIndex);
    late.erase(std::unique(late.begin(), late.end()), late.end());
    for (ColliderProxy* listed : late) {
        ColliderProxy& p = *listed;
        if (p.bodyOf) continue; // made a body's shape by SyncBodies: above
        // A new size keeps the object in the world when the shape is resized in place.
        const bool resized = !p.filterDirty && p.shapeDirty && p.ownInWorld && RebuildShape(p);
        if (resized) {
            if (p.poseDirty)
                PlaceOwnAsMeasured(p);
            else
                PlaceOwnAsTransform(p);
        } else if (p.filterDirty || p.shapeDirty) {
            RemoveOwn(p);
            if (p.shapeDirty) RebuildShape(p);
            InsertOwn(p);
        } else if (p.poseDirty) {
            PlaceOwnAsMeasured(p);
        }
        SettleOwn(p);
    }
}

// A basis of the same bits as at the last write gives the same rotation (most loose bodies move on
// without turning); with the parent's rotation and the transform's local rotation as that write left
// them, writing it again would change nothing.
// Inlined into the write-back: most bodies end here, and the rest of the write is called.
[[gnu::always_inline]] inline void PhysicsWorld::WriteRotation(BodyProxy& b, Transform& t, const btMatrix3x3& basis) {
    const glm::quat parentRotation = t.parent() ? t.parent()->rotation() : glm::quat(1.f, 0.f, 0.f, 0.f);
    const bool sameBasis = b.basisKnown && SameBits(basis, b.writtenBasis);
    // (A NaN is never the same rotation: the transform takes it for a change.)
    if (sameBasis && (t.parent() != nullptr) == b.parentSeen && SameBits(parentRotation, b.parentRotation) &&
        SameBits(t.localRotation(), b.localRotation) && b.localRotation == b.localRotation)
        return;
    WriteRotationAnew(b, t, basis, sameBasis, parentRotation);
}

void PhysicsWorld::WriteRotationAnew(BodyProxy& b, Transform& t, const btMatrix3x3& basis, bool sameBasis,
                                     const glm::quat& parentRotation) {
    if (!sameBasis) {
        btQuaternion q;
        basis.getRotation(q);
        b.basisRotation = glm::normalize(FromBt(q));
        b.writtenBasis = basis;
        b.basisKnown = true;
    }
    t.SetRotation(b.basisRotation);
    b.parentSeen = t.parent() != nullptr;
    b.parentRotation = parentRotation;
    b.localRotation = t.localRotation();
}

void PhysicsWorld::WriteBack() {
    // The bodies SyncBodies left loose (nothing in between takes one away). Parents first, so a child's
    // world pose is not moved again by its parent's write. A counting sort by depth keeps equal depths in
    // their order, as a stable sort would, in buffers kept from step to step.
    // Bodies listed by depth already (all at one depth, as a rule) are in the order the sort would give.
    if (!movingByDepth) {
        std::size_t deepest = 0;
        for (BodyProxy* b : moving) deepest = std::max(deepest, WriteDepth(*b));
        depthStarts.assign(deepest + 2, 0);
        for (BodyProxy* b : moving) ++depthStarts[WriteDepth(*b) + 1];
        for (std::size_t d = 1; d < depthStarts.size(); ++d) depthStarts[d] += depthStarts[d - 1];
        byDepth.resize(moving.size());
        for (BodyProxy* b : moving) byDepth[depthStarts[WriteDepth(*b)]++] = b;
        moving.swap(byDepth);
    }
    for (BodyProxy* b : moving) {
        Rigidbody& rb = *b->rb;
        btRigidBody& body = *b->body;
        Transform& t = *b->transform;
        if (body.isActive()) {
            const btTransform& pose = body.getWorldTransform();
            t.SetPosition(FromBt(pose.getOrigin()));
            WriteRotation(*b, t, pose.getBasis());
            static_cast<StepWorld&>(*world).UpdateBounds(body);
        }
        b->writtenPosition = t.position();
        b->writtenRotation = t.rotation();
        rb.velocity = FromBt(body.getLinearVelocity());
        rb.angularVelocity = FromBt(body.getAngularVelocity());
    }
}

void PhysicsWorld::OnFixedStep() {
    if (colliders.empty() && bodies.empty()) return;
    stepping = true;
    // A kinematic body follows its transform; a move asked of it lands there before anything is read.
    // The bodies SyncBodies has work for are listed on the way: the loose ones, and the kinematic ones
    // that still have a library body or a shape chosen (nothing before SyncBodies makes a body loose or
    // builds one, or chooses a shape).
    syncing.clear();
    for (auto& owned : bodies) {
        BodyProxy& b = *owned;
        Rigidbody& rb = *b.rb;
        if (!rb.isKinematic) {
            syncing.push_back(&b);
            continue;
        }
        if (b.body || b.primaryKnown) syncing.push_back(&b);
        // (Cleared only where set: the records of the bodies that were asked nothing stay unwritten.)
        if (!rb.hasMove && !rb.hasMoveRotation) continue;
        if (rb.hasMove) rb.transform().SetPosition(rb.movePosition);
        if (rb.hasMoveRotation) rb.transform().SetRotation(rb.moveRotation);
        rb.hasMove = rb.hasMoveRotation = false;
    }
    late.clear();
    for (auto& owned : colliders) {
        ColliderProxy& p = *owned;
        Measure(p);
        SyncEarly(p);
    }
    filtersDirty = false;
    SyncBodies();
    SyncColliders();
    KeepLibraryRoom();
    world->stepSimulation(Time::fixedDeltaTime, 0);
    WriteBack();
    ComputeContacts();
    stepping = false;
    if (deleteAfterStep && instance == this) {
        instance = nullptr;
        delete this;
    }
}

// ---- trigger contacts ----

bool PhysicsWorld::Touching(const ColliderProxy& a, const ColliderProxy& b) {
    const btTransform ta = ShapePose(a), tb = ShapePose(b);
    // Spheres and capsules (most triggers: enemies, ranges, pick-ups) meet when their cores come within
    // their radii; only a box needs the general test.
    Core ca, cb;
    if (RoundCore(a.collider->shape(), a.shape.get(), ta, ca) && RoundCore(b.collider->shape(), b.shape.get(), tb, cb)) {
        const bool spheres = a.collider->shape() == ColliderShape::Sphere && b.collider->shape() == ColliderShape::Sphere;
        const float r = ca.radius + cb.radius + (spheres ? 0.f : 1e-5f); // the general test's tolerance
        return SegmentDistance2(ca.p, ca.q, cb.p, cb.q) <= r * r;
    }
    // A round shape against a box: far apart or deep inside needs no general test.
    const bool aRound = RoundCore(a.collider->shape(), a.shape.get(), ta, ca);
    const bool bRound = !aRound && RoundCore(b.collider->shape(), b.shape.get(), tb, cb);
    if ((aRound && b.collider->shape() == ColliderShape::Box) || (bRound && a.collider->shape() == ColliderShape::Box)) {
        const Core& round = aRound ? ca : cb;
        const auto* box = static_cast<const btBoxShape*>(aRound ? b.shape.get() : a.shape.get());
        const btVector3 centre = (aRound ? tb : ta).getOrigin();
        const btVector3 half = box->getHalfExtentsWithoutMargin();
        const float margin = box->getMargin();
        const float outer = half.length() + margin;
        const float inner = std::min({half.x(), half.y(), half.z()}) + margin;
        const float d = std::sqrt(SegmentDistance2(round.p, round.q, centre, centre));
        if (d > round.radius + outer + 1e-5f) return false;
        if (d + 1e-5f < round.radius + inner) return true;
    }
    return ConvexTouch(a.shape.get(), ta, b.shape.get(), tb);
}

void PhysicsWorld::ComputeContacts() {
    small_blocks::Vector<Contact>& now = touchingNow;
    now.clear();
    btBroadphasePairArray& pairs = broadphase->getOverlappingPairCache()->getOverlappingPairArray();
    for (int i = 0; i < pairs.size(); ++i) {
        const btBroadphasePair& pair = pairs[i];
        ColliderProxy* a = Resolve(static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject));
        ColliderProxy* b = Resolve(static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject));
        if (!a || !b || (!a->trigger && !b->trigger)) continue;
        // A pair that no component of either object would hear of is not worth a test.
        if (!a->collider->gameObject().HasTriggerListeners() && !b->collider->gameObject().HasTriggerListeners())
            continue;
        if (!TestAabbAgainstAabb2(pair.m_pProxy0->m_aabbMin, pair.m_pProxy0->m_aabbMax, pair.m_pProxy1->m_aabbMin,
                                  pair.m_pProxy1->m_aabbMax))
            continue;
        if (a->collider->serial() > b->collider->serial()) std::swap(a, b);
        Contact c{a->collider->serial(), b->collider->serial(), a->collider, b->collider};
        // Two colliders that did not change since the last step touch as they did then.
        const bool touching = (!a->movedInStep && !b->movedInStep) ? std::binary_search(contacts.begin(), contacts.end(), c)
                                                       : Touching(*a, *b);
        if (touching) now.push_back(c);
    }
    std::sort(now.begin(), now.end());
    now.erase(std::unique(now.begin(), now.end(),
                          [](const Contact& x, const Contact& y) { return !(x < y) && !(y < x); }),
              now.end());

    exits.clear();
    enters.clear();
    stays.clear();
    std::set_difference(contacts.begin(), contacts.end(), now.begin(), now.end(), std::back_inserter(exits));
    std::set_difference(now.begin(), now.end(), contacts.begin(), contacts.end(), std::back_inserter(enters));
    std::set_intersection(now.begin(), now.end(), contacts.begin(), contacts.end(), std::back_inserter(stays));
    contacts.swap(now);
    // Each proxy's count of the contacts it is in, kept up to date by those that ended and began.
    for (auto& c : exits) {
        --c.a->proxy->overlapCount;
        --c.b->proxy->overlapCount;
    }
    for (auto& c : enters) {
        ++c.a->proxy->overlapCount;
        ++c.b->proxy->overlapCount;
    }
    // Until a listener ends a contact out of turn, every contact of this pass is still there.
    contactsEndedAtPass = contactsEnded;
    for (auto& c : exits) Deliver(ContactKind::Exit, c);
    for (auto& c : enters) Deliver(ContactKind::Enter, c);
    for (auto& c : stays) Deliver(ContactKind::Stay, c);
}

bool PhysicsWorld::SphereTouches(const ColliderProxy& p, const btVector3& centre, float radius) {
    const btTransform pose = ShapePose(p);
    const ColliderShape kind = p.collider->shape();
    if (kind == ColliderShape::Sphere) {
        const float reach = radius + p.shape->getMargin();
        return (pose.getOrigin() - centre).length2() <= reach * reach;
    }
    // The general test's reach: the probe's radius (never quite nothing), the shape's margin and its tolerance.
    const float probe = std::max(radius, kMinExtent);
    Core core;
    if (RoundCore(kind, p.shape.get(), pose, core)) {
        const float reach = probe + core.radius + 1e-5f;
        return SegmentDistance2(centre, centre, core.p, core.q) <= reach * reach;
    }
    // A box is its core (the half extents without the margin) grown by the margin: the distance from the
    // centre to the core's nearest point, taken in the box's own frame.
    const auto* box = static_cast<const btBoxShape*>(p.shape.get());
    const btVector3 local = pose.invXform(centre);
    const btVector3 half = box->getHalfExtentsWithoutMargin();
    btVector3 nearest = local;
    nearest.setMax(-half);
    nearest.setMin(half);
    const float reach = probe + box->getMargin() + 1e-5f;
    return (local - nearest).length2() <= reach * reach;
}

bool PhysicsWorld::StillTouching(const Contact& c) const {
    return std::binary_search(contacts.begin(), contacts.end(), c);
}

void PhysicsWorld::Deliver(ContactKind kind, const Contact& c) {
    auto send = [&](Collider& self, Collider& other) {
        GameObject& o = self.gameObject();
        if (!o.HasTriggerListeners() || !Receives(o)) return;
        const auto& all = o.GetAllComponents();
        // Components added by a listener hear from the next contact on.
        const std::size_t count = all.size();
        for (std::size_t i = 0; i < count && i < all.size(); ++i) {
            Component* comp = all[i].get();
            if (!(comp->work() & WorkTriggers) || comp->IsDestroyedComponent()) continue;
            // A listener may have ended this contact (by disabling a collider): it then exited already.
            if (kind != ContactKind::Exit && contactsEnded != contactsEndedAtPass && !StillTouching(c)) return;
            switch (kind) {
            case ContactKind::Enter:
                comp->OnTriggerEnter(other);
                break;
            case ContactKind::Stay:
                comp->OnTriggerStay(other);
                break;
            case ContactKind::Exit:
                comp->OnTriggerExit(other);
                break;
            }
        }
    };
    send(*c.a, *c.b);
    send(*c.b, *c.a);
}

void PhysicsWorld::EndContactsOf(ColliderProxy& p) {
    if (p.overlapCount == 0) return;
    ++contactsEnded;
    small_blocks::Vector<Contact> ended; // local: the exits below may end further contacts
    auto keep = std::remove_if(contacts.begin(), contacts.end(), [&](const Contact& c) {
        if (c.a != p.collider && c.b != p.collider) return false;
        ended.push_back(c);
        return true;
    });
    contacts.erase(keep, contacts.end());
    p.overlapCount = 0;
    for (auto& c : ended) {
        Collider* other = c.a == p.collider ? c.b : c.a;
        if (other->proxy) --other->proxy->overlapCount;
    }
    for (auto& c : ended) Deliver(ContactKind::Exit, c);
}

// ---- queries ----

namespace {
// A sphere query's first pass: what the box query meets and whose proxy's own bounds meet the box widened
// by the shape tests' slack (the tree's leaves are wider than their proxies' bounds).
struct InBounds : btBroadphaseAabbCallback {
    small_blocks::Vector<ColliderProxy*>& found;
    btVector3 lo, hi;
    InBounds(small_blocks::Vector<ColliderProxy*>& into, const btVector3& centre, float radius) : found(into) {
        // The shape tests take a touch within 1e-5 for a hit.
        const btVector3 slack = btVector3(radius, radius, radius) + btVector3(1e-4f, 1e-4f, 1e-4f) +
                                kMinExtent * btVector3(1, 1, 1);
        lo = centre - slack;
        hi = centre + slack;
    }
    bool process(const btBroadphaseProxy* proxy) override {
        if (!TestAabbAgainstAabb2(proxy->m_aabbMin, proxy->m_aabbMax, lo, hi)) return true;
        if (auto* p = PhysicsWorld::Resolve(static_cast<const btCollisionObject*>(proxy->m_clientObject)))
            found.push_back(p);
        return true;
    }
};

} // namespace

void PhysicsWorld::OverlapSphere(const glm::vec3& center, float radius, int mask, bool hitTriggers,
                                 std::vector<Collider*>& out) {
    SphereQuery(center, radius, mask, hitTriggers, false, out);
}

void PhysicsWorld::OverlapSphereOfLooseBodies(const glm::vec3& center, float radius, int mask, bool hitTriggers,
                                              std::vector<Collider*>& out) {
    SphereQuery(center, radius, mask, hitTriggers, true, out);
}

void PhysicsWorld::SphereQuery(const glm::vec3& center, float radius, int mask, bool hitTriggers, bool looseOnly,
                               std::vector<Collider*>& out) {
    out.clear();
    gathered.clear();
    radius = std::max(radius, 0.f);
    const btVector3 c = ToBt(center), r(radius, radius, radius);
    InBounds gather(gathered, c, radius);
    if (!looseOnly) {
        broadphase->aabbTest(c - r, c + r, gather);
    } else {
        // A collider attached to a loose body is found through the body's object (in the moving classes)
        // or through its own object, which then is listed in attachedOwn: the other classes need no walk.
        broadphase->aabbTestOf(c - r, c + r, gather, [](int key) { return (key & WorldClasses::kMoving) != 0; });
        const btDbvtVolume box = btDbvtVolume::FromMM(c - r, c + r);
        for (std::size_t i = 0; i < attachedOwn.size();) {
            ColliderProxy& p = *attachedOwn[i];
            if (!MayBeAttached(p)) {
                p.listedAttached = false;
                attachedOwn[i] = attachedOwn.back();
                attachedOwn.pop_back();
                continue;
            }
            ++i;
            const btBroadphaseProxy* proxy = p.own->getBroadphaseHandle();
            if (proxy && ClassedBroadphase::Reaches(*proxy, box)) gather.process(proxy);
        }
    }
    for (ColliderProxy* p : gathered) {
        Collider& col = *p->collider;
        if (!InMask(col.gameObject().layer, mask) || (!hitTriggers && col.isTrigger)) continue;
        if (looseOnly) {
            const Rigidbody* body = AttachedRigidbody(col);
            if (!body || body->isKinematic) continue;
        }
        if (SphereTouches(*p, c, radius)) out.push_back(&col);
    }
    std::sort(out.begin(), out.end(), [](Collider* x, Collider* y) { return x->serial() < y->serial(); });
    out.erase(std::unique(out.begin(), out.end()), out.end());
}

bool PhysicsWorld::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, int mask,
                           bool hitTriggers, RaycastHit& hit) {
    const float len = glm::length(direction);
    if (len < 1e-8f || !(maxDistance > 0.f)) return false;
    const float reach = std::isfinite(maxDistance) ? maxDistance : 1e6f;
    const btVector3 from = ToBt(origin), to = ToBt(origin + direction / len * reach);
    struct Closest : btCollisionWorld::ClosestRayResultCallback {
        Closest(const btVector3& a, const btVector3& b) : ClosestRayResultCallback(a, b) {}
        int mask = 0;
        bool triggers = true;
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            const ColliderProxy* p = Resolve(static_cast<const btCollisionObject*>(proxy->m_clientObject));
            if (!p) return false;
            if (!InMask(p->collider->gameObject().layer, mask)) return false;
            return triggers || !p->collider->isTrigger;
        }
    } closest(from, to);
    closest.mask = mask;
    closest.triggers = hitTriggers;
    world->rayTest(from, to, closest);
    if (!closest.hasHit()) return false;
    ColliderProxy* p = Resolve(closest.m_collisionObject);
    if (!p) return false;
    hit.collider = p->collider;
    hit.point = FromBt(closest.m_hitPointWorld);
    const btVector3 n = closest.m_hitNormalWorld;
    hit.normal = n.fuzzyZero() ? glm::vec3(0.f) : FromBt(n.normalized());
    hit.distance = closest.m_closestHitFraction * reach;
    return true;
}

// ---- settings ----

void Physics::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
    if (layer1 < 0 || layer2 < 0 || layer1 >= LayerMask::kLayerCount || layer2 >= LayerMask::kLayerCount) {
        Log::Error("Physics -> IgnoreLayerCollision -> layer out of range");
        return;
    }
    auto set = [&](int a, int b) {
        auto& bits = ignoredLayers[static_cast<std::size_t>(a)];
        bits = ignore ? (bits | (1u << b)) : (bits & ~(1u << b));
    };
    set(layer1, layer2);
    set(layer2, layer1);
    if (auto* w = PhysicsWorld::Current()) w->RefreshFilters();
}

bool Physics::GetIgnoreLayerCollision(int layer1, int layer2) { return !LayersTouch(layer1, layer2); }

namespace {
bool HitsTriggers(QueryTriggerInteraction triggers) {
    return triggers == QueryTriggerInteraction::UseGlobal ? Physics::queriesHitTriggers
                                                          : triggers == QueryTriggerInteraction::Collide;
}
} // namespace

std::vector<Collider*> Physics::OverlapSphere(const glm::vec3& center, float radius, int layerMask,
                                              QueryTriggerInteraction triggers) {
    std::vector<Collider*> out;
    OverlapSphere(center, radius, out, layerMask, triggers);
    return out;
}

std::size_t Physics::OverlapSphere(const glm::vec3& center, float radius, std::vector<Collider*>& results,
                                   int layerMask, QueryTriggerInteraction triggers) {
    results.clear();
    auto* w = PhysicsWorld::Current();
    if (!w) return 0;
    w->OverlapSphere(center, radius, layerMask, HitsTriggers(triggers), results);
    return results.size();
}

std::size_t Physics::OverlapSphereOfLooseBodies(const glm::vec3& center, float radius,
                                                std::vector<Collider*>& results, int layerMask,
                                                QueryTriggerInteraction triggers) {
    results.clear();
    auto* w = PhysicsWorld::Current();
    if (!w) return 0;
    w->OverlapSphereOfLooseBodies(center, radius, layerMask, HitsTriggers(triggers), results);
    return results.size();
}

bool Physics::Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit, float maxDistance,
                      int layerMask, QueryTriggerInteraction triggers) {
    hit = RaycastHit{};
    auto* w = PhysicsWorld::Current();
    if (!w) return false;
    return w->Raycast(origin, direction, maxDistance, layerMask, HitsTriggers(triggers), hit);
}

} // namespace engine
