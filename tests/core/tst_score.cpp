// The score normalisation of the record editor, as a table of texts, and the
// number a typed score reads as (or that it reads as none).
#include "core/archive/Score.h"

#include <QTest>

class TestScore : public QObject {
    Q_OBJECT
private slots:
    void normalise_data();
    void normalise();
    void valueOfATypedScore_data();
    void valueOfATypedScore();
};

void TestScore::normalise_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("expected");
    QTest::newRow("empty") << ""
                           << "0,00";
    QTest::newRow("blanks") << "   "
                            << "0,00";
    QTest::newRow("control chars") << "\t\r\n"
                                   << "0,00";
    QTest::newRow("integer") << "12"
                             << "12,00";
    QTest::newRow("leading zeros") << "007"
                                   << "7,00";
    QTest::newRow("one decimal") << "7,5"
                                 << "7,50";
    QTest::newRow("trailing comma") << "5,"
                                    << "5,00";
    QTest::newRow("leading comma") << ",5"
                                   << "0,50";
    QTest::newRow("lone comma") << ","
                                << "0,00";
    QTest::newRow("two commas") << "1,2,3"
                                << "0,00";
    QTest::newRow("many decimals") << "3,14159"
                                   << "3,14";
    QTest::newRow("exact half rounds up") << "0,125"
                                          << "0,13";
    QTest::newRow("0,015 just below the half") << "0,015"
                                               << "0,01";
    QTest::newRow("2,675 just below the half") << "2,675"
                                               << "2,67";
    QTest::newRow("million") << "1000000"
                             << "1000000,00";
    QTest::newRow("negative from calculator") << "-2"
                                              << "-2,00";
    QTest::newRow("blanks around") << "  4,2  "
                                   << "4,20";
    QTest::newRow("plus sign") << "+3"
                               << "3,00";
    QTest::newRow("negative rounds half up") << "-0,125"
                                             << "-0,12";
    QTest::newRow("tiny negative is zero") << "-0,001"
                                           << "0,00";
    QTest::newRow("exponent") << "1,5E2"
                              << "150,00";
    QTest::newRow("small exponent") << "25e-1"
                                    << "2,50";
    QTest::newRow("exponent without digits") << "3E"
                                             << "0,00";
    QTest::newRow("full stop") << "7.5"
                               << "0,00";
    QTest::newRow("letters") << "abc"
                             << "0,00";
    QTest::newRow("sign only") << "-"
                               << "0,00";
    QTest::newRow("inner blank") << "1 2"
                                 << "0,00";
    QTest::newRow("fifteen nines") << "999999999999999"
                                   << "999999999999999,00";
    QTest::newRow("ten to the twentieth") << "1E20"
                                          << "1E20,00";
    QTest::newRow("overflow") << "1E400"
                              << "0,00";
}

void TestScore::normalise()
{
    QFETCH(QString, typed);
    QFETCH(QString, expected);
    QCOMPARE(normaliseScore(typed), expected);
}

void TestScore::valueOfATypedScore_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("number");
    QTest::addColumn<double>("value");
    QTest::newRow("integer") << "12" << true << 12.0;
    QTest::newRow("comma") << "7,5" << true << 7.5;
    QTest::newRow("blanks around") << "  4,2 " << true << 4.2;
    QTest::newRow("exponent") << "1,5E2" << true << 150.0;
    QTest::newRow("negative") << "-2,00" << true << -2.0;
    QTest::newRow("lone comma") << "," << true << 0.0;
    QTest::newRow("empty") << "" << false << 0.0;
    QTest::newRow("full stop") << "7.5" << false << 0.0;
    QTest::newRow("letters") << "dodici" << false << 0.0;
    QTest::newRow("sign only") << "-" << false << 0.0;
    QTest::newRow("overflow") << "1E400" << false << 0.0;
}

void TestScore::valueOfATypedScore()
{
    QFETCH(QString, typed);
    QFETCH(bool, number);
    QFETCH(double, value);
    const std::optional<double> v = scoreValue(typed);
    QCOMPARE(v.has_value(), number);
    if (number)
        QCOMPARE(*v, value);
}

QTEST_APPLESS_MAIN(TestScore)
#include "tst_score.moc"
