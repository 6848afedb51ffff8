// A broad phase that keeps its proxies in trees of their own by class: whatever decides, for two proxies,
// whether they may ever need a pair (in this world: their layers, trigger or solid, whether the object
// hears trigger contacts, whether it is a moving body). Each class is a pair of the library's trees (the
// moving and the resting set, as its own dynamic-tree broad phase keeps them), and the step walks only
// the tree pairs of classes that can meet, and a class against itself only when it can meet itself: in
// a crowd, most of what one tree of everything finds is thrown away by the pair filter.
//
// The pair filter still has the last word on every pair found. A proxy's class is taken when it is
// created: a change of class is a new proxy (the world takes the object out and puts it in again).
#pragma once
#include <memory>
#include <vector>

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>

class btCollisionObject;

namespace engine {

// What the broad phase asks of the world about its proxies' classes.
class ProxyClasses {
public:
    virtual ~ProxyClasses() = default;
    // The class of a proxy made for `client` (the collision object it stands for).
    virtual int ClassOf(const btCollisionObject* client) const = 0;
    // Whether proxies of classes a and b can ever need a pair (the same answer both ways round).
    virtual bool CanPair(int a, int b) const = 0;
};

class ClassedBroadphase final : public btBroadphaseInterface {
public:
    // `pairs` and `classes` are the caller's, and outlive the broad phase.
    ClassedBroadphase(btOverlappingPairCache& pairs, const ProxyClasses& classes);
    ~ClassedBroadphase() override;

    btBroadphaseProxy* createProxy(const btVector3& aabbMin, const btVector3& aabbMax, int shapeType, void* userPtr,
                                   int collisionFilterGroup, int collisionFilterMask, btDispatcher* dispatcher) override;
    void destroyProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) override;
    void setAabb(btBroadphaseProxy* proxy, const btVector3& aabbMin, const btVector3& aabbMax,
                 btDispatcher* dispatcher) override;
    void getAabb(btBroadphaseProxy* proxy, btVector3& aabbMin, btVector3& aabbMax) const override;
    void rayTest(const btVector3& rayFrom, const btVector3& rayTo, btBroadphaseRayCallback& rayCallback,
                 const btVector3& aabbMin = btVector3(0, 0, 0), const btVector3& aabbMax = btVector3(0, 0, 0)) override;
    void aabbTest(const btVector3& aabbMin, const btVector3& aabbMax, btBroadphaseAabbCallback& callback) override;
    void calculateOverlappingPairs(btDispatcher* dispatcher) override;
    btOverlappingPairCache* getOverlappingPairCache() override { return &pairs; }
    const btOverlappingPairCache* getOverlappingPairCache() const override { return &pairs; }
    void getBroadphaseAabb(btVector3& aabbMin, btVector3& aabbMax) const override;
    void resetPool(btDispatcher* dispatcher) override;
    void printStats() override {}

    // The number of classes that have held a proxy (for tests).
    std::size_t ClassCount() const { return sets.size(); }

private:
    struct Set {
        int key = 0;
        std::unique_ptr<btDbvtBroadphase> trees;
    };
    btDbvtBroadphase& SetFor(int key);
    btDbvtBroadphase& SetOf(const btBroadphaseProxy* proxy) const;
    void Walk(btDbvt& a, btDbvt& b);

    btOverlappingPairCache& pairs;
    const ProxyClasses& classes;
    std::vector<Set> sets;
    int stage = 0;      // the stage all sets are at
    int lastId = 0;     // proxies' ids are unique across the sets
    int lastSet = -1;   // the set of the last proxy made (most come in runs of one class)
    bool cleanup = false;
};

} // namespace engine
