#include "engine/physics/ClassedBroadphase.h"

#include <algorithm>
#include <utility>

#include <emmintrin.h>
#include <xmmintrin.h>

#include <BulletCollision/CollisionDispatch/btCollisionObject.h>
#include <LinearMath/btAlignedAllocator.h>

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

// A volume's bounds as lanes: the lower in `lo`, the upper in `hi`.
struct Lanes {
    __m128 lo, hi;
    explicit Lanes(const btDbvtVolume& v)
        : lo(_mm_loadu_ps(v.Mins().m_floats)), hi(_mm_loadu_ps(v.Maxs().m_floats)) {}
};

// The library's merge of two volumes into a third, lane by lane the lower of the lower bounds (the
// second's unless the first's is below it) and the higher of the upper (the second's unless the
// first's is above it); as its own, the third's fourth lanes kept.
inline void MergeInto(const btDbvtVolume& a, const btDbvtVolume& b, btDbvtVolume& r) {
    const Lanes x(a), y(b), old(r);
    const __m128 xyz = _mm_castsi128_ps(_mm_setr_epi32(-1, -1, -1, 0));
    // (minps and maxps give their second operand unless the first is below, or above, it.)
    const __m128 lo = _mm_min_ps(x.lo, y.lo), hi = _mm_max_ps(x.hi, y.hi);
    _mm_storeu_ps(r.tMins().m_floats, _mm_or_ps(_mm_and_ps(xyz, lo), _mm_andnot_ps(xyz, old.lo)));
    _mm_storeu_ps(r.tMaxs().m_floats, _mm_or_ps(_mm_and_ps(xyz, hi), _mm_andnot_ps(xyz, old.hi)));
}

// The library's merge of a node's two children into its volume, and whether that changed it (any bound
// not equal to what it was, as a figure that is not a number never is).
inline bool Refit(btDbvtNode& n) {
    const Lanes before(n.volume);
    MergeInto(n.childs[0]->volume, n.childs[1]->volume, n.volume);
    const Lanes after(n.volume);
    const __m128 changed = _mm_or_ps(_mm_cmpneq_ps(before.lo, after.lo), _mm_cmpneq_ps(before.hi, after.hi));
    return (_mm_movemask_ps(changed) & 7) != 0;
}

// The library's choice of the child to go down to when a leaf of volume `o` is put in: the first if its
// proximity (|dx| + |dy| + |dz| of the two volumes' doubled centres, added in that order) is below the
// second's, else the second.
inline int ChildFor(const btDbvtVolume& o, const btDbvtVolume& a, const btDbvtVolume& b) {
    const __m128 signless = _mm_castsi128_ps(_mm_set1_epi32(0x7fffffff));
    const Lanes lo(o), la(a), lb(b);
    const __m128 centre = _mm_add_ps(lo.lo, lo.hi);
    const __m128 da = _mm_and_ps(_mm_sub_ps(centre, _mm_add_ps(la.lo, la.hi)), signless);
    const __m128 db = _mm_and_ps(_mm_sub_ps(centre, _mm_add_ps(lb.lo, lb.hi)), signless);
    const __m128 xy = _mm_unpacklo_ps(da, db); // ax bx ay by
    const __m128 z = _mm_unpackhi_ps(da, db);  // az bz
    const __m128 sum = _mm_add_ps(_mm_add_ps(xy, _mm_movehl_ps(xy, xy)), z); // (x + y) + z of a, of b
    const __m128 below = _mm_cmplt_ss(sum, _mm_shuffle_ps(sum, sum, _MM_SHUFFLE(1, 1, 1, 1)));
    return (_mm_movemask_ps(below) & 1) ? 0 : 1;
}

} // namespace

// As the library's: the leaf taken out (its parent's place given to its sibling, the volumes above it
// merged again up to the first that does not change), then put in again from the root, going down to
// the child `ChildFor` gives until a leaf, which shares a new parent with it (the leaf second), the volumes
// above merged again up to the first that holds the new parent. The node the leaf's old parent was is
// the new parent (the library frees the one node it keeps spare, keeps the old parent instead and takes
// it again).
void ClassedBroadphase::Relocate(btDbvt& tree, btDbvtNode* leaf, const btDbvtVolume& volume) {
    if (tree.m_lkhd >= 0) {
        btDbvtVolume moved = volume;
        tree.update(leaf, moved);
        return;
    }
    btDbvtNode* spare = nullptr;
    if (leaf == tree.m_root) {
        tree.m_root = nullptr;
    } else {
        btDbvtNode* parent = leaf->parent;
        btDbvtNode* prev = parent->parent;
        btDbvtNode* sibling = parent->childs[parent->childs[1] == leaf ? 0 : 1];
        if (prev) {
            prev->childs[prev->childs[1] == parent ? 1 : 0] = sibling;
            sibling->parent = prev;
            while (prev && Refit(*prev)) prev = prev->parent;
        } else {
            tree.m_root = sibling;
            sibling->parent = nullptr;
        }
        if (tree.m_free) btAlignedFree(tree.m_free);
        tree.m_free = nullptr;
        spare = parent;
    }
    leaf->volume = volume;
    if (!tree.m_root) {
        tree.m_root = leaf;
        leaf->parent = nullptr;
        return;
    }
    btDbvtNode* root = tree.m_root;
    while (root->isinternal())
        root = root->childs[ChildFor(leaf->volume, root->childs[0]->volume, root->childs[1]->volume)];
    btDbvtNode* prev = root->parent;
    btDbvtNode* node = spare;
    node->parent = prev;
    MergeInto(leaf->volume, root->volume, node->volume);
    node->childs[0] = root;
    root->parent = node;
    node->childs[1] = leaf;
    leaf->parent = node;
    if (!prev) {
        tree.m_root = node;
        return;
    }
    prev->childs[prev->childs[1] == root ? 1 : 0] = node;
    do {
        if (detail::Holds(prev->volume, node->volume)) break;
        MergeInto(prev->childs[0]->volume, prev->childs[1]->volume, prev->volume);
        node = prev;
    } while ((prev = node->parent));
}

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
        // As the library's update with a margin: grown by it, unless the leaf holds the volume.
        if (!proxy.leaf->volume.Contain(volume)) {
            btDbvtVolume grown = volume;
            grown.Expand(btVector3(kLeafMargin, kLeafMargin, kLeafMargin));
            Relocate(set.m_sets[0], proxy.leaf, grown);
        }
    } else { // a jump
        Relocate(set.m_sets[0], proxy.leaf, volume);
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
    // also the resting proxies of the first against the moving of the second. (Most sets have no
    // moving or no resting proxies: an empty tree is passed by without the call.)
    const auto walk = [this](btDbvt& x, btDbvt& y) {
        if (x.m_root && y.m_root) Walk(x, y);
    };
    for (std::size_t i = 0; i < sets.size(); ++i) {
        btDbvtBroadphase& a = *sets[i].trees;
        if (!a.m_sets[0].m_root && !a.m_sets[1].m_root) continue;
        if (classes.CanPair(sets[i].key, sets[i].key)) {
            walk(a.m_sets[0], a.m_sets[1]);
            walk(a.m_sets[0], a.m_sets[0]);
        }
        for (std::size_t j = i + 1; j < sets.size(); ++j) {
            if (!classes.CanPair(sets[i].key, sets[j].key)) continue;
            btDbvtBroadphase& b = *sets[j].trees;
            walk(a.m_sets[0], b.m_sets[1]);
            walk(a.m_sets[0], b.m_sets[0]);
            walk(a.m_sets[1], b.m_sets[0]);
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
