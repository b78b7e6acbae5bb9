#pragma once

#include <string>

// How the engine asks the user something without knowing the windowing
// system: the caller passes in an implementation (message boxes in the
// program, a scripted one in tests).

enum class MessageButtons { ok, yes_no, yes_no_cancel };
enum class MessageIcon { none, information, warning, critical };
enum class MessageReply { ok, yes, no, cancel };

struct EngineMessage {
    std::string text;
    MessageButtons buttons = MessageButtons::ok;
    MessageIcon icon = MessageIcon::none;
    std::string title;
};

class MessageSink {
public:
    virtual ~MessageSink() = default;
    virtual MessageReply show(const EngineMessage& message) = 0;
};
