// The tower kinds offered at tower points (the scene data names them by id).
#pragma once
#include <vector>

#include "core/options/BaseOptions.h"

class TowerInfo;

class TowerOptions : public BaseOptions {
public:
    std::vector<TowerInfo*> SpecialOfferTowers;
    std::vector<TowerInfo*> AllTowers;

    void OnBinding(di::Injector& binder) override;
    const char* SectionName() const override { return "TowerOptions"; }
    void ReadSceneData(const json::Json& s, const json::Reader& r) override;
};
