#pragma once
// Small archives for the list and ranking tests.
#include "Archive.h"

#include <QFile>
#include <QList>
#include <QString>
#include <cstring>

struct TestCard {
    QString name, resp, note, score = QStringLiteral("0,00"), mark = QStringLiteral("No"), phone, email, gare;
};

inline TScheda makeTestCard(const TestCard &c)
{
    TScheda s;
    std::memset(&s, 0, sizeof s);
    TextToSlot(c.name, s.Concorrente);
    TextToSlot(c.resp, s.Responsabile);
    TextToSlot(c.phone, s.Telefono);
    TextToSlot(c.email, s.Email);
    TextToSlot(c.gare, s.Gare);
    TextToSlot(c.score, s.Punteggio);
    TextToSlot(c.note, s.Note);
    TextToSlot(c.mark, s.Completato);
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
