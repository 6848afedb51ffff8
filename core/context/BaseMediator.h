// The base of nearly every mediator: gives typed access to its view.
#pragma once
#include "di/View.h"

template <class V>
class BaseMediator : public di::Mediator {
public:
    V& View() const { return *static_cast<V*>(GetView()); }
};
