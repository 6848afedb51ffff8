#include "engine/physics/BodyPairs.h"

#include <typeinfo>

#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>
#include <btBulletCollisionCommon.h>

#include "engine/physics/StepWorld.h"

namespace engine {

namespace {

// A body's compound of one box, the pairs this way is for.
const btBoxShape* OneBox(const btCollisionObjectWrapper& w) {
    const btCollisionShape* shape = w.getCollisionShape();
    if (typeid(*shape) != typeid(BodyCompound)) return nullptr;
    const auto& compound = static_cast<const BodyCompound&>(*shape);
    if (compound.getNumChildShapes() != 1 || compound.getDynamicAabbTree() ||
        compound.getChildShape(0)->getShapeType() != BOX_SHAPE_PROXYTYPE)
        return nullptr;
    return static_cast<const btBoxShape*>(compound.getChildShape(0));
}

const btCompoundShape& CompoundOf(const btCollisionObjectWrapper* w) {
    return static_cast<const btCompoundShape&>(*w->getCollisionShape());
}

// What the library's compound-against-compound algorithm does for two compounds of one box each, with
// neither an index tree: its first compound's box meets the second compound through a compound algorithm
// of its own (the "middle" level), whose one box meets the first box through the box algorithm, which
// owns the pair's one manifold (its first body the second compound's). Both levels refresh that manifold
// before their box is tested, and drop what lies below them when their box's bounds part from what it is
// tested against; the middle level, when made, makes its box algorithm at once.
class BodyPairAlgorithm final : public btCollisionAlgorithm {
public:
    BodyPairAlgorithm(const btCollisionAlgorithmConstructionInfo& ci, const btCollisionObjectWrapper* a,
                      const btCollisionObjectWrapper* b)
        : btCollisionAlgorithm(ci), revisionA(CompoundOf(a).getUpdateRevision()),
          revisionB(CompoundOf(b).getUpdateRevision()) {
        btCollisionObjectWrapper boxA(a, OneBox(*a), a->getCollisionObject(), a->getWorldTransform(), -1, 0);
        MakeMiddle(boxA, b);
    }
    ~BodyPairAlgorithm() override {
        Drop(boxes);
        Drop(library);
    }

    void processCollision(const btCollisionObjectWrapper* a, const btCollisionObjectWrapper* b,
                          const btDispatcherInfo& info, btManifoldResult* out) override {
        if (!library && (CompoundOf(a).getUpdateRevision() != revisionA ||
                         CompoundOf(b).getUpdateRevision() != revisionB || !OneBox(*a) || !OneBox(*b) ||
                         gCompoundChildShapePairCallback))
            HandOver(a, b);
        if (library) {
            library->processCollision(a, b, info, out);
            return;
        }
        Refresh(out);
        const btCompoundShape &compoundA = CompoundOf(a), &compoundB = CompoundOf(b);
        const auto* shapeA = static_cast<const btBoxShape*>(compoundA.getChildShape(0));
        const auto* shapeB = static_cast<const btBoxShape*>(compoundB.getChildShape(0));
        const btTransform worldA = ChildPose(a->getWorldTransform(), compoundA.getChildTransform(0));
        btVector3 loA, hiA, lo, hi;
        BoxBounds(*shapeA, worldA, loA, hiA);
        static_cast<const BodyCompound&>(compoundB).getAabb(b->getWorldTransform(), lo, hi);
        if (!TestAabbAgainstAabb2(loA, hiA, lo, hi)) {
            // Both levels drop what they hold (the middle level's test is the same as this one).
            Drop(boxes);
            middle = false;
            return;
        }
        const btCollisionObjectWrapper boxA(a, shapeA, a->getCollisionObject(), worldA,
                                            compoundA.getChildTransform(0), -1, 0);
        const btCollisionObjectWrapper* keepA = Enter(out, a, boxA);
        if (!middle) MakeMiddle(boxA, b);
        RefreshAgain(out);
        const btTransform worldB = ChildPose(b->getWorldTransform(), compoundB.getChildTransform(0));
        BoxBounds(*shapeB, worldB, lo, hi);
        if (TestAabbAgainstAabb2(lo, hi, loA, hiA)) {
            const btCollisionObjectWrapper boxB(b, shapeB, b->getCollisionObject(), worldB,
                                                compoundB.getChildTransform(0), -1, 0);
            const btCollisionObjectWrapper* keepB = Enter(out, b, boxB);
            if (!boxes) MakeBoxes(boxB, boxA, BT_CONTACT_POINT_ALGORITHMS);
            boxes->processCollision(&boxB, &boxA, info, out);
            Leave(out, b, keepB);
        } else {
            Drop(boxes);
        }
        Leave(out, a, keepA);
    }

    // Never asked for: the layer's step is discrete.
    btScalar calculateTimeOfImpact(btCollisionObject*, btCollisionObject*, const btDispatcherInfo&,
                                   btManifoldResult*) override {
        return 0.f;
    }

    // As the library's compound pairs without index trees have it: their manifolds are not listed.
    void getAllContactManifolds(btManifoldArray& manifolds) override {
        if (library) library->getAllContactManifolds(manifolds);
    }

private:
    // The middle level made: its compound's box meets the other box (the box algorithm made at once).
    void MakeMiddle(const btCollisionObjectWrapper& boxA, const btCollisionObjectWrapper* b) {
        middle = true;
        btCollisionObjectWrapper boxB(b, OneBox(*b), b->getCollisionObject(), b->getWorldTransform(), -1, 0);
        MakeBoxes(boxB, boxA, BT_CONTACT_POINT_ALGORITHMS);
    }
    void MakeBoxes(const btCollisionObjectWrapper& boxB, const btCollisionObjectWrapper& boxA,
                   ebtDispatcherQueryType kind) {
        boxes = m_dispatcher->findAlgorithm(&boxB, &boxA, nullptr, kind);
        static thread_local btManifoldArray found;
        found.resize(0);
        boxes->getAllContactManifolds(found);
        manifold = found.size() > 0 ? found[0] : nullptr;
    }
    void Drop(btCollisionAlgorithm*& algorithm) {
        if (!algorithm) return;
        if (algorithm == boxes) manifold = nullptr;
        algorithm->~btCollisionAlgorithm();
        m_dispatcher->freeCollisionAlgorithm(algorithm);
        algorithm = nullptr;
    }

    // A level's refresh of the manifold below it, as the library's compound algorithm makes it.
    void Refresh(btManifoldResult* out) const {
        if (!boxes || !manifold || manifold->getNumContacts() == 0) return;
        out->setPersistentManifold(manifold);
        out->refreshContactPoints();
        out->setPersistentManifold(nullptr);
    }

    // The middle level's refresh, of the same manifold with the same poses just after the first: the
    // points' places and distances come out as they are and none is dropped, so only their ages move on
    // (unless a call-back is to hear of each point).
    void RefreshAgain(btManifoldResult* out) const {
        if (gContactProcessedCallback) {
            Refresh(out);
            return;
        }
        if (!boxes || !manifold) return;
        for (int i = 0; i < manifold->getNumContacts(); ++i)
            ++manifold->getContactPoint(i).m_lifeTime;
    }

    // A compound's box stands for the compound in the result while the level below works (its index
    // given to the contacts); the compound's own wrapper comes back after.
    static const btCollisionObjectWrapper* Enter(btManifoldResult* out,
                                                 const btCollisionObjectWrapper* compound,
                                                 const btCollisionObjectWrapper& box) {
        if (out->getBody0Internal() == compound->getCollisionObject()) {
            const btCollisionObjectWrapper* kept = out->getBody0Wrap();
            out->setBody0Wrap(&box);
            out->setShapeIdentifiersA(-1, 0);
            return kept;
        }
        const btCollisionObjectWrapper* kept = out->getBody1Wrap();
        out->setBody1Wrap(&box);
        out->setShapeIdentifiersB(-1, 0);
        return kept;
    }
    static void Leave(btManifoldResult* out, const btCollisionObjectWrapper* compound,
                      const btCollisionObjectWrapper* kept) {
        if (out->getBody0Internal() == compound->getCollisionObject())
            out->setBody0Wrap(kept);
        else
            out->setBody1Wrap(kept);
    }

    // A compound changed (a child added or taken away) or a child pair call-back set: from here on the
    // library's own algorithm, made now, after the manifold of the old boxes is dropped (as the library
    // drops and makes its levels anew on such a change).
    void HandOver(const btCollisionObjectWrapper* a, const btCollisionObjectWrapper* b) {
        Drop(boxes);
        middle = false;
        btCollisionAlgorithmConstructionInfo ci;
        ci.m_dispatcher1 = m_dispatcher;
        void* room = m_dispatcher->allocateCollisionAlgorithm(sizeof(btCompoundCompoundCollisionAlgorithm));
        library = new (room) btCompoundCompoundCollisionAlgorithm(ci, a, b, false);
    }

    btCollisionAlgorithm* boxes = nullptr;    // the box algorithm (the lowest level)
    btPersistentManifold* manifold = nullptr; // its manifold
    btCollisionAlgorithm* library = nullptr;  // the library's own, once handed over
    int revisionA, revisionB;                 // the compounds' update revisions this way holds for
    bool middle = false;                      // whether the library's middle level would stand
};

struct BodyPairCreate final : btCollisionAlgorithmCreateFunc {
    btCollisionAlgorithm* CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& ci,
                                                   const btCollisionObjectWrapper* a,
                                                   const btCollisionObjectWrapper* b) override {
        if (!ci.m_manifold && OneBox(*a) && OneBox(*b)) {
            void* room = ci.m_dispatcher1->allocateCollisionAlgorithm(sizeof(BodyPairAlgorithm));
            return new (room) BodyPairAlgorithm(ci, a, b);
        }
        void* room =
            ci.m_dispatcher1->allocateCollisionAlgorithm(sizeof(btCompoundCompoundCollisionAlgorithm));
        return new (room) btCompoundCompoundCollisionAlgorithm(ci, a, b, false);
    }
};

} // namespace

void UseBodyPairs(btCollisionDispatcher& dispatcher) {
    static BodyPairCreate create;
    dispatcher.registerCollisionCreateFunc(COMPOUND_SHAPE_PROXYTYPE, COMPOUND_SHAPE_PROXYTYPE, &create);
}

} // namespace engine
