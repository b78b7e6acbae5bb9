/*
 * Steers the keyboard through event filters that are children of the window they serve and go with
 * it. One filter turns Enter into a button click; the other moves the focus whenever the window is
 * shown. Boxes with their own Enter action carry a property that is read at each key press, so
 * marking a box works before or after enter_presses.
 */
#include "platform/focus.h"

#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

namespace {

constexpr char own_enter[] = "spanlox_own_enter";

// Watches a window's buttons and boxes for Enter (see enter_presses).
class EnterKeys : public QObject {
public:
    explicit EnterKeys(QWidget* window) : QObject(window) { setObjectName(QStringLiteral("enter_keys")); }
    QPointer<QPushButton> main_button;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress || !is_enter_key(static_cast<QKeyEvent*>(event))) return false;
        if (auto* button = qobject_cast<QPushButton*>(watched)) {
            if (button->isEnabled()) button->click();
            // A disabled button still uses up the key, so Enter on it does not go on to the main
            // button.
            return true;
        }
        // Returning false hands the key on to the box, which then emits returnPressed for its own
        // action.
        if (watched->property(own_enter).toBool()) return false;
        if (!main_button || !main_button->isVisible()) return false;
        if (main_button->isEnabled()) main_button->click();
        return true;
    }
};

// Focuses a window's first box at each showing (see opens_in_first_box).
class FirstBoxAtShowing : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show && !event->spontaneous()) focus_first_box(static_cast<QWidget*>(watched));
        return false;
    }
};

} // namespace

void opens_in_first_box(QWidget* window) { window->installEventFilter(new FirstBoxAtShowing(window)); }

bool is_enter_key(const QKeyEvent* key)
{
    if (key->key() == Qt::Key_Return) return key->modifiers() == Qt::NoModifier;
    // The keypad's Enter carries KeypadModifier itself, so that bit is masked out; Shift or Ctrl
    // remains and is refused.
    if (key->key() == Qt::Key_Enter) return (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    return false;
}

void focus_box(QLineEdit* box)
{
    if (!box) return;
    box->setFocus(Qt::TabFocusReason);
    box->selectAll();
    // Showing a window settles its focus in events still to come, which
    // can drop the selection again; it is selected once more after them.
    QMetaObject::invokeMethod(box, [box] {
        // The focus may have moved on by then, so only a box that still has it is selected again.
        // With the box as context, the call is dropped if the box is destroyed first.
        if (box->window()->focusWidget() == box) box->selectAll();
    }, Qt::QueuedConnection);
}

QLineEdit* focus_first_box(QWidget* window)
{
    if (!window) return nullptr;
    // The focus chain is a ring, so coming back to the window means that every widget was tried.
    for (QWidget* w = window->nextInFocusChain(); w && w != window; w = w->nextInFocusChain()) {
        auto* box = qobject_cast<QLineEdit*>(w);
        if (!box || box->window() != window || box->isReadOnly() || !box->isEnabled()) continue;
        // isVisibleTo asks whether the box would show along with the window, which also works
        // before the window is shown.
        if (!box->isVisibleTo(window) || !(box->focusPolicy() & Qt::TabFocus)) continue;
        focus_box(box);
        return box;
    }
    return nullptr;
}

void mark_own_enter(QLineEdit* box) { box->setProperty(own_enter, true); }

void enter_presses(QWidget* window, QPushButton* main_button)
{
    if (!window) return;
    // One watcher a window; a second call finds the first by its name.
    QObject* found = window->findChild<QObject*>(QStringLiteral("enter_keys"), Qt::FindDirectChildrenOnly);
    // The cast relies on the name alone, so no other direct child of the window may be called
    // "enter_keys".
    auto* keys = found ? static_cast<EnterKeys*>(found) : new EnterKeys(window);
    keys->main_button = main_button;
    for (QWidget* w : window->findChildren<QWidget*>()) {
        // findChildren also goes down into dialogs parented to this window; their controls belong
        // to another window.
        if (w->window() != window) continue;
        if (qobject_cast<QPushButton*>(w) || qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w))
            w->installEventFilter(keys);
    }
}
