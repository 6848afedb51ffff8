// What the region lost and region won popups share: the region markers, the no-thanks button that shows
// after a delay of real time, and the paid button with its faces (waiting for a video, ready for a
// video, or paid with tickets and their price).
#pragma once
#include <vector>

#include "engine/Routine.h"
#include "engine/ui/UiTypes.h"
#include "interface/popups/BaseScenePopupView.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class Button;
class Image;
class Text;
} // namespace engine::ui
class StatesManager;

class StateResultPopupView : public BaseScenePopupView {
public:
    engine::Event<> OnNoThanksButtonClick;

    // Scene data.
    engine::ui::CanvasGroup* noThanksGroup = nullptr;
    engine::ui::Button* noThanksButton = nullptr;
    engine::GameObject* loadingIcon = nullptr;
    engine::GameObject* adIcon = nullptr;
    engine::GameObject* ticketIcon = nullptr;
    engine::ui::Text* priceText = nullptr;
    std::vector<engine::ui::Image*> statesImages;
    engine::ui::Color winStateColor{0.35f, 0.85f, 0.35f, 1.f};
    float noThanksDelay = 1.5f;

    void Inject(di::Injector& in) override;
    void Init() override;
    // Ticket mode: the paid button shows the ticket price; Show is the video mode.
    virtual void ShowNoRewarded() = 0;
    void SetPrice(int price);

protected:
    // The paid button of the popup (revive or doubling).
    virtual engine::ui::Button* PaidButton() const = 0;
    // Images 0..n-1 take the won colour when 1 <= n < the number of images.
    void ColorMarkers(int n);
    void ShowTicketFace();
    void StartNoThanksFadeIn();
    void StartVideoWaiting();

    StatesManager* states = nullptr;

private:
    engine::Routine NoThanksRoutine();
    engine::Routine VideoWaitingRoutine();

    std::vector<engine::ScopedConnection> clicks;
    engine::RoutineHandle noThanksRoutine;
    engine::RoutineHandle videoRoutine;
};
