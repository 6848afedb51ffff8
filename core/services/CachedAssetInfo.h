// A cache entry for a preloaded asset, keyed by its resource path (the text itself, so two paths
// never share an entry).
#pragma once
#include <string>

template <class T> struct CachedAssetInfo {
    std::string Path;
    T Asset{};
};
