// SPDX-License-Identifier: GPL-3.0-or-later
#include "form3.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <algorithm>
#include <array>

#include "advice_page.h"
#include "platform/widgets/controls.h"
#include "platform/widgets/fonts.h"
#include "platform/widgets/message_box.h"
#include "platform/widgets/number_text.h"
#include "typesetting/explanatory_panel.h"

namespace parameters {

using platform::placeInTwips;

// One row of the field readers: the text box, the cell it fills and what the
// user is told when the text is not a number.
struct Form3::Field {
    // Pointers to members rather than to widgets: the table can then be a constant that exists
    // before any window, and each use supplies the window with this->*.
    QLineEdit* Form3::*box;
    ParameterCell Form3::*cell;
    // A plain char pointer keeps the table constexpr. readField decodes it with fromUtf8, so the
    // accented letters must be compiled as UTF-8.
    const char* message;
};

namespace {
// The row order is fixed by two users: the Leggi functions pick rows by index, and Command2_Click
// looks at row i after running reader i. A row moved here must be moved there as well.
constexpr std::array<Form3::Field, 5> kFields{{
    {&Form3::Text1, &Form3::PQ, "Parametro q non è un numero"},
    {&Form3::Text2, &Form3::PM, "Parametro m non è un numero"},
    {&Form3::Text3, &Form3::PP, "Parametro p non è un numero"},
    {&Form3::Text6, &Form3::AA, "Angolo alfa non è un numero"},
    {&Form3::Text7, &Form3::AB, "Angolo beta non è un numero"},
}};

QLabel* makeLabel(const QString& text, QWidget* parent, const QFont& font) {
    auto* label = new QLabel(text, parent);
    label->setFont(font);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return label;
}

QLineEdit* makeField(const QString& text, const QString& accessibleName, QWidget* parent) {
    auto* field = new QLineEdit(text, parent);
    // The visible label is a separate widget that is not tied to the field, so the field needs a
    // name of its own for screen readers.
    field->setAccessibleName(accessibleName);
    field->setAutoFillBackground(true);
    return field;
}

QFont labelFont() {
    return platform::fontNamed(QStringLiteral("MS Sans Serif"), 12.0);
}
}  // namespace

// Creates all controls first, then sets the tab order and connects the handlers. The control
// pointers have no initial value, so nothing may use one before the line or build function that
// creates it.
Form3::Form3(platform::Navigator& navigator)
    : FormWindow(QStringLiteral("Form3"), 13410, 8925), navigator_(navigator) {
    // Screen readers say the caption, then this: the red instruction and
    // what the window is for.
    setAccessibleDescription(
        QStringLiteral("IMPOSTARE I VALORI DELLE COSTANTI. Parametri del paraboloide: q, m, p, gli "
                       "angoli alfa e beta, la figura"));
    buildAngleFrame();

    Label1 = makeLabel(QStringLiteral("IMPOSTARE I VALORI DELLE COSTANTI"), this,
                       platform::fontNamed(QStringLiteral("MS Sans Serif"), 13.5, true));
    platform::setForeground(Label1, platform::kPureRed);
    placeInTwips(Label1, 3240, 1320, 6135, 375);

    buildSizeFields();
    buildFigureFrame();

    Command1 = new platform::CommandButton(QStringLiteral("ESCI"), this);
    placeInTwips(Command1, 3480, 4560, 1935, 735);
    Command2 =
        new platform::CommandButton(QStringLiteral("         AVANTI           (attendere)"), this);
    placeInTwips(Command2, 7560, 4560, 1935, 735);
    // The caption's runs of blanks only lay it out on two lines.
    Command2->setAccessibleName(Command2->text().simplified());

    OLE1 = new typesetting::ExplanatoryPanel(
        &advicePage, typesetting::ExplanatoryPanel::Border::ThinSunken, this);
    placeInTwips(OLE1, 330, 5850, 10815, 2175);

    // The order starts with q, m, p and AVANTI, although the angle frame stands at the top of the
    // window: the angles come later.
    platform::setTabOrder({Text1, Text2, Text3, Command2, Command1, Label4, Label3, Label2, Label1,
                           Frame1, Text6, Text7, Label8, Label9, OLE1, Frame2, Option1, Option2});

    // toggled is also emitted when a button goes off because the other one was chosen. Without the
    // test, both handlers would run on a change of figure, and the last to run would decide Codip.
    connect(Option1, &QRadioButton::toggled, this, [this](bool on) {
        if (on) {
            Option1_Click();
        }
    });
    connect(Option2, &QRadioButton::toggled, this, [this](bool on) {
        if (on) {
            Option2_Click();
        }
    });
    connect(Command1, &QPushButton::clicked, this, &Form3::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &Form3::Command2_Click);
}

// Positions of the labels and fields are relative to Frame1, their parent: Text6 at 3240 stands
// 960 + 3240 = 4200 twips from the window's left edge.
void Form3::buildAngleFrame() {
    Frame1 = new QGroupBox(QStringLiteral("Valori PROSPETTICI solo ASSONOMETRICI"), this);
    placeInTwips(Frame1, 960, 240, 9135, 975);
    Label8 = makeLabel(QStringLiteral("Angolo (alfa) in gradi- longitudine dell'osservatore "),
                       Frame1, font());
    placeInTwips(Label8, 480, 480, 2055, 495);
    Text6 = makeField(QStringLiteral("45"), QStringLiteral("Angolo alfa in gradi"), Frame1);
    placeInTwips(Text6, 3240, 360, 615, 495);
    Label9 = makeLabel(QStringLiteral("Angolo (beta) in gradi- latitudine dell'osservatore"),
                       Frame1, font());
    placeInTwips(Label9, 4440, 480, 2055, 495);
    Text7 = makeField(QStringLiteral("45"), QStringLiteral("Angolo beta in gradi"), Frame1);
    placeInTwips(Text7, 6960, 360, 615, 495);
}

// All five fields start with a number, 20, 10 and 30 here and 45 for each angle, so only the
// figure has to be chosen before AVANTI can go on.
void Form3::buildSizeFields() {
    Label2 = makeLabel(QStringLiteral("Parametro (q)   "), this, labelFont());
    placeInTwips(Label2, 6360, 2160, 2655, 375);
    Text1 = makeField(QStringLiteral("20"), QStringLiteral("Parametro q"), this);
    placeInTwips(Text1, 9840, 2040, 735, 495);
    Label3 = makeLabel(QStringLiteral("Parametro (m) "), this, labelFont());
    placeInTwips(Label3, 6360, 2880, 2895, 375);
    Text2 = makeField(QStringLiteral("10"), QStringLiteral("Parametro m"), this);
    placeInTwips(Text2, 9840, 2880, 735, 495);
    Label4 = makeLabel(QStringLiteral("Parametro (p)  asse z  "), this, labelFont());
    placeInTwips(Label4, 6360, 3600, 2775, 495);
    Text3 = makeField(QStringLiteral("30"), QStringLiteral("Parametro p, asse z"), this);
    placeInTwips(Text3, 9840, 3600, 735, 495);
}

void Form3::buildFigureFrame() {
    Frame2 = new QGroupBox(QStringLiteral("Scelta della FIGURA"), this);
    placeInTwips(Frame2, 1080, 2280, 2895, 1815);
    // The caption stands left of the button.
    Option1 = new platform::OptionButton(QStringLiteral("Ellisse o Circonferenza"), Frame2);
    placeInTwips(Option1, 240, 480, 1815, 375);
    Option2 = new platform::OptionButton(QStringLiteral("Iperbole"), Frame2);
    placeInTwips(Option2, 240, 1200, 1815, 255);
    // With the toolkit's wider indicator "Ellisse o Circonferenza" needs a
    // little more than its design width: both grow to the right, within the
    // frame, to the same width, so that their circles stay in one column.
    const int room = Frame2->width() - Option1->x() - 4;
    // std::clamp needs its lower bound not to exceed the upper one. The frame leaves 2895 - 240 =
    // 2655 twips, less 4 pixels, against a design width of 1815; a narrower frame or a wider
    // button must keep that order.
    const int width = std::clamp(std::max(Option1->sizeHint().width(), Option2->sizeHint().width()),
                                 Option1->width(), room);
    for (QRadioButton* option : {Option1, Option2}) {
        option->resize(width, option->height());
    }
}

// Runs at each activation and takes back the marks readField left on rejected fields. The texts
// and the five parameter cells stay as they are.
void Form3::Form_Activate() {
    for (const Field& field : kFields) {
        platform::setBackground(this->*field.box, platform::kWhite);
        if (!(this->*field.box)->accessibleDescription().isEmpty()) {
            (this->*field.box)->setAccessibleDescription(QString());
        }
    }
    // A cell that holds nothing never equals 1, so this runs at the first activation only. Were
    // Codip emptied again later, the chosen button would still look checked, and clicking it would
    // not emit toggled, so the choice would stay lost.
    if (!(Contr == 1)) {
        Contr = ChoiceCell::of(1);
        Codip = ChoiceCell::emptyText();
    }
}

void Form3::Option1_Click() {
    Codip = ChoiceCell::of(1);
}
void Form3::Option2_Click() {
    Codip = ChoiceCell::of(2);
}

void Form3::Command1_Click() {
    navigator_.endProgram();
}

// Fills the field's cell from its box. On a number only the cell changes; otherwise the user gets
// the message, the box is emptied and turned red, and the cell takes the empty text.
void Form3::readField(const Field& field) {
    QLineEdit* box = this->*field.box;
    // The test asks whether there is a number, not what it is, so 0 is accepted.
    if (const auto number = platform::readNumber(box->text())) {
        this->*field.cell = ParameterCell::of(*number);
        return;
    }
    platform::showMessage(this, QString::fromUtf8(field.message));
    box->setText(QString());
    // The red stays until Form_Activate sets the box back to white.
    platform::setBackground(box, platform::kPureRed);
    // A screen reader coming back to the red field says why it is empty.
    box->setAccessibleDescription(QString::fromUtf8(field.message));
    // Replaces any value from an earlier reading and is the sign by which Command2_Click knows to
    // stop.
    this->*field.cell = ParameterCell::emptyText();
}

void Form3::LeggiText1() {
    readField(kFields[0]);
}
void Form3::LeggiText2() {
    readField(kFields[1]);
}
void Form3::LeggiText3() {
    readField(kFields[2]);
}
// Text6 and Text7 are rows 3 and 4 of kFields: the boxes' numbers skip 4 and 5, the rows do not.
void Form3::LeggiText6() {
    readField(kFields[3]);
}
void Form3::LeggiText7() {
    readField(kFields[4]);
}

// Goes on to the plot only after the figure, the five numbers and the colour number have been
// dealt with, in that order. A missing figure returns before any field is read, so the cells keep
// their earlier contents.
void Form3::Command2_Click() {
    if (!Option1->isChecked() && !Option2->isChecked()) {
        platform::showMessage(this, QStringLiteral(" Manca la Scelta della Figura"));
        return;
    }
    // q, m, p, alfa, beta in turn; the first rejected one stops the rest.
    using Reader = void (Form3::*)();
    constexpr std::array<Reader, 5> kReaders{&Form3::LeggiText1, &Form3::LeggiText2,
                                             &Form3::LeggiText3, &Form3::LeggiText6,
                                             &Form3::LeggiText7};
    for (std::size_t i = 0; i < kReaders.size(); ++i) {
        (this->*kReaders[i])();
        // If m is rejected, the loop ends at i = 1: PQ already has its new value, PM holds the
        // empty text, and PP, AA and AB keep what they had.
        if ((this->*kFields[i].cell).holdsEmptyText()) {
            return;
        }
    }
    clampColourNumber();
    // Must come last, since the plot window reads the cells and the colour number when it is
    // activated.
    navigator_.showForm(platform::FormId::Form4);
}

// Numbers outside 0 to 6 all become 0, so 7 starts the colours over instead of staying at 6. The
// negative case can arise because the 16-bit number wraps from 32767 to -32768.
void Form3::clampColourNumber() {
    if (Miocolor < 0) {
        Miocolor = 0;
    }
    if (Miocolor > 6) {
        Miocolor = 0;
    }
}

}  // namespace parameters
