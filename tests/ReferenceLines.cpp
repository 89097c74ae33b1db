#include "ReferenceLines.h"

#include "core/base/Text.h"
#include "core/lists/LineColumns.h"

#include <algorithm>

namespace {
void appendFitted(QString &out, const QString &s, int width)
{
    out.append(fitText(text::trimmed(s), width));
}

// The name, the person in charge and the note, each trimmed and cut or
// padded to its column, with their labels, then the trimmed score.
void appendColumns(QString &line, const cardbytes::LineColumns &c, const QString &name, const QString &responsible,
                   const QString &note, const QString &score)
{
    appendFitted(line, name, c.name);
    line.append(QLatin1String(cardbytes::kRespLabel));
    appendFitted(line, responsible, c.resp);
    line.append(QLatin1String(cardbytes::kNoteLabel));
    appendFitted(line, note, c.note);
    line.append(QLatin1String(cardbytes::kScoreLabel));
    line.append(text::trimmed(score));
}
} // namespace

QString fitText(const QString &s, int width)
{
    if (s.size() >= width)
        return s.left(width);
    return s + QString(width - s.size(), QLatin1Char(' '));
}

QString SummaryLine(const QString &name, const QString &responsible, const QString &note, const QString &score)
{
    QString line;
    appendColumns(line, cardbytes::kSummaryColumns, name, responsible, note, score);
    return line;
}

QString MeritLine(int position, const QString &name, const QString &responsible, const QString &note,
                  const QString &score)
{
    QString line = fitText(QString::number(position), cardbytes::kMeritColumns.position);
    line.append(QLatin1String(cardbytes::kPositionGap));
    appendColumns(line, cardbytes::kMeritColumns, name, responsible, note, score);
    return line;
}

void sortListLines(QStringList &lines)
{
    std::stable_sort(lines.begin(), lines.end(), text::listLess);
}

QStringList allLines(const LineSource &list)
{
    QStringList lines;
    lines.reserve(list.count());
    for (int i = 0; i < list.count(); ++i)
        lines.append(list.line(i));
    return lines;
}

QStringList meritLines(const MeritTable &table)
{
    return allLines(table.ranking());
}

namespace {
// The lines `build` puts into a list, whole or as far as it read: true when whole.
template <class Build> bool linesOf(Build build, QStringList &out)
{
    SummaryLines lines;
    bool whole = true;
    try {
        build(lines);
    } catch (const CoreError &) {
        whole = false;
    }
    out = allLines(lines);
    return whole;
}
} // namespace

bool buildSearchLines(const QString &path, const SearchFilters &filters, QStringList &out, const ReadProgress &progress)
{
    return linesOf([&](SummaryLines &lines) { buildSearchList(path, filters, lines, progress); }, out);
}

bool buildToPlayLines(const QString &path, QStringList &out, const ReadProgress &progress)
{
    return linesOf([&](SummaryLines &lines) { buildToPlayList(path, lines, progress); }, out);
}

bool buildAlphabeticalLines(const QString &path, QStringList &out, const ReadProgress &progress)
{
    return linesOf([&](SummaryLines &lines) { buildAlphabeticalList(path, lines, progress); }, out);
}

bool buildMeritLines(const QString &path, QStringList &out, const ReadProgress &progress)
{
    out.clear();
    MeritTable table;
    try {
        buildMeritRanking(path, table, progress);
    } catch (const CoreError &) {
        return false;
    }
    out = meritLines(table);
    return true;
}
