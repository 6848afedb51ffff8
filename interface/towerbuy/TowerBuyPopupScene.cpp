// The tower buy popup's scene: the cards in a row across the panel and a close button.
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutGroup.h"
#include "interface/popups/PopupLayout.h"
#include "interface/popups/PopupScenes.h"
#include "interface/towerbuy/TowerBuyPopupView.h"

void BuildTowerBuyPopupScene(engine::Scene&) {
    using namespace popup_layout;
    PopupFrame frame =
        BuildFrame("TowerBuyPopup", "Build a tower", {1.f, 0.85f, 0.3f, 1.f}, {1040.f, 1000.f});
    auto& view = AttachView<TowerBuyPopupView>(frame);
    // The container is 1000 wide in a panel of 1040, and CreatePanels later puts the cards into
    // it.
    auto* cards = Element("PanelsContainer", frame.panel, {0.5f, 0.5f}, {1000.f, 640.f}, {0.f, -40.f});
    auto& row = cards->AddComponent<engine::ui::HorizontalLayoutGroup>();
    row.spacing = 30.f;
    row.childAlignment = engine::ui::TextAnchor::MiddleCenter;
    // Without forced expansion the cards are not stretched to fill the row; three of them with 30
    // between take 60 of its width for gaps.
    row.childForceExpandWidth = false;
    row.childForceExpandHeight = false;
    view.panelsContainer = cards;
    auto& close = MakeButton(frame.panel, "CloseButton", {110.f, 110.f}, {450.f, 430.f}, kNoThanks);
    Label(&close.gameObject(), "Caption", "X", 64.f, {100.f, 100.f});
    view.closeButton = &close;
    // The root goes active last, once the view has both its container and its close button.
    frame.root->SetActive(true);
}
