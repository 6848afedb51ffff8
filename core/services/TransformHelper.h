// Small questions about a transform's place among its parent's children.
#pragma once
#include "engine/Transform.h"

// Its index among its parent's children; 0 at a root.
inline int SiblingIndex(const engine::Transform& t) {
    auto* parent = t.parent();
    for (int i = 0; parent && i < parent->childCount(); ++i)
        if (parent->GetChild(i) == &t) return i;
    return 0;
}
