#pragma once
// Small archives for the list and ranking tests.
#include "Archive.h"

#include <QFile>
#include <QList>
#include <QString>

// Every field has an initializer, so that a table row may name only the first
// ones without a missing-initializer warning.
struct TestCard {
    QString name{}, resp{}, note{}, score = QStringLiteral("0,00"), mark = QStringLiteral("No");
    QString phone{}, email{}, gare{};
};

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
