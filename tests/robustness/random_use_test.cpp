// SPDX-License-Identifier: GPL-3.0-or-later
#include <QLocale>
#include <QTest>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <thread>

#include "platform/widgets/fonts.h"
#include "random_actions.h"
#include "use_session.h"

// Thousands of random actions on the real windows, from fixed random start
// values; every rule is checked after every step. On a failure the report
// names the start value and the shortest action sequence found that still
// breaks the same rule.
//
// PARABOLOIDE_SOAK=1 in the environment makes it a soak: 20 other start
// values, 10,000 actions each. The test command leaves it off; run it as
//   PARABOLOIDE_SOAK=1 QT_QPA_PLATFORM=offscreen build/tests/robustness/random_use_test
// (ctest would stop it after its 600 s), or a part of it by naming start
// values: rulesHoldThroughRandomUse:"random start value 1001".
class RandomUseTest : public QObject {
    Q_OBJECT

public:
    RandomUseTest();

private slots:
    void initTestCase();
    void rulesHoldThroughRandomUse_data();
    void rulesHoldThroughRandomUse();
};

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#elif defined(__has_feature)
constexpr bool kSanitized = __has_feature(address_sanitizer);
#else
constexpr bool kSanitized = false;
#endif

// Under the sanitizers every plot is many times slower: fewer actions, but
// enough for every start value to reach the plot window many times.
constexpr int kActionsPerStart = kSanitized ? 3000 : 4000;
constexpr int kSoakStarts = 20;
constexpr int kSoakActionsPerStart = 10000;

bool soaking() {
    return qEnvironmentVariableIntValue("PARABOLOIDE_SOAK") == 1;
}
constexpr int kStepLimitMs = kSanitized ? 60000 : 15000;
// Shrinking replays the failing sequence many times; it stops after this.
constexpr int kShrinkBudgetMs = 120000;

struct Failure {
    int step = 0;  // index of the action after which the rule broke
    Broken broken;
};

// Aborts with the random start value and the action when one step hangs,
// since a hang would otherwise end the test without saying where.
class StallWatchdog {
public:
    explicit StallWatchdog(std::chrono::milliseconds limit)
        : limit_(limit), thread_([this] { watch(); }) {}
    ~StallWatchdog() {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        wake_.notify_one();
        thread_.join();
    }
    void stepping(const QString& where) {
        std::lock_guard lock(mutex_);
        where_ = where.toStdString();
        last_ = std::chrono::steady_clock::now();
    }

private:
    void watch() {
        std::unique_lock lock(mutex_);
        last_ = std::chrono::steady_clock::now();
        while (!wake_.wait_for(lock, std::chrono::seconds(1), [this] { return stopping_; })) {
            if (std::chrono::steady_clock::now() - last_ > limit_) {
                std::fprintf(stderr, "no progress for %lld ms at %s\n",
                             static_cast<long long>(limit_.count()), where_.c_str());
                std::abort();
            }
        }
    }
    std::chrono::milliseconds limit_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::chrono::steady_clock::time_point last_;
    std::string where_;
    bool stopping_ = false;
    std::thread thread_;
};

struct Totals {
    int performed = 0;
    int runs = 0;
    int plots = 0;
    int clicksBehind = 0;
};

// The actions from a fresh start of the program, each run after the last.
std::optional<Failure> replay(const std::vector<Action>& actions, StallWatchdog& watchdog,
                              const QString& label, Totals* totals = nullptr) {
    UseSession session(kStepLimitMs);
    std::optional<Failure> failure;
    for (std::size_t i = 0; i < actions.size(); ++i) {
        watchdog.stepping(
            QStringLiteral("%1, action %2: %3").arg(label).arg(i + 1).arg(describe(actions[i])));
        if (auto broken = session.perform(actions[i])) {
            failure = Failure{static_cast<int>(i), *broken};
            break;
        }
    }
    if (totals != nullptr) {
        *totals =
            Totals{session.performed(), session.runs(), session.plots(), session.clicksBehind()};
    }
    return failure;
}

// Drops ever smaller runs of actions while the same rule still breaks.
std::vector<Action> shrink(std::vector<Action> actions, const QString& rule,
                           StallWatchdog& watchdog) {
    QElapsedTimer budget;
    budget.start();
    for (std::size_t chunk = actions.size() / 2; chunk >= 1; chunk /= 2) {
        for (std::size_t at = 0; at + chunk <= actions.size();) {
            if (budget.elapsed() > kShrinkBudgetMs) {
                return actions;
            }
            std::vector<Action> shorter(actions.begin(), actions.begin() + at);
            shorter.insert(shorter.end(), actions.begin() + at + chunk, actions.end());
            const auto failure = replay(shorter, watchdog, QStringLiteral("shrinking"));
            if (failure && failure->broken.rule == rule) {
                shorter.resize(static_cast<std::size_t>(failure->step) + 1);
                actions = std::move(shorter);
            } else {
                at += chunk;
            }
        }
    }
    return actions;
}

QString report(std::uint32_t start, const Failure& failure, const std::vector<Action>& shortest) {
    QString text = QStringLiteral(
                       "random start value %1: \"%2\" broken after action %3 (%4)\n"
                       "shortest sequence found, %5 actions:")
                       .arg(start)
                       .arg(failure.broken.rule)
                       .arg(failure.step + 1)
                       .arg(failure.broken.detail)
                       .arg(shortest.size());
    for (std::size_t i = 0; i < shortest.size(); ++i) {
        text += QStringLiteral("\n  %1. %2").arg(i + 1).arg(describe(shortest[i]));
    }
    return text;
}

}  // namespace

namespace {
// The offscreen platform cannot raise windows and says so each time a window
// is shown: thousands of times here. Everything else is passed on.
QtMessageHandler passOn = nullptr;
void quietPlatform(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (!message.startsWith(QStringLiteral("This plugin does not support"))) {
        passOn(type, context, message);
    }
}
}  // namespace

RandomUseTest::RandomUseTest() {
    // Qt Test gives a whole test function, all its start values, five
    // minutes; a soak takes longer. Qt reads this once the tests begin.
    if (soaking() && !qEnvironmentVariableIsSet("QTEST_FUNCTION_TIMEOUT")) {
        qputenv("QTEST_FUNCTION_TIMEOUT", QByteArray::number(4 * 3600 * 1000));
    }
}

void RandomUseTest::initTestCase() {
    passOn = qInstallMessageHandler(quietPlatform);
    platform::installFontSubstitutes();
    QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
}

void RandomUseTest::rulesHoldThroughRandomUse_data() {
    QTest::addColumn<std::uint32_t>("start");
    QTest::addColumn<int>("count");
    if (soaking()) {
        for (std::uint32_t start = 1001; start < 1001 + kSoakStarts; ++start) {
            QTest::addRow("random start value %u", start) << start << kSoakActionsPerStart;
        }
        return;
    }
    for (std::uint32_t start : {1u, 20240501u, 31337u, 4242u, 977u}) {
        QTest::addRow("random start value %u", start) << start << kActionsPerStart;
    }
}

void RandomUseTest::rulesHoldThroughRandomUse() {
    QFETCH(std::uint32_t, start);
    QFETCH(int, count);
    QElapsedTimer elapsed;
    elapsed.start();
    const std::vector<Action> actions = randomActions(start, count);
    StallWatchdog watchdog(std::chrono::milliseconds(2 * kStepLimitMs));
    const QString label = QStringLiteral("random start value %1").arg(start);
    Totals totals;
    const auto failure = replay(actions, watchdog, label, &totals);
    if (failure) {
        const std::vector<Action> failing(actions.begin(), actions.begin() + failure->step + 1);
        QFAIL(qPrintable(report(start, *failure, shrink(failing, failure->broken.rule, watchdog))));
    }
    qInfo(
        "%s: %d actions drawn, %d possible and done (%d clicks on a window behind), "
        "%d runs of the program, %d plots checked, %.1f s",
        qPrintable(label), count, totals.performed, totals.clicksBehind, totals.runs, totals.plots,
        elapsed.elapsed() / 1000.0);
    // A sequence that never reached the plot window would prove little.
    QVERIFY(totals.plots > 20);
}

QTEST_MAIN(RandomUseTest)
#include "random_use_test.moc"
