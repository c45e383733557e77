// SPDX-License-Identifier: GPL-3.0-or-later
#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <functional>
#include <optional>

#include "platform/widgets/message_box.h"

// Where the window system knows nothing of a box's modality, the box asks it for the keyboard
// back when another window of the program takes it, and says when it has it; nothing is asked
// for the box's own windows or for no window, nor with no registration standing.
class MessageBoxHooksTest : public QObject {
    Q_OBJECT

private slots:
    void focusReports_data();
    void focusReports();
    void registrationEnds();
};

namespace {
enum class FocusTo { Box, BoxOwnWindow, NoWindow, OtherWindow };

struct Counts {
    int focused = 0;
    int lost = 0;
};

// Opens a box over `parent` and, while it is open, reports the keyboard going to `to`.
void reportWhileOpen(QWidget& parent, QWindow& other, FocusTo to) {
    QTimer::singleShot(0, &parent, [&other, to] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr || !QTest::qWaitForWindowActive(box)) {
            return;
        }
        QWindow own;
        own.setTransientParent(box->windowHandle());
        QWindow* focus = nullptr;
        switch (to) {
            case FocusTo::Box:
                focus = box->windowHandle();
                break;
            case FocusTo::BoxOwnWindow:
                focus = &own;
                break;
            case FocusTo::NoWindow:
                break;
            case FocusTo::OtherWindow:
                focus = &other;
                break;
        }
        // What the window system would say.
        emit qGuiApp->focusWindowChanged(focus);
        box->accept();
    });
    platform::showMessage(&parent, QStringLiteral("Manca la Scelta della Figura"));
}
}  // namespace

Q_DECLARE_METATYPE(FocusTo)

void MessageBoxHooksTest::focusReports_data() {
    QTest::addColumn<FocusTo>("to");
    QTest::addColumn<int>("focused");
    QTest::addColumn<int>("lost");
    QTest::newRow("the box") << FocusTo::Box << 1 << 0;
    QTest::newRow("a window whose transient parent is the box") << FocusTo::BoxOwnWindow << 1 << 0;
    QTest::newRow("no window") << FocusTo::NoWindow << 0 << 0;
    QTest::newRow("another window of the program") << FocusTo::OtherWindow << 0 << 1;
}

void MessageBoxHooksTest::focusReports() {
    QFETCH(FocusTo, to);
    QFETCH(int, focused);
    QFETCH(int, lost);
    Counts counts;
    const platform::MessageBoxRegistration registration({
        [&](QWidget*) { ++counts.focused; },
        [&](QWidget*) { ++counts.lost; },
    });
    QWidget parent;
    parent.show();
    QVERIFY(QTest::qWaitForWindowActive(&parent));
    QWindow other;
    reportWhileOpen(parent, other, to);
    QCOMPARE(counts.lost, lost);
    QCOMPARE(counts.focused, focused);
}

void MessageBoxHooksTest::registrationEnds() {
    Counts outer;
    QWidget parent;
    parent.show();
    QVERIFY(QTest::qWaitForWindowActive(&parent));
    QWindow other;
    std::optional<platform::MessageBoxRegistration> outerRegistration;
    outerRegistration.emplace(platform::MessageBoxHooks{{}, [&](QWidget*) { ++outer.lost; }});
    {
        Counts inner;
        const platform::MessageBoxRegistration innerRegistration(
            {{}, [&](QWidget*) { ++inner.lost; }});
        reportWhileOpen(parent, other, FocusTo::OtherWindow);
        QCOMPARE(inner.lost, 1);
        QCOMPARE(outer.lost, 0);
    }
    // The earlier registration stands again.
    reportWhileOpen(parent, other, FocusTo::OtherWindow);
    QCOMPARE(outer.lost, 1);
    outerRegistration.reset();
    QVERIFY(platform::currentMessageBoxHooks() == nullptr);
    reportWhileOpen(parent, other, FocusTo::OtherWindow);
    QCOMPARE(outer.lost, 1);
}

QTEST_MAIN(MessageBoxHooksTest)
#include "message_box_hooks_test.moc"
