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
#include <algorithm>
#include <memory>
#include <vector>

#include <xmmintrin.h>

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <BulletCollision/CollisionDispatch/btCollisionObject.h>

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

    btBroadphaseProxy* createProxy(const btVector3& aabbMin, const btVector3& aabbMax, int shapeType,
                                   void* userPtr, int collisionFilterGroup, int collisionFilterMask,
                                   btDispatcher* dispatcher) override;
    void destroyProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) override;
    void setAabb(btBroadphaseProxy* proxy, const btVector3& aabbMin, const btVector3& aabbMax,
                 btDispatcher* dispatcher) override;
    // The same, inline where the proxy keeps within its leaf (most moves): its bounds stored, and the proxy
    // listed at this stage if it was not.
    void MoveProxy(btBroadphaseProxy* proxy, const btVector3& aabbMin, const btVector3& aabbMax);
    void getAabb(btBroadphaseProxy* proxy, btVector3& aabbMin, btVector3& aabbMax) const override;
    void rayTest(const btVector3& rayFrom, const btVector3& rayTo, btBroadphaseRayCallback& rayCallback,
                 const btVector3& aabbMin = btVector3(0, 0, 0),
                 const btVector3& aabbMax = btVector3(0, 0, 0)) override;
    void aabbTest(const btVector3& aabbMin, const btVector3& aabbMax,
                  btBroadphaseAabbCallback& callback) override;
    // The same, over the sets of the classes `wanted(key)` accepts only: the same leaves of those sets, in
    // the same order.
    template <class Wanted>
    void aabbTestOf(const btVector3& aabbMin, const btVector3& aabbMax, btBroadphaseAabbCallback& callback,
                    Wanted&& wanted);
    // Whether the box query reaches the proxy's leaf (every node from its tree's root down to it meets the
    // box), without walking the tree.
    static bool Reaches(const btBroadphaseProxy& proxy, const btDbvtVolume& box);
    void calculateOverlappingPairs(btDispatcher* dispatcher) override;
    btOverlappingPairCache* getOverlappingPairCache() override { return &pairs; }
    const btOverlappingPairCache* getOverlappingPairCache() const override { return &pairs; }
    void getBroadphaseAabb(btVector3& aabbMin, btVector3& aabbMax) const override;
    void resetPool(btDispatcher* dispatcher) override;
    void printStats() override {}

    // The number of classes that have held a proxy (for tests).
    std::size_t ClassCount() const { return sets.size(); }

    struct NodePair {
        const btDbvtNode* a;
        const btDbvtNode* b;
    };
    // The library's walk of two trees (or of one against itself), for every two leaves whose proxies' own
    // bounds meet, in the order it meets them: a stack of node pairs, the last pushed taken first. Pairs
    // that part are left off the stack instead of taken off it and thrown away, and a leaf is tested by
    // its proxy's bounds instead of its wider volume. Every leaf's volume holds its proxy's bounds, and
    // every node's volume its leaves', so a pair left off that the library would walk holds no two leaves
    // whose bounds meet. Two roots are tested by their volumes, so two trees of a leaf each may give
    // `onLeaves` two leaves whose bounds part. `stack` is room kept by the caller (its size, at least one;
    // grown as needed).
    template <class OnLeaves>
    static void WalkTrees(const btDbvtNode* ra, const btDbvtNode* rb, std::vector<NodePair>& stack,
                          OnLeaves&& onLeaves);
    // The library's move of a leaf of a tree to a new volume (`tree.update(leaf, volume)` for a tree that
    // looks for the leaf's place from its root): the same tree, node for node, for fewer instructions.
    static void Relocate(btDbvt& tree, btDbvtNode* leaf, const btDbvtVolume& volume);
    // The library's box query of a tree: `onLeaf(leaf, depth)` for every leaf whose volume meets the box, in
    // its order. `stack` above `base` is the query's (its size is its room, grown as needed); `depth` is
    // where a query made from within `onLeaf` begins.
    template <class OnLeaf>
    static void QueryTree(const btDbvtNode* root, const btDbvtVolume& box,
                          std::vector<const btDbvtNode*>& stack, std::size_t base, OnLeaf&& onLeaf);

private:
    struct Set {
        int key = 0;
        std::unique_ptr<btDbvtBroadphase> trees;
    };
    btDbvtBroadphase& SetFor(int key);
    btDbvtBroadphase& SetOf(const btBroadphaseProxy* proxy) const;
    // The rest of a move: the proxy's leaf put elsewhere in its tree, or moved from the resting tree.
    void MoveLeaf(btDbvtProxy& proxy, const btDbvtVolume& volume);
    void Walk(btDbvt& a, btDbvt& b);

    btOverlappingPairCache& pairs;
    const ProxyClasses& classes;
    std::vector<Set> sets;
    int stage = 0;    // the stage all sets are at
    int lastId = 0;   // proxies' ids are unique across the sets
    int lastSet = -1; // the set of the last proxy made (most come in runs of one class)
    bool cleanup = false;
    // Kept from walk to walk and query to query (their sizes are their room).
    std::vector<NodePair> walkStack;
    std::vector<const btDbvtNode*> queryStack;
    std::size_t queryDepth = 0; // where the query under way has its nodes
};

namespace detail {
// Whether two of the library's volumes meet, as its own test has it (every bound within the other's, a
// figure that is not a number meeting nothing), three axes at once.
inline bool Meet(__m128 aMins, __m128 aMaxs, __m128 bMins, __m128 bMaxs) {
    const __m128 below = _mm_cmple_ps(aMins, bMaxs), above = _mm_cmpge_ps(aMaxs, bMins);
    return (_mm_movemask_ps(_mm_and_ps(below, above)) & 7) == 7;
}
inline bool Meet(const btDbvtVolume& a, const btDbvtVolume& b) {
    return Meet(_mm_loadu_ps(a.Mins().m_floats), _mm_loadu_ps(a.Maxs().m_floats),
                _mm_loadu_ps(b.Mins().m_floats), _mm_loadu_ps(b.Maxs().m_floats));
}
// Whether `outer` holds `inner` whole, as the library's own test has it (its faces may touch; a figure that
// is not a number holds nothing and is held by nothing), three axes at once.
inline bool Holds(const btDbvtVolume& outer, const btDbvtVolume& inner) {
    const __m128 below =
        _mm_cmple_ps(_mm_loadu_ps(outer.Mins().m_floats), _mm_loadu_ps(inner.Mins().m_floats));
    const __m128 above =
        _mm_cmpge_ps(_mm_loadu_ps(outer.Maxs().m_floats), _mm_loadu_ps(inner.Maxs().m_floats));
    return (_mm_movemask_ps(_mm_and_ps(below, above)) & 7) == 7;
}
} // namespace detail

template <class Wanted>
void ClassedBroadphase::aabbTestOf(const btVector3& aabbMin, const btVector3& aabbMax,
                                   btBroadphaseAabbCallback& callback, Wanted&& wanted) {
    const btDbvtVolume box = btDbvtVolume::FromMM(aabbMin, aabbMax);
    // A call-back may query again: each call keeps to the part of the stack above where it began.
    const std::size_t base = queryDepth;
    for (const Set& s : sets) {
        if (!wanted(s.key)) continue;
        for (const btDbvt& tree : s.trees->m_sets)
            QueryTree(tree.m_root, box, queryStack, base, [&](const btDbvtNode* leaf, std::size_t depth) {
                queryDepth = depth;
                callback.process(static_cast<btBroadphaseProxy*>(leaf->data));
            });
    }
    queryDepth = base;
}

// The library's list of the proxies of one stage (its own helpers are private to its source).
namespace detail {
inline void Unlist(btDbvtProxy* item, btDbvtProxy*& list) {
    if (item->links[0])
        item->links[0]->links[1] = item->links[1];
    else
        list = item->links[1];
    if (item->links[1]) item->links[1]->links[0] = item->links[0];
}

inline void Enlist(btDbvtProxy* item, btDbvtProxy*& list) {
    item->links[0] = nullptr;
    item->links[1] = list;
    if (list) list->links[0] = item;
    list = item;
}
} // namespace detail

// A proxy's set is kept in its collision object's third user index (the world uses the first only).
[[gnu::always_inline]] inline btDbvtBroadphase&
ClassedBroadphase::SetOf(const btBroadphaseProxy* proxy) const {
    const auto* client = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    return *sets[static_cast<std::size_t>(client->getUserIndex3())].trees;
}

// As the library's dynamic-tree broad phase moves a proxy (without its velocity prediction), with our own
// margin: a proxy that keeps within its leaf's bounds stays where it is in the tree.
[[gnu::always_inline]] inline void ClassedBroadphase::MoveProxy(btBroadphaseProxy* absproxy,
                                                                const btVector3& aabbMin,
                                                                const btVector3& aabbMax) {
    auto* proxy = static_cast<btDbvtProxy*>(absproxy);
    const btDbvtVolume volume = btDbvtVolume::FromMM(aabbMin, aabbMax);
    proxy->m_aabbMin = aabbMin;
    proxy->m_aabbMax = aabbMax;
    cleanup = true; // its bounds moved, if not its leaf
    // Still within its leaf: listed at this stage, unless it already is (a corpse's second move in a step).
    if (proxy->stage != btDbvtBroadphase::STAGECOUNT && detail::Holds(proxy->leaf->volume, volume)) {
        if (proxy->stage == stage) return;
        btDbvtBroadphase& set = SetOf(absproxy);
        detail::Unlist(proxy, set.m_stageRoots[proxy->stage]);
        proxy->stage = set.m_stageCurrent;
        detail::Enlist(proxy, set.m_stageRoots[set.m_stageCurrent]);
        return;
    }
    MoveLeaf(*proxy, volume);
}

inline bool ClassedBroadphase::Reaches(const btBroadphaseProxy& proxy, const btDbvtVolume& box) {
    for (const btDbvtNode* n = static_cast<const btDbvtProxy&>(proxy).leaf; n; n = n->parent)
        if (!detail::Meet(n->volume, box)) return false;
    return true;
}

namespace detail {
// The bounds a walk tests a node by: its volume, or a leaf's proxy's own bounds (which its volume holds).
struct Box {
    __m128 lo, hi;
    explicit Box(const btDbvtNode* n) {
        if (n->isinternal()) {
            lo = _mm_loadu_ps(n->volume.Mins().m_floats);
            hi = _mm_loadu_ps(n->volume.Maxs().m_floats);
        } else {
            const auto* proxy = static_cast<const btBroadphaseProxy*>(n->data);
            lo = _mm_loadu_ps(proxy->m_aabbMin.m_floats);
            hi = _mm_loadu_ps(proxy->m_aabbMax.m_floats);
        }
    }
};
inline bool Meet(const Box& a, const Box& b) { return Meet(a.lo, a.hi, b.lo, b.hi); }
} // namespace detail

template <class OnLeaves>
void ClassedBroadphase::WalkTrees(const btDbvtNode* ra, const btDbvtNode* rb, std::vector<NodePair>& stack,
                                  OnLeaves&& onLeaves) {
    if (!ra || !rb || (ra != rb && !detail::Meet(ra->volume, rb->volume))) return;
    NodePair* top = stack.data();
    std::size_t room = stack.size(), depth = 0;
    top[depth++] = {ra, rb};
    do {
        if (depth + 4 > room) {
            stack.resize(std::max(2 * room, depth + 4));
            top = stack.data();
            room = stack.size();
        }
        const NodePair p = top[--depth];
        const btDbvtNode* a = p.a;
        const btDbvtNode* b = p.b;
        // Pushed whether or not they meet, and kept only if they do (which meet is no pattern to predict).
        const auto push = [&](const btDbvtNode* x, const detail::Box& xb, const btDbvtNode* y,
                              const detail::Box& yb) {
            top[depth] = {x, y};
            depth += detail::Meet(xb, yb);
        };
        if (a == b) { // a tree against itself: both halves against themselves and each other
            if (a->isinternal()) {
                const btDbvtNode *c0 = a->childs[0], *c1 = a->childs[1];
                // (A leaf against itself meets nothing and is not walked.)
                if (c0->isinternal()) top[depth++] = {c0, c0};
                if (c1->isinternal()) top[depth++] = {c1, c1};
                push(c0, detail::Box(c0), c1, detail::Box(c1));
            }
        } else if (a->isinternal()) {
            if (b->isinternal()) {
                // The four tests with each child's bounds loaded once.
                const btDbvtNode *a0 = a->childs[0], *a1 = a->childs[1], *b0 = b->childs[0],
                                 *b1 = b->childs[1];
                const detail::Box a0b(a0), a1b(a1), b0b(b0), b1b(b1);
                push(a0, a0b, b0, b0b);
                push(a1, a1b, b0, b0b);
                push(a0, a0b, b1, b1b);
                push(a1, a1b, b1, b1b);
            } else {
                const detail::Box bb(b);
                push(a->childs[0], detail::Box(a->childs[0]), b, bb);
                push(a->childs[1], detail::Box(a->childs[1]), b, bb);
            }
        } else if (b->isinternal()) {
            const detail::Box ab(a);
            push(a, ab, b->childs[0], detail::Box(b->childs[0]));
            push(a, ab, b->childs[1], detail::Box(b->childs[1]));
        } else {
            onLeaves(a, b);
        }
    } while (depth);
}

template <class OnLeaf>
void ClassedBroadphase::QueryTree(const btDbvtNode* root, const btDbvtVolume& box,
                                  std::vector<const btDbvtNode*>& stack, std::size_t base, OnLeaf&& onLeaf) {
    if (!root) return;
    std::size_t depth = base;
    if (stack.size() < depth + 2) stack.resize(2 * (depth + 2));
    stack[depth++] = root;
    do {
        const btDbvtNode* n = stack[--depth];
        if (!detail::Meet(n->volume, box)) continue;
        if (n->isinternal()) {
            if (stack.size() < depth + 2) stack.resize(2 * (depth + 2));
            stack[depth++] = n->childs[0];
            stack[depth++] = n->childs[1];
        } else {
            onLeaf(n, depth);
        }
    } while (depth > base);
}

} // namespace engine
