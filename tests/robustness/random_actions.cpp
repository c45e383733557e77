// SPDX-License-Identifier: GPL-3.0-or-later
#include "random_actions.h"

#include <QAbstractSlider>
#include <array>
#include <random>

namespace {

using Kind = Action::Kind;

// The standard distributions may differ between libraries; the engine's own
// numbers do not, so the remainder keeps a sequence the same everywhere.
int pick(std::mt19937& random, int count) {
    // The engine's numbers are unsigned, so the remainder lies in 0 to count - 1: 4294967295 with
    // a count of 20 gives 15. The count must be positive, because zero would divide by zero.
    return static_cast<int>(random() % static_cast<std::uint32_t>(count));
}

// Takes exactly one number from the engine. N is deduced from the table, so adding or removing a
// text changes the remainder, and with it what an existing start value produces.
template <std::size_t N>
QString oneOf(std::mt19937& random, const std::array<const char*, N>& texts) {
    return QString::fromUtf8(texts[static_cast<std::size_t>(pick(random, N))]);
}

// A number as a student might type it: mostly in the Italian notation the
// fields read, sometimes in the English one they refuse.
QString typedNumber(std::mt19937& random) {
    // Runs from -200 to 199.
    const int whole = pick(random, 400) - 200;
    // Appended as a plain integer without leading zeros: 5 becomes ",5" and not ",005".
    const int decimals = pick(random, 1000);
    // Eight equal chances: two for whole numbers, two for a decimal comma, two for an exponent,
    // one for comma and exponent, one for a decimal point. The branches draw different amounts
    // from the engine, so changing one shifts everything drawn after it.
    switch (pick(random, 8)) {
        case 0:
        case 1:
            return QString::number(whole);
        case 2:
        case 3:
            return QStringLiteral("%1,%2").arg(whole).arg(decimals);
        case 4:
        case 5:
            return QStringLiteral("%1e%2").arg(whole).arg(pick(random, 40) - 20);
        case 6:
            // The exponent runs from -350 to 349, past both ends of a double: 12,5E340 is too
            // large for one and 12,5E-345 too small.
            return QStringLiteral("%1,%2E%3").arg(whole).arg(decimals).arg(pick(random, 700) - 350);
        default:
            return QStringLiteral("%1.%2").arg(whole).arg(decimals);
    }
}

// Texts at the edges of what a double holds, or of what counts as a number.
QString unusualText(std::mt19937& random) {
    static constexpr std::array<const char*, 40> kTexts{"0",
                                                        "-0",
                                                        "1e-300",
                                                        "-1e-300",
                                                        "1e154",
                                                        "-1e154",
                                                        "1e300",
                                                        "-1e300",
                                                        "1,7976931348623157e308",
                                                        "-1,7976931348623157e308",
                                                        "4,9e-324",
                                                        "1e309",
                                                        "1e-400",
                                                        "nan",
                                                        "NaN",
                                                        "inf",
                                                        "-inf",
                                                        "Infinity",
                                                        "\u221e",
                                                        "",
                                                        " ",
                                                        "   ",
                                                        "\t",
                                                        " 45 ",
                                                        "abc",
                                                        "dieci",
                                                        "e",
                                                        "e5",
                                                        "-",
                                                        "+",
                                                        ",",
                                                        "1.000",
                                                        "1.000,5",
                                                        "1,000.5",
                                                        "1\u00a0000",
                                                        "\u22125",
                                                        "\u0663\u0664",
                                                        "\uff14\uff15",
                                                        "\U0001F600",
                                                        "1e1000000000"};
    return oneOf(random, kTexts);
}

// Any characters at all, mostly those numbers are made of.
QString jumble(std::mt19937& random) {
    // Each piece is one UTF-16 unit, so picking by index cannot split a character. Ten of the 22
    // pieces are digits.
    static const QString kPieces = QStringLiteral("0123456789,.-+eE \u00a0x\u00e8\u2212\u200b");
    QString text;
    // Between 0 and 11 pieces, so the text can also come out empty.
    const int length = pick(random, 12);
    for (int i = 0; i < length; ++i) {
        text += kPieces[pick(random, static_cast<int>(kPieces.size()))];
    }
    // One text in ten gets the extra unit, which falls in 0xd800 to 0xdfff. It stays unpaired
    // because no piece is a surrogate and nothing follows it.
    if (pick(random, 10) == 0) {
        text += QChar(static_cast<char16_t>(0xd800 + pick(random, 0x800)));  // a lone surrogate
    }
    return text;
}

// Out of 20, the numbers 0 to 15 give a typed number (80 %), 16 to 18 an unusual text (15 %) and
// 19 a jumble (5 %).
QString fieldText(std::mt19937& random) {
    const int kind = pick(random, 20);
    if (kind < 16) {
        return typedNumber(random);
    }
    return kind < 19 ? unusualText(random) : jumble(random);
}

// How often each kind comes, out of the total of this table: mostly the
// parameter window, rarely the end.
struct Weight {
    Kind kind;
    int weight;
};
// The weights add up to 112, so ParametersAvanti with 16 comes once in seven actions. A kind
// without a row would not be drawn. Changing a weight or the order of the rows changes the actions
// that every start value stands for.
constexpr std::array<Weight, 21> kWeights{{
    {Kind::IntroAvanti, 3},
    {Kind::ScrollTo, 6},
    {Kind::ScrollStep, 4},
    {Kind::CalibrationOk, 7},
    {Kind::CalibrationHint, 1},
    {Kind::TypeText, 22},
    {Kind::KeyIn, 4},
    {Kind::ChooseEllipse, 5},
    {Kind::ChooseHyperbola, 5},
    {Kind::ParametersAvanti, 16},
    {Kind::Riprendi, 6},
    {Kind::CancellaRiprendi, 3},
    {Kind::BringToFront, 10},
    {Kind::CloseThroughFrame, 1},
    {Kind::Esci, 1},
    {Kind::ClickBehind, 10},
    {Kind::PictureMenu, 2},
    {Kind::CopyPicture, 2},
    {Kind::SavePicture, 2},
    {Kind::PrintPicture, 1},
    {Kind::PrintRelief, 1},
}};

// The controls a click behind may land on, as often as a student would
// press them; ESCI rarely, since it ends the run.
struct TargetWeight {
    ClickTarget target;
    int weight;
    // The wording describe() prints for a ClickBehind action.
    const char* name;
};
// Rows must stand in the order of the ClickTarget enumerators. The weights add up to 45, so the
// three ESCI buttons together take one click in fifteen.
constexpr std::array<TargetWeight, 15> kTargets{{
    {ClickTarget::IntroAvanti, 3, "Form1 AVANTI"},
    {ClickTarget::CalibrationOk, 6, "Form2 OK - continua"},
    {ClickTarget::CalibrationHint, 1, "Form2 KLICCARE button"},
    {ClickTarget::BarLeftArrow, 2, "Form2 scroll bar left arrow"},
    {ClickTarget::BarRightArrow, 3, "Form2 scroll bar right arrow"},
    {ClickTarget::BarTroughLeft, 2, "Form2 scroll bar trough, left third"},
    {ClickTarget::BarTroughRight, 3, "Form2 scroll bar trough, right third"},
    {ClickTarget::ParametersAvanti, 8, "Form3 AVANTI"},
    {ClickTarget::Ellipse, 2, "Form3 Ellisse o Circonferenza"},
    {ClickTarget::Hyperbola, 2, "Form3 Iperbole"},
    {ClickTarget::Riprendi, 5, "Form4 RIPRENDI"},
    {ClickTarget::CancellaRiprendi, 5, "Form4 Cancella e riprendi"},
    {ClickTarget::CalibrationEsci, 1, "Form2 ESCI"},
    {ClickTarget::ParametersEsci, 1, "Form3 ESCI"},
    {ClickTarget::PlotEsci, 1, "Form4 ESCI"},
}};

// describe() finds a target's name at its number.
constexpr bool targetsInOrder() {
    for (std::size_t i = 0; i < kTargets.size(); ++i) {
        if (static_cast<std::size_t>(kTargets[i].target) != i) {
            return false;
        }
    }
    return true;
}
// Moving a row out of the enum's order stops the build, instead of letting failure reports name
// the wrong control.
static_assert(targetsInOrder());

// Draws a number below the sum of the weights and walks the rows, subtracting each weight until
// the rest fits. With 10 drawn: less 3 is 7, less 6 is 1, less 1 is 0, and 0 is below
// BarLeftArrow's 2, so that target is returned, as the number an Action carries.
int randomTarget(std::mt19937& random) {
    int total = 0;
    for (const TargetWeight& t : kTargets) {
        total += t.weight;
    }
    int left = pick(random, total);
    for (const TargetWeight& t : kTargets) {
        if (left < t.weight) {
            return static_cast<int>(t.target);
        }
        left -= t.weight;
    }
    // The drawn number is below the total, so the loop has already returned; this line only gives
    // the function a value on every path.
    return static_cast<int>(ClickTarget::ParametersAvanti);
}

// The same walk as in randomTarget(). The first five rows add up to 21, so the numbers 21 to 42
// give TypeText, which is its 22 out of 112.
Kind randomKind(std::mt19937& random) {
    int total = 0;
    for (const Weight& w : kWeights) {
        total += w.weight;
    }
    int left = pick(random, total);
    for (const Weight& w : kWeights) {
        if (left < w.weight) {
            return w.kind;
        }
        left -= w.weight;
    }
    return Kind::TypeText;
}

// Kinds without a case of their own keep number 0 and an empty text. How much is drawn from the
// engine depends on the kind, so an extra draw in one case changes all later actions of the same
// start value.
Action randomAction(std::mt19937& random) {
    Action action;
    action.kind = randomKind(random);
    switch (action.kind) {
        case Kind::ScrollTo:
            action.number = 1 + pick(random, 30);
            break;
        case Kind::ScrollStep: {
            // The action stores the QAbstractSlider value itself and not the index into this
            // table, so it can be handed straight to triggerAction(). SliderNoAction and
            // SliderMove are left out.
            static constexpr std::array<int, 6> kSteps{
                QAbstractSlider::SliderSingleStepAdd, QAbstractSlider::SliderSingleStepSub,
                QAbstractSlider::SliderPageStepAdd,   QAbstractSlider::SliderPageStepSub,
                QAbstractSlider::SliderToMinimum,     QAbstractSlider::SliderToMaximum};
            action.number = kSteps[static_cast<std::size_t>(pick(random, 6))];
            break;
        }
        case Kind::TypeText:
            // The range must match the five fields of fieldBox() and fieldName(), which index
            // their tables without a check. Field and text are drawn in separate statements, which
            // fixes their order.
            action.number = pick(random, 5);
            action.text = fieldText(random);
            break;
        case Kind::KeyIn:
            action.number = pick(random, 5);
            // Keeps the first one to four characters, so a number may stop halfway: "12e-5" cut to
            // three is "12e". The number is drawn before the length, since C++17 evaluates the
            // object of a call before its arguments.
            action.text = typedNumber(random).left(1 + pick(random, 4));
            break;
        case Kind::BringToFront:
        case Kind::CloseThroughFrame:
            action.number = pick(random, 4);
            break;
        case Kind::Esci:
            // Starts at 1 because the number is a window index and Form1, index 0, has no ESCI
            // action.
            action.number = 1 + pick(random, 3);
            break;
        case Kind::ClickBehind:
            // Here the number is a ClickTarget; clickedAction() turns it back into the action it
            // stands for.
            action.number = randomTarget(random);
            break;
        case Kind::SavePicture:
            action.number = pick(random, 3);
            break;
        case Kind::PrintPicture:
        case Kind::PrintRelief:
            action.number = pick(random, 2);
            break;
        default:
            break;
    }
    return action;
}

QString escaped(const QString& text) {
    QString out;
    for (QChar c : text) {
        if (c.unicode() >= 0x20 && c.unicode() < 0x7f && c != QLatin1Char('"')) {
            out += c;
        } else {
            out += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
        }
    }
    return QLatin1Char('"') + out + QLatin1Char('"');
}

// The field must be 0 to 4, in the same order as fieldBox().
const char* fieldName(int field) {
    static constexpr std::array<const char*, 5> kNames{"Text1 (q)", "Text2 (m)", "Text3 (p)",
                                                       "Text6 (alfa)", "Text7 (beta)"};
    return kNames[static_cast<std::size_t>(field)];
}

}  // namespace

// The switch has no default, so a compiler can warn when a new target lacks a case.
// UseSession::windowFor() relies on the result to find the window a click belongs to.
Action clickedAction(ClickTarget target) {
    switch (target) {
        case ClickTarget::IntroAvanti:
            return {Kind::IntroAvanti, 0, {}};
        case ClickTarget::CalibrationOk:
            return {Kind::CalibrationOk, 0, {}};
        case ClickTarget::CalibrationHint:
            return {Kind::CalibrationHint, 0, {}};
        case ClickTarget::BarLeftArrow:
            return {Kind::ScrollStep, QAbstractSlider::SliderSingleStepSub, {}};
        case ClickTarget::BarRightArrow:
            return {Kind::ScrollStep, QAbstractSlider::SliderSingleStepAdd, {}};
        case ClickTarget::BarTroughLeft:
            return {Kind::ScrollStep, QAbstractSlider::SliderPageStepSub, {}};
        case ClickTarget::BarTroughRight:
            return {Kind::ScrollStep, QAbstractSlider::SliderPageStepAdd, {}};
        case ClickTarget::ParametersAvanti:
            return {Kind::ParametersAvanti, 0, {}};
        case ClickTarget::Ellipse:
            return {Kind::ChooseEllipse, 0, {}};
        case ClickTarget::Hyperbola:
            return {Kind::ChooseHyperbola, 0, {}};
        case ClickTarget::Riprendi:
            return {Kind::Riprendi, 0, {}};
        case ClickTarget::CancellaRiprendi:
            return {Kind::CancellaRiprendi, 0, {}};
        case ClickTarget::CalibrationEsci:
            // For ESCI the number is the window's index counted from Form1 as 0, so Form2 is 1.
            return {Kind::Esci, 1, {}};
        case ClickTarget::ParametersEsci:
            return {Kind::Esci, 2, {}};
        case ClickTarget::PlotEsci:
            return {Kind::Esci, 3, {}};
    }
    // Reached only by a value outside the enum; it gives a default Action, which is IntroAvanti.
    return {};
}

// One engine runs through the whole sequence, so a shorter sequence is the beginning of a longer
// one with the same start. The count must not be negative: converted to size_t it would be huge
// and reserve() would throw.
std::vector<Action> randomActions(std::uint32_t start, int count) {
    std::mt19937 random(start);
    std::vector<Action> actions;
    actions.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        actions.push_back(randomAction(random));
    }
    return actions;
}

QString describe(const Action& action) {
    switch (action.kind) {
        case Kind::IntroAvanti:
            return QStringLiteral("Form1 AVANTI");
        case Kind::ScrollTo:
            return QStringLiteral("Form2 scroll bar to %1").arg(action.number);
        case Kind::ScrollStep:
            return QStringLiteral("Form2 scroll bar action %1").arg(action.number);
        case Kind::CalibrationOk:
            return QStringLiteral("Form2 OK - continua");
        case Kind::CalibrationHint:
            return QStringLiteral("Form2 KLICCARE button");
        case Kind::TypeText:
            // Both strings go into a single arg() call, so a percent sign with a digit in the
            // first could not be mistaken for the place of the second.
            return QStringLiteral("Form3 %1 = %2")
                .arg(QString::fromUtf8(fieldName(action.number)), escaped(action.text));
        case Kind::KeyIn:
            return QStringLiteral("Form3 %1 += keys %2")
                .arg(QString::fromUtf8(fieldName(action.number)), escaped(action.text));
        case Kind::ChooseEllipse:
            return QStringLiteral("Form3 Ellisse o Circonferenza");
        case Kind::ChooseHyperbola:
            return QStringLiteral("Form3 Iperbole");
        case Kind::ParametersAvanti:
            return QStringLiteral("Form3 AVANTI");
        case Kind::Riprendi:
            return QStringLiteral("Form4 RIPRENDI");
        case Kind::CancellaRiprendi:
            return QStringLiteral("Form4 Cancella e riprendi");
        case Kind::BringToFront:
            // Windows are numbered from 0 and the forms from 1: number 2 reads "Form3".
            return QStringLiteral("bring Form%1 to the front").arg(action.number + 1);
        case Kind::CloseThroughFrame:
            return QStringLiteral("close Form%1 through its frame").arg(action.number + 1);
        case Kind::Esci:
            return QStringLiteral("Form%1 ESCI").arg(action.number + 1);
        case Kind::ClickBehind:
            // Indexes the table directly, which is correct because targetsInOrder() holds at
            // compile time.
            return QStringLiteral("click %1 on its window behind the front one")
                .arg(QString::fromUtf8(kTargets[static_cast<std::size_t>(action.number)].name));
        case Kind::PictureMenu:
            return QStringLiteral("Form4 menu key, then Escape");
        case Kind::CopyPicture:
            return QStringLiteral("Form4 Ctrl+C");
        case Kind::SavePicture:
            return action.number == 0 ? QStringLiteral("Form4 Ctrl+S, cancelled")
                                      : QStringLiteral("Form4 Ctrl+S as %1")
                                            .arg(action.number == 1 ? "PNG" : "SVG");
        case Kind::PrintPicture:
            return action.number == 0 ? QStringLiteral("Form4 Ctrl+P, cancelled")
                                      : QStringLiteral("Form4 Ctrl+P to a file");
        case Kind::PrintRelief:
            return action.number == 0 ? QStringLiteral("Form4 Ctrl+Shift+P, cancelled")
                                      : QStringLiteral("Form4 Ctrl+Shift+P to a file");
    }
    return QString();
}
