#include "game/core/MessageMgr.h"

#include <memory>

#include "engine/core/Globals.h"

namespace pawtrove {

namespace {
// Each list is shared so a dispatch can hold the list it started with while
// a handler appends to the live one.
using HandlerList = std::vector<std::shared_ptr<MessageDelegate>>;
std::unordered_map<std::string, HandlerList>& Msgs() {
    static engine::Global<std::unordered_map<std::string, HandlerList>> dicMsgs{"pawtrove::MessageMgr"};
    return *dicMsgs;
}
}  // namespace

void MessageMgr::AddMsgListener(const std::string& msgType, MessageDelegate handler) {
    Msgs()[msgType].push_back(std::make_shared<MessageDelegate>(std::move(handler)));
}

void MessageMgr::SendMessage(const std::string& msgType, const MessageKeyValue& kv) {
    auto it = Msgs().find(msgType);
    if (it == Msgs().end() || it->second.empty()) return;
    HandlerList snapshot = it->second;
    for (auto& h : snapshot)
        if (h && *h) (*h)(kv);
}

void MessageMgr::Clear() {
    Msgs().clear();
}

}  // namespace pawtrove
