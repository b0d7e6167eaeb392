#pragma once
// A synchronous publish-subscribe bus keyed by message type. Screens and a
// few managers tell each other about unlocks, prizes, coins and zoo switches
// through it without holding references to each other.
#include <any>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

namespace pawtrove {

struct MessageKeyValue {
    std::string key;
    // A text, an int, a screen identifier, a callback (std::function<void()>) or nothing.
    std::any value;

    template <class T>
    const T* As() const {
        return std::any_cast<T>(&value);
    }
};

using MessageDelegate = std::function<void(const MessageKeyValue&)>;

class MessageMgr {
  public:
    // Appends a handler; the same handler added twice runs twice.
    static void AddMsgListener(const std::string& msgType, MessageDelegate handler);
    // Calls the handlers of the type in the order they were added; handlers
    // added during the dispatch wait for the next message. A handler may send
    // messages: they are dispatched at once, nested.
    static void SendMessage(const std::string& msgType, const MessageKeyValue& kv);
    // Drops every listener of every message (a reset of the process state
    // does this too).
    static void Clear();
};

}  // namespace pawtrove
