// The moments at which an offer popup may be tried.
#pragma once

enum class ShowingOrderPopupCase {
    OnStartLastWave = 0,
    OnStateWinPopupClose = 1,
    OnGameEntered = 2,
    OnFirstWaveEnd = 3,
    IgnoreCase = 4,
};
