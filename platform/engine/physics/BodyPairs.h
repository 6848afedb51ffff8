// The contacts of two bodies' compounds that each hold one box (two corpses touching): the library's own
// box-against-box test, reached without the two compound levels it passes through on the way (the same
// manifold, made and dropped at the same moments, refreshed as often, with the same contacts to the bit).
// Internal to the physics folder.
#pragma once

class btCollisionDispatcher;

namespace engine {

// Has the dispatcher meet two compounds of one box each this way (any other pair of compounds, the
// library's own way).
void UseBodyPairs(btCollisionDispatcher& dispatcher);

} // namespace engine
