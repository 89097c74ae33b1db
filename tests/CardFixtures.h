#pragma once
// The tests' one card builder, and archives made of its cards.
#include "core/archive/ArchiveFile.h"

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QString>
#include <utility>

// A card as the tests list them, positionally: what is left out is empty,
// but the score "0,00" and the mark "No". Every field has an initializer, so
// that a table row may name only the first ones.
struct TestCard {
    QString name, resp, note, score, mark, phone, email, gare;
    TestCard(QString n = {}, QString r = {}, QString nt = {}, QString s = QStringLiteral("0,00"),
             QString m = QStringLiteral("No"), QString ph = {}, QString em = {}, QString g = {})
        : name(std::move(n)), resp(std::move(r)), note(std::move(nt)), score(std::move(s)), mark(std::move(m)),
          phone(std::move(ph)), email(std::move(em)), gare(std::move(g))
    {
    }
};

// The card as the archive holds it; the mark is stored as it is, not only
// the two the editor writes.
inline TScheda makeTestCard(const TestCard &c)
{
    TScheda s = fieldsToCard({c.name, c.resp, c.phone, c.email, c.gare, c.score, c.note}, false);
    TextToSlot(c.mark, s.Completato);
    return s;
}

// A card's bytes, and the bytes of an archive of `cards`.
inline QByteArray cardBytes(const TScheda &card)
{
    return QByteArray(reinterpret_cast<const char *>(&card), sizeof card);
}
inline QByteArray cardBytes(const QList<TestCard> &cards)
{
    QByteArray bytes;
    for (const TestCard &c : cards)
        bytes += cardBytes(makeTestCard(c));
    return bytes;
}

// "Squadra n": a score of n, with its person in charge, telephone, two
// matches and a note; completed when n is even.
inline TScheda numberedCard(int n)
{
    return makeTestCard(TestCard(QStringLiteral("Squadra %1").arg(n), QStringLiteral("Responsabile %1").arg(n),
                                 QStringLiteral("nota %1").arg(n), QStringLiteral("%1,00").arg(n),
                                 n % 2 == 0 ? kMarkSi : kMarkNo, QStringLiteral("0543 %1").arg(100000 + n), QString(),
                                 QStringLiteral("Andata\r\nRitorno\r\n")));
}
// Cards 1 to `count` of numberedCard, as an archive holds them.
inline QByteArray numberedCards(int count)
{
    QByteArray bytes;
    for (int n = 1; n <= count; ++n)
        bytes += cardBytes(numberedCard(n));
    return bytes;
}

// Writes an archive of `cards` at `path`, in place of whatever was there.
inline void writeTestArchive(const QString &path, const QList<TestCard> &cards)
{
    QFile::remove(path);
    TArchivio a;
    a.OpenArchive(path);
    for (const TestCard &c : cards)
        a.WriteCard(makeTestCard(c));
    a.CloseArchive();
}
