// The publisher activity's answers the game's screens read. On the desktop the activity is the
// publisher configuration: the support contact is its e-mail, else its messenger contact, else none.
#pragma once
#include <string>

namespace QVTOOL {

class CallActivity {
public:
    // "客服邮箱:" and the e-mail, else "客服IM:" and the messenger contact, else the empty text. The
    // text comes from outside: show it as plain text.
    static std::string GetEmial();
};

} // namespace QVTOOL
