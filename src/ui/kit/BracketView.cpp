#include "ui/kit/BracketView.h"

#include "core/calendar/CalendarRounds.h"
#include "core/calendar/CalendarRules.h"
#include "ui/kit/Keys.h"
#include "ui/kit/Style.h"

#include <QFontMetricsF>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QToolTip>
#include <QtMath>
#include <algorithm>

using namespace calendar;

namespace {
const QColor BoxBorder(0x1C, 0x4F, 0x8C);
const QColor BoxFill(Qt::white);
const QColor ChampionFill(0xFF, 0xF8, 0xD0);
const QColor Divider(0xCC, 0xD6, 0xE0);
const QColor Joining(0x55, 0x55, 0x55);
const QColor Waiting(0x66, 0x66, 0x66);
constexpr int Margin = 10;
// A line's text begins and ends this far inside its box.
constexpr int Inset = 5;
// Between a name and its scores.
constexpr int ScoresGap = 8;
// The boxes' width, in average characters: never narrower than a short
// name's; as wide as a long one's needs only up to the second, unless the
// view has room for more.
constexpr int LeastCharacters = 16;
constexpr int MostCharacters = 40;

QFont lineFont(const QFont &base, const BracketSide &s)
{
    QFont f = base;
    f.setBold(s.winner);
    f.setItalic(s.entrant < 0);
    return f;
}
} // namespace

BracketView::BracketView(QWidget *parent) : QAbstractScrollArea(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    setFont(makeFont(QStringLiteral("Verdana"), 9));
    viewport()->setBackgroundRole(QPalette::Base);
    viewport()->setAutoFillBackground(true);
    horizontalScrollBar()->setSingleStep(20);
    verticalScrollBar()->setSingleStep(20);
}

BracketView::~BracketView() = default;

void BracketView::setCalendar(const Calendar &c)
{
    const int box = m_box, line = m_line;
    const bool kept = box >= 0 && box < m_layout.boxes.size();
    const int round = kept ? m_layout.boxes.at(box).round : 0, tie = kept ? m_layout.boxes.at(box).tie : 0;
    const bool third = kept && m_layout.boxes.at(box).stage == Stage::ThirdPlace;
    m_calendar = c;
    relayout();
    m_box = -1;
    for (int i = 0; kept && i < m_layout.boxes.size(); ++i) {
        const BracketBox &b = m_layout.boxes.at(i);
        if (b.round == round && b.tie == tie && (b.stage == Stage::ThirdPlace) == third) {
            m_box = i;
            m_line = qMin(line, b.lines() - 1);
        }
    }
    viewport()->update();
}

void BracketView::relayout()
{
    // The boxes sized for the view's font: two names a box, a name's line
    // half again as tall as the text; as wide as their names need.
    const QFontMetricsF fm(font());
    BracketMetrics m;
    m.lineHeight = qCeil(fm.height() * 1.5);
    m.boxGap = qCeil(m.lineHeight / 2);
    m.headingHeight = qCeil(m.lineHeight * 1.4);
    m.columnGap = qCeil(m.lineHeight * 1.4);
    m.boxWidth = qCeil(fm.averageCharWidth() * LeastCharacters);
    m_layout = bracketLayout(m_calendar, m);
    m_needed = 0;
    for (const BracketBox &b : m_layout.boxes)
        for (int line = 0; line < b.lines(); ++line) {
            const BracketSide &s = b.sides[line];
            // As bold as a winner's may become, and as wide as two legs' scores.
            QFont f = lineFont(font(), s);
            f.setBold(true);
            m_needed = qMax(m_needed, QFontMetricsF(f).horizontalAdvance(s.text) + scoresWidth(s) + 2 * Inset + 2);
        }
    const double width = boxWidth();
    if (width != m.boxWidth) {
        m.boxWidth = width;
        m_layout = bracketLayout(m_calendar, m);
    }
    updateScrollBars();
}

double BracketView::boxWidth() const
{
    const QFontMetricsF fm(font());
    const double least = qCeil(fm.averageCharWidth() * LeastCharacters);
    const double most = qCeil(fm.averageCharWidth() * MostCharacters);
    // The room a column has when the whole bracket is to fit in the view.
    QList<double> columns;
    for (const BracketBox &b : m_layout.boxes)
        if (!columns.contains(b.rect.left()))
            columns << b.rect.left();
    const int n = qMax(1, int(columns.size()));
    const double room = (viewport()->width() - 2 * Margin - (n - 1) * m_layout.metrics.columnGap) / n;
    return qMax(least, double(qCeil(qMin(m_needed, qMax(most, room)))));
}

double BracketView::scoresWidth(const BracketSide &s) const
{
    if (s.scores.isEmpty())
        return 0;
    return QFontMetricsF(lineFont(font(), s)).horizontalAdvance(scoresShown(s)) + ScoresGap;
}

QString BracketView::shownName(int box, int line) const
{
    if (box < 0 || box >= m_layout.boxes.size() || line < 0 || line >= m_layout.boxes.at(box).lines())
        return QString();
    const BracketBox &b = m_layout.boxes.at(box);
    const BracketSide &s = b.sides[line];
    const double room = b.rect.width() - 2 * Inset - scoresWidth(s);
    return QFontMetricsF(lineFont(font(), s)).elidedText(s.text, Qt::ElideRight, room);
}

QString BracketView::lineToolTip(int box, int line) const
{
    if (box < 0 || box >= m_layout.boxes.size() || line < 0 || line >= m_layout.boxes.at(box).lines())
        return QString();
    const BracketBox &b = m_layout.boxes.at(box);
    const BracketSide &s = b.sides[line];
    if (s.text.isEmpty() || s.entrant == kNobody)
        return QString();
    QStringList said{s.text};
    if (b.champion)
        return said.first();
    // Its score first in each leg ("2-1", "2-1, 0-1").
    const BracketSide &other = b.sides[1 - line];
    QStringList legs;
    for (int i = 0; i < s.scores.size() && i < other.scores.size(); ++i)
        legs << s.scores.at(i) + QLatin1Char('-') + other.scores.at(i);
    if (!legs.isEmpty() && !s.decider.isEmpty() && !other.decider.isEmpty())
        legs << QStringLiteral("%1 %2-%3").arg(deciderName(m_calendar), s.decider, other.decider);
    if (!legs.isEmpty())
        said << QStringLiteral("Risultato: %1").arg(legs.join(QStringLiteral(", ")));
    return said.join(QLatin1Char('\n'));
}

bool BracketView::viewportEvent(QEvent *e)
{
    if (e->type() == QEvent::ToolTip) {
        const auto *help = static_cast<QHelpEvent *>(e);
        int line = 0;
        const int box = m_layout.boxAt(QPointF(help->pos() - offset()), &line);
        const QString tip = lineToolTip(box, line);
        if (tip.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(help->globalPos(), tip, viewport(), lineArea(box, line));
        return true;
    }
    return QAbstractScrollArea::viewportEvent(e);
}

void BracketView::updateScrollBars()
{
    const QSize content = m_layout.size.toSize() + QSize(2 * Margin, 2 * Margin);
    const QSize view = viewport()->size();
    horizontalScrollBar()->setRange(0, qMax(0, content.width() - view.width()));
    horizontalScrollBar()->setPageStep(view.width());
    verticalScrollBar()->setRange(0, qMax(0, content.height() - view.height()));
    verticalScrollBar()->setPageStep(view.height());
}

QPoint BracketView::offset() const
{
    return QPoint(Margin - horizontalScrollBar()->value(), Margin - verticalScrollBar()->value());
}

QRect BracketView::lineArea(int box, int line) const
{
    if (box < 0 || box >= m_layout.boxes.size())
        return QRect();
    const BracketBox &b = m_layout.boxes.at(box);
    const double h = m_layout.metrics.lineHeight;
    return QRectF(b.rect.left(), b.rect.top() + line * h, b.rect.width(), h).toAlignedRect().translated(offset());
}

void BracketView::focusLine(int box, int line)
{
    if (box < 0 || box >= m_layout.boxes.size())
        return;
    m_box = box;
    m_line = qBound(0, line, m_layout.boxes.at(box).lines() - 1);
    // Into view, with a little room around it, and above it room for a
    // round's name.
    const int heading = qCeil(m_layout.metrics.headingHeight);
    const QRect r = lineArea(m_box, m_line).adjusted(-Margin, -Margin - heading, Margin, Margin);
    const QRect view = viewport()->rect();
    if (r.left() < view.left())
        horizontalScrollBar()->setValue(horizontalScrollBar()->value() + r.left() - view.left());
    else if (r.right() > view.right())
        horizontalScrollBar()->setValue(horizontalScrollBar()->value() + r.right() - view.right());
    if (r.top() < view.top())
        verticalScrollBar()->setValue(verticalScrollBar()->value() + r.top() - view.top());
    else if (r.bottom() > view.bottom())
        verticalScrollBar()->setValue(verticalScrollBar()->value() + r.bottom() - view.bottom());
    viewport()->update();
}

QSize BracketView::sizeHint() const
{
    return QSize(640, 400);
}

void BracketView::paintEvent(QPaintEvent *)
{
    QPainter p(viewport());
    p.setRenderHint(QPainter::Antialiasing, false);
    if (m_layout.boxes.isEmpty()) {
        p.setPen(Waiting);
        p.drawText(viewport()->rect(), Qt::AlignCenter, QStringLiteral("Il calendario non ha un tabellone."));
        return;
    }
    p.translate(offset());
    const BracketMetrics &m = m_layout.metrics;
    QFont bold = font();
    bold.setBold(true);
    p.setFont(bold);
    p.setPen(BoxBorder);
    for (const BracketHeading &h : m_layout.headings)
        p.drawText(h.rect.adjusted(2, 0, 0, -m.lineHeight * 0.2), Qt::AlignLeft | Qt::AlignBottom, h.text);
    p.setPen(QPen(Joining, 1));
    for (const QLineF &l : m_layout.lines)
        p.drawLine(l);
    for (int i = 0; i < m_layout.boxes.size(); ++i) {
        const BracketBox &b = m_layout.boxes.at(i);
        p.fillRect(b.rect, b.champion ? ChampionFill : BoxFill);
        p.setPen(QPen(BoxBorder, 1));
        p.drawRect(b.rect);
        if (!b.champion) {
            p.setPen(Divider);
            p.drawLine(QPointF(b.rect.left() + 1, b.rect.top() + m.lineHeight),
                       QPointF(b.rect.right() - 1, b.rect.top() + m.lineHeight));
        }
        for (int line = 0; line < b.lines(); ++line) {
            const BracketSide &s = b.sides[line];
            p.setFont(lineFont(font(), s));
            p.setPen(s.entrant >= 0 ? palette().color(QPalette::Text) : Waiting);
            const QRectF r(b.rect.left() + Inset, b.rect.top() + line * m.lineHeight, b.rect.width() - 2 * Inset,
                           m.lineHeight);
            p.drawText(r.adjusted(0, 0, -scoresWidth(s), 0), Qt::AlignLeft | Qt::AlignVCenter, shownName(i, line));
            if (!s.scores.isEmpty())
                p.drawText(r, Qt::AlignRight | Qt::AlignVCenter, scoresShown(s));
        }
    }
    if (hasFocus() && m_box >= 0 && m_box < m_layout.boxes.size()) {
        p.resetTransform();
        style::paintFocusRing(p, QRectF(lineArea(m_box, m_line)).adjusted(-3, -2, 3, 2));
    }
}

void BracketView::resizeEvent(QResizeEvent *e)
{
    QAbstractScrollArea::resizeEvent(e);
    // Wider or narrower, the room for the names changes.
    if (!m_layout.boxes.isEmpty() && boxWidth() != m_layout.metrics.boxWidth) {
        BracketMetrics m = m_layout.metrics;
        m.boxWidth = boxWidth();
        m_layout = bracketLayout(m_calendar, m);
    }
    updateScrollBars();
}

void BracketView::mousePressEvent(QMouseEvent *e)
{
    int line = 0;
    const int box = m_layout.boxAt(e->position() - QPointF(offset()), &line);
    if (box >= 0)
        focusLine(box, line);
    QAbstractScrollArea::mousePressEvent(e);
}

void BracketView::mouseDoubleClickEvent(QMouseEvent *e)
{
    int line = 0;
    const int box = m_layout.boxAt(e->position() - QPointF(offset()), &line);
    if (box < 0)
        return;
    focusLine(box, line);
    activate(box, line);
}

void BracketView::activate(int box, int line)
{
    const BracketBox &b = m_layout.boxes.at(box);
    if (b.sides[line].entrant >= 0)
        emit entrantActivated(b.sides[line].entrant);
    qint64 chosen = 0;
    for (qint64 id : b.matches) {
        chosen = id;
        const Match *m = m_calendar.match(id);
        if (m && m->open())
            break;
    }
    if (chosen != 0)
        emit matchActivated(chosen);
}

int BracketView::besideBox(int box, int step) const
{
    const BracketBox &from = m_layout.boxes.at(box);
    const double x = from.rect.center().x() + step * (m_layout.metrics.boxWidth + m_layout.metrics.columnGap);
    const double y = lineArea(box, m_line).center().y() - offset().y();
    int best = -1;
    double distance = 0;
    for (int i = 0; i < m_layout.boxes.size(); ++i) {
        const QRectF &r = m_layout.boxes.at(i).rect;
        if (qAbs(r.center().x() - x) > 1)
            continue;
        const double d = qAbs(r.center().y() - y);
        if (best < 0 || d < distance) {
            best = i;
            distance = d;
        }
    }
    return best;
}

void BracketView::keyPressEvent(QKeyEvent *e)
{
    if (m_layout.boxes.isEmpty()) {
        QAbstractScrollArea::keyPressEvent(e);
        return;
    }
    if (m_box < 0
        && (e->key() == Qt::Key_Up || e->key() == Qt::Key_Down || e->key() == Qt::Key_Left || e->key() == Qt::Key_Right
            || e->key() == Qt::Key_Home)) {
        focusLine(0, 0);
        e->accept();
        return;
    }
    // The lines of the column the focus is in, top to bottom.
    const auto columnLines = [this] {
        QList<std::pair<int, int>> lines;
        const double x = m_layout.boxes.at(m_box).rect.center().x();
        for (int i = 0; i < m_layout.boxes.size(); ++i)
            if (qAbs(m_layout.boxes.at(i).rect.center().x() - x) <= 1)
                for (int l = 0; l < m_layout.boxes.at(i).lines(); ++l)
                    lines << std::make_pair(i, l);
        std::sort(lines.begin(), lines.end(), [this](const auto &a, const auto &b) {
            return m_layout.boxes.at(a.first).rect.top() + a.second < m_layout.boxes.at(b.first).rect.top() + b.second;
        });
        return lines;
    };
    switch (e->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down: {
        const auto lines = columnLines();
        const int at = int(lines.indexOf(std::make_pair(m_box, m_line)));
        const int next = qBound(0, at + (e->key() == Qt::Key_Down ? 1 : -1), int(lines.size()) - 1);
        focusLine(lines.at(next).first, lines.at(next).second);
        break;
    }
    case Qt::Key_Left:
    case Qt::Key_Right: {
        const int box = besideBox(m_box, e->key() == Qt::Key_Right ? 1 : -1);
        if (box >= 0) {
            const QRect from = lineArea(m_box, m_line);
            int line = 0;
            if (m_layout.boxes.at(box).lines() > 1 && from.center().y() > lineArea(box, 0).bottom())
                line = 1;
            focusLine(box, line);
        }
        break;
    }
    case Qt::Key_Home: focusLine(0, 0); break;
    case Qt::Key_End: focusLine(int(m_layout.boxes.size()) - 1, 0); break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (!e->isAutoRepeat())
            activate(m_box, m_line);
        break;
    default: QAbstractScrollArea::keyPressEvent(e); return;
    }
    e->accept();
}

void BracketView::focusInEvent(QFocusEvent *e)
{
    QAbstractScrollArea::focusInEvent(e);
    if (m_box < 0 && !m_layout.boxes.isEmpty())
        m_box = 0;
    viewport()->update();
}

void BracketView::focusOutEvent(QFocusEvent *e)
{
    QAbstractScrollArea::focusOutEvent(e);
    viewport()->update();
}

void BracketView::changeEvent(QEvent *e)
{
    QAbstractScrollArea::changeEvent(e);
    if (e->type() == QEvent::FontChange)
        relayout();
}
