// The mediators of the pause, avoid-collision and no-connection popups: each shows its view when the
// popup starts; the avoid-collision tip first records (and saves) that it was shown, so it never returns.
#pragma once
#include "interface/popups/BaseScenePopupMediator.h"
#include "interface/popups/SmallPopupViews.h"

class DataManager;

template <class V> class SimplePopupMediator : public BaseScenePopupMediator {
public:
    V& PopupView() const { return *static_cast<V*>(GetView()); }
    void Init(const std::any& parameters) override {
        BaseScenePopupMediator::Init(parameters);
        BeforeShow();
        PopupView().Show();
    }

protected:
    virtual void BeforeShow() {}
};

class PausePopupMediator : public SimplePopupMediator<PausePopupView> {};
class NoConnectionPopupMediator : public SimplePopupMediator<NoConnectionPopupView> {};

class AvoidCollisionMediator : public SimplePopupMediator<AvoidCollisionView> {
public:
    void Inject(di::Injector& in) override;

protected:
    void BeforeShow() override;

private:
    DataManager* data = nullptr;
};
