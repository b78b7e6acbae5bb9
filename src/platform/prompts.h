#pragma once

#include <QString>
#include <QStringList>
#include <deque>
#include <vector>

#include "model/messages.h"

class QWidget;

// Every message box and input box of the program goes through here, so the
// windows can be driven headless with scripted answers.
//
// Texts keep the program's own line breaks (a carriage return between
// lines); the Qt implementation shows them as line breaks.

struct PromptMessage {
    QString text;
    MessageButtons buttons = MessageButtons::ok;
    MessageIcon icon = MessageIcon::none;
    QString title;
};

struct PromptInput {
    QString prompt;
    QString title;
    QString default_text;
};

class Prompts : public MessageSink {
public:
    // When a box closes, the window that was active gets the focus back
    // where it was; a text box there has its text selected, so what the
    // user types next replaces the value the box was about.
    MessageReply message_box(const PromptMessage& message);
    // The reply, or an empty text when the user cancels.
    QString input_box(const PromptInput& input);

    // A message with an OK button and the application's title.
    void message(const QString& text);
    // A question with Yes and No buttons; true for Yes.
    bool ask_yes_no(const QString& text, const QString& title);
    // A question with Yes, No and Cancel buttons and the application's
    // title; closing the box is Cancel.
    MessageReply ask_yes_no_cancel(const QString& text);
    // An input box with the application's title when none is given.
    QString input(const QString& prompt, const QString& title = {}, const QString& default_text = {});

    // The engine's messages.
    MessageReply show(const EngineMessage& message) final;

protected:
    virtual MessageReply run_message_box(const PromptMessage& message) = 0;
    virtual QString run_input_box(const PromptInput& input) = 0;
};

class QtPrompts : public Prompts {
public:
    explicit QtPrompts(QWidget* parent = nullptr) : parent_(parent) {}
    void set_parent(QWidget* parent) { parent_ = parent; }

protected:
    MessageReply run_message_box(const PromptMessage& message) override;
    QString run_input_box(const PromptInput& input) override;

private:
    QWidget* parent_;
};

// For tests: records every box shown and answers from queues. An empty
// queue answers OK (No for a question, with or without Cancel) and Cancel
// for an input box.
class ScriptedPrompts : public Prompts {
public:
    std::vector<PromptMessage> messages;
    std::vector<PromptInput> inputs;
    std::deque<MessageReply> replies;
    std::deque<QString> input_replies;

    // The texts of the messages shown, in order.
    QStringList texts() const;
    void clear();

protected:
    MessageReply run_message_box(const PromptMessage& message) override;
    QString run_input_box(const PromptInput& input) override;
};
