#include "engine/physics/ClassedBroadphase.h"

#include <algorithm>
#include <utility>

#include <BulletCollision/CollisionDispatch/btCollisionObject.h>

namespace engine {

namespace {

constexpr int kStages = btDbvtBroadphase::STAGECOUNT;
// How far a moving proxy's leaf reaches past its bounds, so that it is put elsewhere in its tree only
// after moving that far (the library's 0.05 moves a walking enemy every step or two). Pairs are made and
// dropped by the proxies' own bounds, so this only trades tree updates against wider walks.
constexpr float kLeafMargin = 0.75f;

using detail::Enlist;
using detail::Unlist;

bool BoundsMeet(const btBroadphaseProxy& a, const btBroadphaseProxy& b) {
    return TestAabbAgainstAabb2(a.m_aabbMin, a.m_aabbMax, b.m_aabbMin, b.m_aabbMax);
}

} // namespace

ClassedBroadphase::ClassedBroadphase(btOverlappingPairCache& pairCache, const ProxyClasses& proxyClasses)
    : pairs(pairCache), classes(proxyClasses) {
    walkStack.resize(128);
    queryStack.resize(64);
}

ClassedBroadphase::~ClassedBroadphase() = default;

btDbvtBroadphase& ClassedBroadphase::SetFor(int key) {
    if (lastSet >= 0 && sets[static_cast<std::size_t>(lastSet)].key == key)
        return *sets[static_cast<std::size_t>(lastSet)].trees;
    for (std::size_t i = 0; i < sets.size(); ++i)
        if (sets[i].key == key) {
            lastSet = static_cast<int>(i);
            return *sets[i].trees;
        }
    Set set;
    set.key = key;
    set.trees = std::make_unique<btDbvtBroadphase>(&pairs);
    // Pairs are looked for at the step only, as the whole broad phase does.
    set.trees->m_deferedcollide = true;
    set.trees->m_stageCurrent = stage;
    sets.push_back(std::move(set));
    lastSet = static_cast<int>(sets.size() - 1);
    return *sets.back().trees;
}

btBroadphaseProxy* ClassedBroadphase::createProxy(const btVector3& aabbMin, const btVector3& aabbMax,
                                                  int shapeType, void* userPtr, int collisionFilterGroup,
                                                  int collisionFilterMask, btDispatcher* dispatcher) {
    auto* client = static_cast<btCollisionObject*>(userPtr);
    btDbvtBroadphase& set = SetFor(classes.ClassOf(client));
    set.m_gid = lastId;
    btBroadphaseProxy* proxy = set.createProxy(aabbMin, aabbMax, shapeType, userPtr, collisionFilterGroup,
                                               collisionFilterMask, dispatcher);
    lastId = set.m_gid;
    client->setUserIndex3(lastSet);
    return proxy;
}

void ClassedBroadphase::destroyProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) {
    SetOf(proxy).destroyProxy(proxy, dispatcher);
    cleanup = true;
}

void ClassedBroadphase::setAabb(btBroadphaseProxy* proxy, const btVector3& aabbMin, const btVector3& aabbMax,
                                btDispatcher*) {
    MoveProxy(proxy, aabbMin, aabbMax);
}

void ClassedBroadphase::MoveLeaf(btDbvtProxy& proxy, const btDbvtVolume& volume) {
    btDbvtBroadphase& set = SetOf(&proxy);
    if (proxy.stage == kStages) { // a resting proxy starts moving
        set.m_sets[1].remove(proxy.leaf);
        proxy.leaf = set.m_sets[0].insert(volume, &proxy);
    } else if (Intersect(proxy.leaf->volume, volume)) {
        btDbvtVolume grown = volume;
        set.m_sets[0].update(proxy.leaf, grown, kLeafMargin);
    } else { // a jump
        btDbvtVolume moved = volume;
        set.m_sets[0].update(proxy.leaf, moved);
    }
    if (proxy.stage != set.m_stageCurrent) {
        Unlist(&proxy, set.m_stageRoots[proxy.stage]);
        proxy.stage = set.m_stageCurrent;
        Enlist(&proxy, set.m_stageRoots[set.m_stageCurrent]);
    }
}

void ClassedBroadphase::getAabb(btBroadphaseProxy* proxy, btVector3& aabbMin, btVector3& aabbMax) const {
    SetOf(proxy).getAabb(proxy, aabbMin, aabbMax);
}

void ClassedBroadphase::rayTest(const btVector3& rayFrom, const btVector3& rayTo,
                                btBroadphaseRayCallback& rayCallback, const btVector3& aabbMin,
                                const btVector3& aabbMax) {
    for (Set& s : sets)
        s.trees->rayTest(rayFrom, rayTo, rayCallback, aabbMin, aabbMax);
}

// As the library's box query of each set's two trees (the same leaves, in the same order), with one stack
// kept for all of them.
void ClassedBroadphase::aabbTest(const btVector3& aabbMin, const btVector3& aabbMax,
                                 btBroadphaseAabbCallback& callback) {
    aabbTestOf(aabbMin, aabbMax, callback, [](int) { return true; });
}

// Leaves whose proxies' own bounds meet (not their leaves' wider ones) go to the pair cache, whose filter
// decides, the lower id first: in the library's walk's order, though walked by those bounds.
void ClassedBroadphase::Walk(btDbvt& a, btDbvt& b) {
    WalkTrees(a.m_root, b.m_root, walkStack, [this](const btDbvtNode* na, const btDbvtNode* nb) {
        auto* pa = static_cast<btDbvtProxy*>(na->data);
        auto* pb = static_cast<btDbvtProxy*>(nb->data);
        if (!BoundsMeet(*pa, *pb)) return;
        if (pa->m_uniqueId > pb->m_uniqueId) std::swap(pa, pb);
        pairs.addOverlappingPair(pa, pb);
    });
}

// The library's step of its dynamic-tree broad phase, for each set, with the walk over the sets that
// can pair only.
void ClassedBroadphase::calculateOverlappingPairs(btDispatcher* dispatcher) {
    stage = (stage + 1) % kStages;
    for (Set& s : sets) {
        btDbvtBroadphase& t = *s.trees;
        t.m_sets[0].optimizeIncremental(1 + (t.m_sets[0].m_leaves * t.m_dupdates) / 100);
        if (t.m_fixedleft) {
            const int count = 1 + (t.m_sets[1].m_leaves * t.m_fupdates) / 100;
            t.m_sets[1].optimizeIncremental(count);
            t.m_fixedleft = std::max(0, t.m_fixedleft - count);
        }
        // Proxies that did not move for a round of stages go to the resting tree.
        t.m_stageCurrent = stage;
        if (btDbvtProxy* current = t.m_stageRoots[stage]) {
            do {
                btDbvtProxy* next = current->links[1];
                Unlist(current, t.m_stageRoots[current->stage]);
                Enlist(current, t.m_stageRoots[kStages]);
                t.m_sets[0].remove(current->leaf);
                const btDbvtVolume volume = btDbvtVolume::FromMM(current->m_aabbMin, current->m_aabbMax);
                current->leaf = t.m_sets[1].insert(volume, current);
                current->stage = kStages;
                current = next;
            } while (current);
            t.m_fixedleft = t.m_sets[1].m_leaves;
            cleanup = true;
        }
        t.m_needcleanup = false;
    }
    // Moving against resting and moving against moving, as the library walks them; between two sets
    // also the resting proxies of the first against the moving of the second.
    for (std::size_t i = 0; i < sets.size(); ++i) {
        btDbvtBroadphase& a = *sets[i].trees;
        if (!a.m_sets[0].m_root && !a.m_sets[1].m_root) continue;
        if (classes.CanPair(sets[i].key, sets[i].key)) {
            Walk(a.m_sets[0], a.m_sets[1]);
            Walk(a.m_sets[0], a.m_sets[0]);
        }
        for (std::size_t j = i + 1; j < sets.size(); ++j) {
            if (!classes.CanPair(sets[i].key, sets[j].key)) continue;
            btDbvtBroadphase& b = *sets[j].trees;
            Walk(a.m_sets[0], b.m_sets[1]);
            Walk(a.m_sets[0], b.m_sets[0]);
            Walk(a.m_sets[1], b.m_sets[0]);
        }
    }
    // Pairs whose bounds parted since are dropped, once anything moved, came or went.
    if (cleanup) {
        btBroadphasePairArray& all = pairs.getOverlappingPairArray();
        for (int i = 0; i < all.size();) {
            const btBroadphasePair& p = all[i];
            if (BoundsMeet(*p.m_pProxy0, *p.m_pProxy1))
                ++i;
            else
                pairs.removeOverlappingPair(p.m_pProxy0, p.m_pProxy1,
                                            dispatcher); // the last pair takes its place
        }
        cleanup = false;
    }
}

void ClassedBroadphase::getBroadphaseAabb(btVector3& aabbMin, btVector3& aabbMax) const {
    bool any = false;
    for (const Set& s : sets) {
        if (!s.trees->m_sets[0].m_root && !s.trees->m_sets[1].m_root) continue;
        btVector3 lo, hi;
        s.trees->getBroadphaseAabb(lo, hi);
        if (!any) {
            aabbMin = lo;
            aabbMax = hi;
        } else {
            aabbMin.setMin(lo);
            aabbMax.setMax(hi);
        }
        any = true;
    }
    if (!any) aabbMin = aabbMax = btVector3(0, 0, 0);
}

void ClassedBroadphase::resetPool(btDispatcher* dispatcher) {
    // The library's reset of an empty set also turns its deferred pairing off and its stage back to 0.
    for (Set& s : sets) {
        s.trees->resetPool(dispatcher);
        s.trees->m_deferedcollide = true;
        s.trees->m_stageCurrent = stage;
    }
}

} // namespace engine
