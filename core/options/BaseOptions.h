// The base of the option components: scene components that bind themselves into the context as values
// (each subclass: `binder.BindValue<ItsClass>(*this);`) and take their values from their section of the
// scene data.
#pragma once
#include "core/json/JsonFields.h"
#include "engine/Component.h"

namespace di {
class Injector;
}

class BaseOptions : public engine::Component {
public:
    virtual void OnBinding(di::Injector& binder) = 0;
    // The section of the scene data that holds this component's values.
    virtual const char* SectionName() const = 0;
    // Applies the section's values; a missing key keeps the component's value, a bad one is noted in
    // the reader's issues.
    virtual void ReadSceneData(const json::Json& /*section*/, const json::Reader& /*r*/) {}
};
