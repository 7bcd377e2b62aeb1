// User-action handlers run one at a time, in order: a press that reaches a
// button while a long step runs (an assistive tool's press, a programmatic
// click) waits until the handler that started the step has returned.
#include "gui/shell/longstep.h"

#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QPointer>
#include <QPushButton>
#include <QtTest>
#include <atomic>
#include <chrono>
#include <memory>
#include <thread>
#include <vector>

using namespace vardolin::gui;
using namespace std::chrono_literals;

namespace {

// What a screen reader's "press" does: the button's accessible press action,
// which clicks it after a short animation, from a timer.
bool accessiblePress(QAbstractButton* button) {
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(button);
    if (!face || !face->actionInterface())
        return false;
    face->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    return true;
}

} // namespace

class HandlerGateTest : public QObject {
    Q_OBJECT
    QStringList order;
    std::atomic<int> clicks{0}; // clicked signals seen, gate or not
    QWidget* window = nullptr;

    QPushButton* gated(const QString& name, std::function<void()> handler = {}) {
        auto* button = new QPushButton(name, window);
        button->setObjectName(name);
        connect(button, &QPushButton::clicked, this, [this] { ++clicks; });
        connectHandler(button, &QPushButton::clicked, button, [this, name, handler] {
            order << name;
            if (handler)
                handler();
        });
        return button;
    }

    // A long step during which each of `presses` runs on the GUI thread, one
    // after the other: the next once the previous one's click was emitted.
    bool stepWith(const std::vector<std::function<void()>>& presses) {
        return runLongStep([&](std::stop_token stop) {
            const auto deadline = std::chrono::steady_clock::now() + 10s;
            for (const auto& press : presses) {
                const int until = clicks + 1;
                QMetaObject::invokeMethod(qApp, press, Qt::QueuedConnection);
                while (clicks < until && !stop.stop_requested() &&
                       std::chrono::steady_clock::now() < deadline)
                    std::this_thread::sleep_for(5ms);
            }
            // Whatever the presses reached runs after the step, not in it.
            std::this_thread::sleep_for(20ms);
        });
    }

private slots:
    void init() {
        order.clear();
        window = new QWidget;
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
    }
    void cleanup() { delete window; }

    void withoutAStepAPressRunsAtOnce() {
        QPushButton* a = gated("a");
        a->click();
        QCOMPARE(order, QStringList{"a"});
        QVERIFY(accessiblePress(a));
        QTRY_COMPARE(order, (QStringList{"a", "a"}));
    }

    // The handler that started the step finishes first; the presses then run
    // once each, in the order they came, before its click has returned.
    void pressesWaitForTheHandlerThatStartedTheStep() {
        QPushButton* a = gated("a");
        QPushButton* b = gated("b");
        QStringList whenStepEnded;
        bool stepRan = false;
        QPushButton* start = gated("start", [&] {
            stepRan = stepWith(
                {[&] { QVERIFY(accessiblePress(a)); }, [&] { b->click(); }, [&] { a->click(); }});
            whenStepEnded = order;
            order << "start returns";
        });
        start->click();
        QVERIFY(stepRan);
        QCOMPARE(whenStepEnded, QStringList{"start"});
        QCOMPARE(order, (QStringList{"start", "start returns", "a", "b", "a"}));
    }

    // A step started outside any handler: the presses run once the event
    // loop is back.
    void pressesDuringAStepOutsideAHandler() {
        QPushButton* a = gated("a");
        QPushButton* b = gated("b");
        QVERIFY(
            stepWith({[&] { QVERIFY(accessiblePress(a)); }, [&] { QVERIFY(accessiblePress(b)); }}));
        QCOMPARE(order, QStringList{});
        QTRY_COMPARE(order, (QStringList{"a", "b"}));
        QTest::qWait(50);
        QCOMPARE(order.size(), 2);
    }

    // A waiting handler may run a step of its own: what arrives during it
    // joins the end of the line.
    void aWaitingHandlersStepQueuesBehindTheOthers() {
        QPushButton* b = gated("b");
        QPushButton* c = gated("c");
        QPushButton* a = gated("a", [&] {
            QVERIFY(stepWith({[&] { b->click(); }}));
            order << "a returns";
        });
        QVERIFY(stepWith({[&] { a->click(); }, [&] { c->click(); }}));
        QTRY_COMPARE(order, (QStringList{"a", "a returns", "c", "b"}));
    }

    // A signal's arguments are taken when it is emitted; a handler whose
    // window has gone meanwhile does not run.
    void argumentsAreCopiedAndGoneHandlersDropped() {
        auto* select = new QComboBox(window);
        connectHandler(select, &QComboBox::textActivated, select,
                       [this](const QString& text) { order << text; });
        auto* other = new QWidget;
        QPointer<QWidget> guard(other);
        auto* dropped = new QPushButton(other);
        connectHandler(dropped, &QPushButton::clicked, other, [this] { order << "dropped"; });
        connect(dropped, &QPushButton::clicked, this, [this] { ++clicks; });
        QVERIFY(stepWith({[&] {
            QString text = QStringLiteral("以太网");
            emit select->textActivated(text);
            text = QStringLiteral("changed");
            dropped->click();
            delete other;
        }}));
        QVERIFY(!guard);
        QTRY_COMPARE(order, QStringList{"以太网"});
        QTest::qWait(50);
        QCOMPARE(order, QStringList{"以太网"});
    }
};

QTEST_MAIN(HandlerGateTest)
#include "handlergate_test.moc"
