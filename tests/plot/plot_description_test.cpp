// What the plot window tells a screen reader after a plot.
#include <QTest>

#include "plot/plot_description.h"

// Checks the Italian wording given for a finished plot: the name of a colour number and the whole
// sentence about the window. Both tests are tables: Qt Test pairs a slot with the one named like
// it plus _data and runs it once per row. QFETCH finds a column by its name and type, so a column
// changed in one of the two must be changed in the other.
class PlotDescriptionTest : public QObject {
    Q_OBJECT

private slots:
    void colourNames_data();
    void colourNames();
    void describesThePlot_data();
    void describesThePlot();
};

void PlotDescriptionTest::colourNames_data() {
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("name");
    // The seven colours of the plot cycle, and the counter beyond them.
    const char* names[] = {"blu scuro", "verde scuro", "verde acqua",  "rosso scuro",
                           "viola",     "verde oliva", "grigio chiaro"};
    for (int number = 1; number <= 7; ++number) {
        QTest::addRow("%d", number) << number << QString::fromUtf8(names[number - 1]);
    }
    QTest::newRow("0") << 0 << "nero";
    QTest::newRow("15") << 15 << "bianco";
    // Numbers outside 0 to 15 are expected to wrap round sixteen entries: 17 - 16 = 1 and -1 + 16
    // = 15. Plain C++ % would leave -1 as it is.
    QTest::newRow("17 is entry 1") << 17 << "blu scuro";
    QTest::newRow("-1 is entry 15") << -1 << "bianco";
}

void PlotDescriptionTest::colourNames() {
    QFETCH(int, number);
    QFETCH(QString, name);
    QCOMPARE(QString::fromStdString(plot::colourName(number)), name);
}

void PlotDescriptionTest::describesThePlot_data() {
    QTest::addColumn<bool>("elliptic");
    QTest::addColumn<int>("colour");
    QTest::addColumn<int>("plots");
    QTest::addColumn<QString>("said");
    QTest::newRow("first ellipse")
        << true << 1 << 1
        << "Paraboloide ellittico, q 20, m 10, p 0,5, alfa 45, beta -30, punti blu scuro, "
           "sezioni principali in rosso. 1 grafico sulla finestra.";
    QTest::newRow("second, hyperbola")
        << false << 2 << 2
        << "Paraboloide iperbolico, q 20, m 10, p 0,5, alfa 45, beta -30, punti verde scuro, "
           "sezioni principali in rosso. 2 grafici sulla finestra.";
}

void PlotDescriptionTest::describesThePlot() {
    QFETCH(bool, elliptic);
    QFETCH(int, colour);
    QFETCH(int, plots);
    QFETCH(QString, said);
    // The values go in as text, so the decimal comma of "0,5" has to come out untouched; the count
    // of plots is a separate argument.
    const plot::PlotFacts facts{elliptic, "20", "10", "0,5", "45", "-30", colour};
    QCOMPARE(QString::fromStdString(plot::plotDescription(facts, plots)), said);
}

QTEST_MAIN(PlotDescriptionTest)
#include "plot_description_test.moc"
