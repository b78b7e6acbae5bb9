/*
 * Puts up message and input boxes for the rest of the program and hands back the answers. The
 * convenience calls fill a PromptMessage or PromptInput and pass it to message_box or input_box,
 * which hold a FocusReturn while the virtual run_message_box or run_input_box does the asking.
 * QtPrompts asks with modal Qt dialogs; ScriptedPrompts records the request and takes its answer
 * from queues. Texts keep their carriage returns on the way, and QtPrompts alone turns them into
 * line feeds, so recorded texts stay as the caller wrote them.
 */
#include "platform/prompts.h"

#include <QApplication>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>

#include "model/model.h"

namespace {

QString shown_text(QString text)
{
    // The program joins lines with a carriage return.
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    // The pair must go first: with single carriage returns replaced before it, "a\r\nb" would
    // become "a\n\nb" and show an empty line.
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

QString app_name() { return QString::fromUtf8(app_title); }

// The window active when a box comes up, and its focus: closing the box
// gives both back, so the window takes typing and shortcuts again without
// a click (the window manager may otherwise leave no window active).
class FocusReturn {
public:
    // Read before the box opens, since from then on the box itself would be the active window.
    FocusReturn() : window_(QApplication::activeWindow()), focus_(QApplication::focusWidget()) {}
    FocusReturn(const FocusReturn&) = delete;
    FocusReturn& operator=(const FocusReturn&) = delete;
    ~FocusReturn()
    {
        if (!window_ || !window_->isVisible()) return;
        window_->activateWindow();
        // The old focus widget may have been hidden, disabled or moved to another window while the
        // box was up; activating the window is then enough.
        if (!focus_ || focus_->window() != window_ || !focus_->isVisible() || !focus_->isEnabled()) return;
        focus_->setFocus(Qt::ActiveWindowFocusReason);
        if (auto* box = qobject_cast<QLineEdit*>(focus_.data())) box->selectAll();
    }

private:
    // Guarded pointers, because either widget may be deleted while the box runs its event loop;
    // they then read as null and the destructor passes over them.
    QPointer<QWidget> window_;
    QPointer<QWidget> focus_;
};

} // namespace

MessageReply Prompts::message_box(const PromptMessage& message)
{
    // Must stand before the call: it is destroyed after run_message_box has returned, when the
    // dialog is already gone.
    const FocusReturn back;
    return run_message_box(message);
}

QString Prompts::input_box(const PromptInput& input)
{
    const FocusReturn back;
    return run_input_box(input);
}

void Prompts::message(const QString& text)
{
    message_box({text, MessageButtons::ok, MessageIcon::none, app_name()});
}

bool Prompts::ask_yes_no(const QString& text, const QString& title)
{
    // Any reply but yes gives false, so a scripted cancel counts as No too.
    return message_box({text, MessageButtons::yes_no, MessageIcon::none, title.isEmpty() ? app_name() : title})
        == MessageReply::yes;
}

MessageReply Prompts::ask_yes_no_cancel(const QString& text)
{
    return message_box({text, MessageButtons::yes_no_cancel, MessageIcon::none, app_name()});
}

QString Prompts::input(const QString& prompt, const QString& title, const QString& default_text)
{
    return input_box({prompt, title.isEmpty() ? app_name() : title, default_text});
}

MessageReply Prompts::show(const EngineMessage& m)
{
    return message_box({QString::fromStdString(m.text), m.buttons, m.icon, QString::fromStdString(m.title)});
}

MessageReply QtPrompts::run_message_box(const PromptMessage& m)
{
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    switch (m.icon) {
    case MessageIcon::none: icon = QMessageBox::NoIcon; break;
    case MessageIcon::information: icon = QMessageBox::Information; break;
    case MessageIcon::warning: icon = QMessageBox::Warning; break;
    case MessageIcon::critical: icon = QMessageBox::Critical; break;
    }
    QMessageBox::StandardButtons buttons = QMessageBox::Ok;
    if (m.buttons == MessageButtons::yes_no) buttons = QMessageBox::Yes | QMessageBox::No;
    if (m.buttons == MessageButtons::yes_no_cancel) buttons = QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    QMessageBox box(icon, m.title, shown_text(m.text), buttons, parent_);
    // Escape and the close button then report Cancel rather than leaving the choice to Qt.
    if (m.buttons == MessageButtons::yes_no_cancel) box.setEscapeButton(QMessageBox::Cancel);
    const int r = box.exec();
    switch (m.buttons) {
    // Whatever is not Yes counts as no, so closing the box never passes for consent.
    case MessageButtons::yes_no: return r == QMessageBox::Yes ? MessageReply::yes : MessageReply::no;
    case MessageButtons::yes_no_cancel:
        if (r == QMessageBox::Yes) return MessageReply::yes;
        return r == QMessageBox::No ? MessageReply::no : MessageReply::cancel;
    case MessageButtons::ok: break;
    }
    return MessageReply::ok;
}

QString QtPrompts::run_input_box(const PromptInput& in)
{
    QInputDialog dialog(parent_);
    dialog.setInputMode(QInputDialog::TextInput);
    dialog.setWindowTitle(in.title);
    dialog.setLabelText(shown_text(in.prompt));
    dialog.setTextValue(in.default_text);
    // A cancelled box and an accepted empty one both give an empty text; callers treat them alike
    // unless they look further.
    if (dialog.exec() != QDialog::Accepted) return {};
    return dialog.textValue();
}

MessageReply ScriptedPrompts::run_message_box(const PromptMessage& m)
{
    messages.push_back(m);
    if (replies.empty()) return m.buttons == MessageButtons::ok ? MessageReply::ok : MessageReply::no;
    // The queued reply goes back whatever buttons the box has, so a test queues replies that fit
    // its boxes, in the order they come up.
    const MessageReply r = replies.front();
    replies.pop_front();
    return r;
}

QString ScriptedPrompts::run_input_box(const PromptInput& in)
{
    inputs.push_back(in);
    if (input_replies.empty()) return {};
    const QString r = input_replies.front();
    input_replies.pop_front();
    return r;
}

QStringList ScriptedPrompts::texts() const
{
    QStringList out;
    for (const PromptMessage& m : messages) out << m.text;
    return out;
}

void ScriptedPrompts::clear()
{
    // Unused replies go too, or a leftover one would answer the first box of the next step.
    messages.clear();
    inputs.clear();
    replies.clear();
    input_replies.clear();
}
