// The real message and input boxes: when one closes, the window it came
// from has the activation and the focus it had before.
#include <QtTest>

#include <QApplication>
#include <QDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>
#include <functional>

#include "platform/prompts.h"

namespace {

// A window with two boxes, the second holding the focus, as a user leaves
// it before a box comes up.
struct Window {
    QDialog window;
    QLineEdit* first = new QLineEdit(&window);
    QLineEdit* second = new QLineEdit(&window);
    Window()
    {
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(first);
        layout->addWidget(second);
        window.show();
        window.activateWindow();
        second->setFocus();
    }
};

// Answers the box that comes up, once it is the active modal window (the
// box's own button has the focus by then).
void answer_when_shown(const std::function<void(QWidget*)>& answer)
{
    auto* poll = new QTimer;
    poll->setInterval(10);
    QObject::connect(poll, &QTimer::timeout, [poll, answer] {
        QWidget* box = QApplication::activeModalWidget();
        if (!box || !box->isVisible()) return;
        poll->stop();
        poll->deleteLater();
        answer(box);
    });
    poll->start();
}

} // namespace

class PromptsTest : public QObject {
    Q_OBJECT
private slots:
    void focus_comes_back_after_a_box_data();
    void focus_comes_back_after_a_box();
    void parentless_box_returns_to_the_active_window();
};

void PromptsTest::focus_comes_back_after_a_box_data()
{
    QTest::addColumn<bool>("input");
    QTest::newRow("message box") << false;
    QTest::newRow("input box") << true;
}

void PromptsTest::focus_comes_back_after_a_box()
{
    QFETCH(bool, input);
    Window w;
    QVERIFY(QTest::qWaitForWindowActive(&w.window));
    QCOMPARE(QApplication::focusWidget(), w.second);
    QtPrompts prompts(&w.window);
    QString reply;
    if (input) {
        answer_when_shown([](QWidget* box) {
            auto* dialog = qobject_cast<QInputDialog*>(box);
            QVERIFY(dialog);
            dialog->setTextValue(QStringLiteral("12"));
            dialog->accept();
        });
        reply = prompts.input(QStringLiteral("A number?"));
        QCOMPARE(reply, QStringLiteral("12"));
    } else {
        answer_when_shown([](QWidget* box) {
            auto* dialog = qobject_cast<QMessageBox*>(box);
            QVERIFY(dialog);
            dialog->accept();
        });
        prompts.message(QStringLiteral("Specified working files path does not exist."));
    }
    QApplication::processEvents();
    QCOMPARE(w.window.focusWidget(), w.second);
    QTRY_COMPARE(QApplication::activeWindow(), &w.window);
    QCOMPARE(QApplication::focusWidget(), w.second);
}

void PromptsTest::parentless_box_returns_to_the_active_window()
{
    // The program's boxes have no parent: the window active when one came
    // up gets the activation and its focus back.
    Window w;
    QVERIFY(QTest::qWaitForWindowActive(&w.window));
    QtPrompts prompts;
    answer_when_shown([](QWidget* box) {
        auto* dialog = qobject_cast<QMessageBox*>(box);
        QVERIFY(dialog);
        dialog->accept();
    });
    QCOMPARE(prompts.ask_yes_no_cancel(QStringLiteral("Save changes?")), MessageReply::cancel);
    QApplication::processEvents();
    QTRY_COMPARE(QApplication::activeWindow(), &w.window);
    QCOMPARE(QApplication::focusWidget(), w.second);
}

QTEST_MAIN(PromptsTest)
#include "test_prompts.moc"
