/*
 * Records support requests in one static State and answers unread-count callbacks on demand.
 * RequestUnreadMessagesCount only queues a callback; Deliver later calls the queued ones with the
 * stored count.
 */
#include "sdk/support/SupportDesk.h"

namespace sdk {

namespace {
struct State {
    bool initialized = true;
    int unread = 0;
    int requests = 0;
    std::vector<std::string> opened;
    std::vector<std::function<void(int)>> waiting;
};
State& S() {
    static State s;
    return s;
}
} // namespace

bool SupportDesk::IsInitialized() {
    return S().initialized;
}
void SupportDesk::SetInitialized(bool initialized) {
    S().initialized = initialized;
}
void SupportDesk::OpenConversation() {
    S().opened.emplace_back("conversation");
}
void SupportDesk::OpenFaq() {
    S().opened.emplace_back("faq");
}
const std::vector<std::string>& SupportDesk::Opened() {
    return S().opened;
}

void SupportDesk::RequestUnreadMessagesCount(std::function<void(int)> callback) {
    // A request with an empty callback is counted but not queued.
    ++S().requests;
    if (callback) S().waiting.push_back(std::move(callback));
}

int SupportDesk::UnreadCountRequests() {
    return S().requests;
}
void SupportDesk::SetUnreadCount(int count) {
    S().unread = count;
}

void SupportDesk::Deliver() {
    // Taken out first, so a callback that asks again joins the next delivery instead of changing
    // the vector being walked.
    auto waiting = std::move(S().waiting);
    S().waiting.clear();
    for (auto& callback : waiting)
        callback(S().unread);
}

void SupportDesk::Reset() {
    S() = State{};
}

} // namespace sdk
