// The publisher SDK's pay manager, as far as the game's screens use it: the more-games page. On the
// desktop it is offered only when the publisher configuration names an https page for it.
#pragma once

namespace Qv {

class PayManager {
public:
    static PayManager& Instance();

    bool IsMoreGameBtn() const;
    void OpenMoreGame();
};

} // namespace Qv
