#include "core/sheets/SheetData.h"

#include "core/base/CoreError.h"

#include <limits>

namespace sheets {

int Sheet::columnCount() const
{
    qsizetype n = 0;
    for (const Row &r : rows)
        n = qMax(n, r.cells.size());
    return int(n);
}

bool isBlank(const QString &text)
{
    for (QChar c : text)
        if (c.unicode() > 32)
            return false;
    return true;
}

void stopIfAsked(StopRequest stop)
{
    if (stopAsked(stop))
        throw CoreError::found(CoreError::Reason::Stopped, "sheet read",
                               QStringLiteral("la lettura del foglio \u00e8 stata interrotta"));
}

SheetBuilder::SheetBuilder(const Limits &limits, const char *format, int firstRows)
    : m_limits(limits), m_format(format), m_firstRows(firstRows)
{
}

void SheetBuilder::tooLarge(const QString &why) const
{
    throw CoreError::found(CoreError::Reason::TooLarge, m_format, why);
}

void SheetBuilder::checkColumn(int rowNumber, qint64 lastColumn) const
{
    if (lastColumn > m_limits.columns)
        tooLarge(QStringLiteral("la riga %1 ha testo oltre la colonna %2").arg(rowNumber).arg(m_limits.columns));
}

void SheetBuilder::hold(qint64 bytes)
{
    m_held += bytes;
    if (m_held > m_limits.unpackedBytes)
        tooLarge(unpackedLimitText(m_limits));
}

QString unpackedLimitText(const Limits &limits)
{
    const qint64 limit = limits.unpackedBytes;
    return QStringLiteral("il contenuto del file, una volta estratto, supera %1")
        .arg(limit >= (1 << 20) ? QStringLiteral("%1 MB").arg(limit >> 20) : QStringLiteral("%1 byte").arg(limit));
}

void SheetBuilder::addRow(int number, QStringList cells, qint64 repeats)
{
    if (full())
        return;
    while (!cells.isEmpty() && isBlank(cells.last()))
        cells.removeLast();
    if (cells.isEmpty())
        return;
    checkColumn(number, cells.size());
    for (qint64 i = 0; i < repeats && !full(); ++i) {
        if (m_sheet.rows.size() >= m_limits.rows)
            tooLarge(QStringLiteral("il foglio ha pi\u00f9 di %1 righe").arg(m_limits.rows));
        m_cells += cells.size();
        if (m_cells > m_limits.cells)
            tooLarge(QStringLiteral("il foglio ha pi\u00f9 di %1 celle").arg(m_limits.cells));
        qint64 held = 64;
        for (const QString &c : std::as_const(cells))
            held += heldBy(c.size());
        hold(held);
        const qint64 n = qMin(qint64(number) + i, qint64(std::numeric_limits<int>::max()));
        m_sheet.rows.append(Row{int(n), cells});
    }
}

} // namespace sheets
