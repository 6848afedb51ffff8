// The customer-support desk's stand-in: whether it is ready, its conversation window and its questions
// page (recorded, since no desk exists here), and the count of unread answers, delivered to a callback
// on a later frame call of Deliver (set by a run or a test; 0 by default).
#pragma once
#include <functional>
#include <string>
#include <vector>

namespace sdk {

class SupportDesk {
public:
    static bool IsInitialized();
    static void SetInitialized(bool initialized);

    static void OpenConversation();
    static void OpenFaq();
    // "conversation" and "faq", in the order asked.
    static const std::vector<std::string>& Opened();

    static void RequestUnreadMessagesCount(std::function<void(int)> callback);
    static int UnreadCountRequests();
    static void SetUnreadCount(int count);
    // Answers the waiting requests.
    static void Deliver();

    static void Reset();
};

} // namespace sdk
