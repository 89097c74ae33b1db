// The bracket on screen (BracketView): the names in their boxes, byes and
// the winners moving on as results come in; a double-click on a name or
// Enter on the name that has the focus activates it (the entrant and the
// tie's match); the arrows move from name to name and from round to round,
// scrolling what has the focus into view.
#include "CalendarSamples.h"
#include "core/calendar/CalendarRules.h"
#include "ui/kit/BracketView.h"

#include <QFontMetricsF>
#include <QHelpEvent>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QToolTip>

using namespace calendar;

namespace {

// The names of the boxes of round `round`, two by two ("" for a side not known yet).
QStringList namesIn(const BracketView &v, int round)
{
    QStringList names;
    for (const BracketBox &b : v.layout().boxes)
        if (b.round == round && b.stage == Stage::Knockout && !b.champion)
            names << b.sides[0].text << b.sides[1].text;
    return names;
}

int boxOf(const BracketView &v, int round, int tie)
{
    for (int i = 0; i < v.layout().boxes.size(); ++i) {
        const BracketBox &b = v.layout().boxes.at(i);
        if (b.round == round && b.tie == tie && b.stage == Stage::Knockout)
            return i;
    }
    return -1;
}

void keep(QWidget *w, const QString &name)
{
    const QString folder = qEnvironmentVariable("BRIVELA_KEEP_PDF");
    if (!folder.isEmpty())
        w->grab().save(folder + QLatin1Char('/') + name + QStringLiteral(".png"));
}

} // namespace

class TestBracketView : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        dir = std::make_unique<QTemporaryDir>();
        QVERIFY(dir->isValid());
    }

    void winnersMoveOn();
    void doubleClickActivates();
    void keysMoveAndActivate();
    void focusScrollsIntoView();
    void calendarWithoutKnockout();
    void namesWholeWhereThereIsRoom_data();
    void namesWholeWhereThereIsRoom();

private:
    std::unique_ptr<QTemporaryDir> dir;
};

// Twelve, four seeded: the seeds go through their byes at once; once the
// first round is played its winners stand in the quarter-finals, the level
// tie's winner as entered, in bold.
void TestBracketView::winnersMoveOn()
{
    BracketView v;
    v.resize(1200, 700);
    const Calendar before = samples::knockout(dir->path(), 12, true, false, 4);
    v.setCalendar(before);
    const QStringList first = namesIn(v, 1);
    QCOMPARE(first.size(), 16);
    QCOMPARE(first.count(QStringLiteral("\u2014")), 4); // the byes
    QStringList seeds = namesIn(v, 2);
    QCOMPARE(seeds.size(), 8);
    for (const QString &seed : {QStringLiteral("Squadra 1"), QStringLiteral("Squadra 2"), QStringLiteral("Squadra 3"),
                                QStringLiteral("Squadra 4")})
        QVERIFY2(seeds.contains(seed), qPrintable(seeds.join(QLatin1Char('|'))));
    QCOMPARE(seeds.count(QString()), 4); // the first round's winners, not known yet

    QTemporaryDir played;
    const Calendar after = samples::knockout(played.path(), 12, true, true, 4);
    v.setCalendar(after);
    const QStringList quarters = namesIn(v, 2);
    QCOMPARE(quarters.count(QString()), 0);
    const KnockoutState st = knockoutState(after);
    for (const Tie &t : st.ties) {
        if (t.round != 1 || t.first < 0 || t.second < 0)
            continue;
        QVERIFY(t.winner >= 0);
        const QString winner = after.entrants.at(t.winner).name;
        QVERIFY2(quarters.contains(winner), qPrintable(winner));
        const BracketBox &b = v.layout().boxes.at(boxOf(v, 1, t.tie));
        const int side = b.sides[0].entrant == t.winner ? 0 : 1;
        QVERIFY(b.sides[side].winner);
        QVERIFY(!b.sides[1 - side].winner);
        QCOMPARE(b.sides[side].scores.size(), 1);
    }
    keep(&v, QStringLiteral("bracket_view_12"));

    // In chess the level game (1-1 as stored) is a draw: half a point to each side.
    Calendar chess = after;
    chess.points = PointsRules::preset(Discipline::Chess);
    v.setCalendar(chess);
    int drawn = 0;
    for (const BracketBox &b : v.layout().boxes) {
        if (b.round != 1 || b.champion || b.sides[0].scores.isEmpty())
            continue;
        const QStringList upper = b.sides[0].scores, lower = b.sides[1].scores;
        const QStringList half{QStringLiteral("\u00bd")};
        QVERIFY2((upper == half) == (lower == half),
                 qPrintable(upper.join(QLatin1Char(' ')) + QStringLiteral(" / ") + lower.join(QLatin1Char(' '))));
        drawn += upper == half;
    }
    QCOMPARE(drawn, 1);
}

// A double-click on the lower name of a first-round box: that entrant, and
// the tie's match.
void TestBracketView::doubleClickActivates()
{
    BracketView v;
    v.resize(1000, 600);
    const Calendar c = samples::knockout(dir->path(), 8, false, false);
    v.setCalendar(c);
    v.show();
    QVERIFY(QTest::qWaitForWindowExposed(&v));
    QSignalSpy entrants(&v, &BracketView::entrantActivated);
    QSignalSpy matches(&v, &BracketView::matchActivated);
    const int box = boxOf(v, 1, 2);
    const QRect line = v.lineArea(box, 1);
    QTest::mouseClick(v.viewport(), Qt::LeftButton, {}, line.center());
    QTest::mouseDClick(v.viewport(), Qt::LeftButton, {}, line.center());
    QCOMPARE(entrants.size(), 1);
    QCOMPARE(entrants.first().first().toInt(), v.layout().boxes.at(box).sides[1].entrant);
    QCOMPARE(matches.size(), 1);
    QCOMPARE(matches.first().first().toLongLong(), v.layout().boxes.at(box).matches.first());
    const Match *m = c.match(matches.first().first().toLongLong());
    QVERIFY(m && m->round == 1 && m->tie == 2);
    // A box of a later round whose sides are not known yet: its match alone.
    QTest::mouseClick(v.viewport(), Qt::LeftButton, {}, v.lineArea(boxOf(v, 3, 0), 0).center());
    QTest::mouseDClick(v.viewport(), Qt::LeftButton, {}, v.lineArea(boxOf(v, 3, 0), 0).center());
    QCOMPARE(entrants.size(), 1);
    QCOMPARE(matches.size(), 2);
}

// Down goes to the box's other name and on to the next box; Right to the
// next round's box that the pair feeds; Enter activates.
void TestBracketView::keysMoveAndActivate()
{
    BracketView v;
    v.resize(1000, 600);
    const Calendar c = samples::knockout(dir->path(), 8, false, false);
    v.setCalendar(c);
    v.show();
    QVERIFY(QTest::qWaitForWindowExposed(&v));
    v.setFocus();
    QSignalSpy entrants(&v, &BracketView::entrantActivated);
    QTest::keyClick(&v, Qt::Key_Home);
    QCOMPARE(v.focusedBox(), boxOf(v, 1, 0));
    QCOMPARE(v.focusedLine(), 0);
    QTest::keyClick(&v, Qt::Key_Down);
    QTest::keyClick(&v, Qt::Key_Down);
    QTest::keyClick(&v, Qt::Key_Down);
    QCOMPARE(v.focusedBox(), boxOf(v, 1, 1));
    QCOMPARE(v.focusedLine(), 1);
    QTest::keyClick(&v, Qt::Key_Return);
    QCOMPARE(entrants.size(), 1);
    QCOMPARE(entrants.first().first().toInt(), v.layout().boxes.at(boxOf(v, 1, 1)).sides[1].entrant);
    QTest::keyClick(&v, Qt::Key_Right);
    QCOMPARE(v.focusedBox(), boxOf(v, 2, 0));
    QTest::keyClick(&v, Qt::Key_Right);
    QCOMPARE(v.focusedBox(), boxOf(v, 3, 0));
    QTest::keyClick(&v, Qt::Key_Left);
    QCOMPARE(v.focusedBox(), boxOf(v, 2, 0));
    QTest::keyClick(&v, Qt::Key_Up);
    QTest::keyClick(&v, Qt::Key_Up);
    QCOMPARE(v.focusedBox(), boxOf(v, 2, 0));
    QCOMPARE(v.focusedLine(), 0);
    // Set again (results come in), the focus stays on its box.
    v.setCalendar(c);
    QCOMPARE(v.focusedBox(), boxOf(v, 2, 0));
    QVERIFY(v.focusPolicy() & Qt::TabFocus);
}

// The last box of a bracket of 64 in a small view: scrolled into view.
void TestBracketView::focusScrollsIntoView()
{
    BracketView v;
    v.resize(500, 300);
    v.setCalendar(samples::knockout(dir->path(), 64, false, true, 8));
    v.show();
    QVERIFY(QTest::qWaitForWindowExposed(&v));
    QVERIFY(v.verticalScrollBar()->maximum() > 0);
    QVERIFY(v.horizontalScrollBar()->maximum() > 0);
    const int last = boxOf(v, 1, 31);
    v.focusLine(last, 1);
    QVERIFY(v.verticalScrollBar()->value() > 0);
    QVERIFY(v.viewport()->rect().contains(v.lineArea(last, 1)));
    v.focusLine(0, 0);
    QCOMPARE(v.verticalScrollBar()->value(), 0);
    QVERIFY(v.viewport()->rect().contains(v.lineArea(0, 0)));
}

void TestBracketView::calendarWithoutKnockout()
{
    BracketView v;
    const samples::League l = samples::league(dir->path());
    v.setCalendar(l.calendar);
    QVERIFY(v.layout().boxes.isEmpty());
    QSignalSpy entrants(&v, &BracketView::entrantActivated);
    v.show();
    QTest::keyClick(&v, Qt::Key_Return);
    QCOMPARE(entrants.size(), 0);
}

// The boxes as wide as the longest name needs with its scores, at any size
// of the window (a bracket of eight at 1920 pixels used a third of them and
// cut the names); a name beyond reason is cut only where the view has no
// room for it. Every name whole in its tool tip, with the tie's result; the
// penalties of a level tie beside its score.
void TestBracketView::namesWholeWhereThereIsRoom_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("longest"); // characters of the longest name
    QTest::addColumn<bool>("whole");  // the longest name drawn whole
    QTest::newRow("1900 pixels") << 1900 << 32 << true;
    QTest::newRow("1346 pixels") << 1346 << 32 << true;
    QTest::newRow("800 pixels") << 800 << 32 << true;
    QTest::newRow("a name beyond reason, 800 pixels") << 800 << 100 << false;
    QTest::newRow("a name beyond reason, 1900 pixels") << 1900 << 100 << false;
}
void TestBracketView::namesWholeWhereThereIsRoom()
{
    QFETCH(int, width);
    QFETCH(int, longest);
    QFETCH(bool, whole);
    Calendar c = samples::knockout(dir->path(), 8, false, true);
    const QString tooLong = QStringLiteral("Circolo Tennis Tavolo Crevalcore")
                          + QStringLiteral(" e Amici").repeated(qMax(0, longest - 32) / 8 + 1);
    const QString longName = tooLong.left(longest);
    const QStringList names{QStringLiteral("Amici del Pallone Castenaso"), longName,
                            QStringLiteral("Polisportiva San Lazzaro"), QStringLiteral("Vecchie Glorie Zola")};
    for (int i = 0; i < names.size(); ++i)
        c.entrants[i].name = names.at(i);
    // The level tie went to the away side on penalties, 4-5.
    for (Match &m : c.matches)
        if (m.winner >= 0)
            m.decider = SetPoints{4, 5};
    BracketView v;
    v.resize(width, 700);
    v.setCalendar(c);
    v.show();
    QVERIFY(QTest::qWaitForWindowExposed(&v));
    QFont bold = v.font();
    bold.setBold(true);
    bool longestSeen = false, penalties = false;
    for (int i = 0; i < v.layout().boxes.size(); ++i) {
        const BracketBox &b = v.layout().boxes.at(i);
        for (int line = 0; line < b.lines(); ++line) {
            const BracketSide &s = b.sides[line];
            if (s.text.isEmpty())
                continue;
            const bool isLongest = s.text == longName;
            longestSeen |= isLongest;
            const double needs = QFontMetricsF(bold).horizontalAdvance(s.text + scoresShown(s));
            if (!isLongest || whole) {
                QCOMPARE(v.shownName(i, line), s.text);
                QVERIFY2(b.rect.width() > needs, qPrintable(s.text));
            } else {
                QVERIFY(v.shownName(i, line).endsWith(QChar(0x2026)));
            }
            // The tool tip: the whole name and its scores.
            QHelpEvent help(QEvent::ToolTip, v.lineArea(i, line).center(),
                            v.viewport()->mapToGlobal(v.lineArea(i, line).center()));
            QApplication::sendEvent(v.viewport(), &help);
            QString tip = s.scores.isEmpty() || b.champion
                            ? s.text
                            : QStringLiteral("%1\nRisultato: %2-%3")
                                  .arg(s.text, s.scores.first(), b.sides[1 - line].scores.first());
            if (!b.champion && !s.decider.isEmpty()) {
                tip += QStringLiteral(", rigori %1-%2").arg(s.decider, b.sides[1 - line].decider);
                QCOMPARE(scoresShown(s), QStringLiteral("1 (%1)").arg(s.decider));
                penalties = true;
            }
            QTRY_COMPARE(QToolTip::text(), tip);
            QToolTip::hideText();
        }
    }
    QVERIFY(longestSeen);
    QVERIFY(penalties);
    // Within the view when it has the room for the whole bracket; a name
    // beyond reason takes all of that room.
    if (width >= 1346)
        QVERIFY2(v.horizontalScrollBar()->maximum() == 0, qPrintable(QString::number(v.layout().size.width())));
    if (!whole && width >= 1346)
        QVERIFY2(v.layout().size.width() > 0.9 * width, qPrintable(QString::number(v.layout().size.width())));
    keep(&v, QStringLiteral("bracket_view_%1_%2").arg(width).arg(longest));
}

QTEST_MAIN(TestBracketView)
#include "tst_bracket_view.moc"
