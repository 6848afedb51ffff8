// The base of the option components: scene components that bind themselves into the context as values
// (each subclass: `binder.BindValue<ItsClass>(*this);`).
#pragma once
#include "engine/Component.h"

namespace di {
class Injector;
}

class BaseOptions : public engine::Component {
public:
    virtual void OnBinding(di::Injector& binder) = 0;
};
