#pragma once
// Small archives for the list and ranking tests.
#include "core/ArchiveFile.h"
#include "core/Lists.h"

#include <QFile>
#include <QList>
#include <QString>
#include <utility>

// Every field has an initializer, so that a table row may name only the first
// ones without a missing-initializer warning.
struct TestCard {
    QString name, resp, note, score, mark, phone, email, gare;
    // Written positionally, as the tests list their cards: what is left out
    // is empty, but the score "0,00" and the mark "No".
    TestCard(QString n = {}, QString r = {}, QString nt = {}, QString s = QStringLiteral("0,00"),
             QString m = QStringLiteral("No"), QString ph = {}, QString em = {}, QString g = {})
        : name(std::move(n)), resp(std::move(r)), note(std::move(nt)), score(std::move(s)), mark(std::move(m)),
          phone(std::move(ph)), email(std::move(em)), gare(std::move(g))
    {
    }
};

// The search window's six filters in its order; those left out are empty.
inline SearchFilters searchFor(const QString &concorrente, const QString &responsabile = {},
                               const QString &telefono = {}, const QString &email = {}, const QString &gare = {},
                               const QString &note = {})
{
    return SearchFilters{concorrente, responsabile, telefono, email, gare, note};
}

inline TScheda makeTestCard(const TestCard &c)
{
    TScheda s = fieldsToCard({c.name, c.resp, c.phone, c.email, c.gare, c.score, c.note}, false);
    TextToSlot(c.mark, s.Completato); // any mark, not only the two the editor writes
    return s;
}

inline void writeTestArchive(const QString &path, const QList<TestCard> &cards)
{
    QFile::remove(path);
    TArchivio a;
    a.OpenArchive(path);
    for (const TestCard &c : cards)
        a.WriteCard(makeTestCard(c));
    a.CloseArchive();
}
