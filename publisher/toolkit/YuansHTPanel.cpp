/*
 * Keeps a blocker count and a shown flag in one function-local state that every method goes
 * through.
 */
#include "publisher/toolkit/YuansHTPanel.h"

namespace QVTOOL {

namespace {
struct State {
    int htNumber = 1;
    bool yuansState = false;
};
State& S() {
    static State s;
    return s;
}
} // namespace

bool YuansHTPanel::HTState() {
    return S().htNumber == 0;
}

void YuansHTPanel::HTState(bool value) {
    // From 1, true gives 0, a second true leaves it at 0, and false then gives 1.
    if (S().htNumber != 0 || !value) S().htNumber += value ? -1 : 1;
}

int YuansHTPanel::HtNumber() {
    return S().htNumber;
}

void YuansHTPanel::SetYuans(bool state, YUANSTYPE) {
    if (state != S().yuansState) S().yuansState = state;
}

bool YuansHTPanel::IsYuansShown() {
    return S().yuansState;
}

void YuansHTPanel::Reset() {
    S() = State{};
}

} // namespace QVTOOL
