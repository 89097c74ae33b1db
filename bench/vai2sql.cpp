// vai2sql ARCHIVE
//
// Writes SQL to standard output that builds a SQLite table of the archive's
// cards, for `sqlite3 DB < ...`: one row a card, its record number as the key,
// the seven text fields as stored (up to the slot's zero byte, untrimmed,
// UTF-8) and the completed mark as 1 ("Sì"), 0 ("No") or NULL (anything
// else). The benchmark of the filtered search runs the same query on it.
#include "core/archive/ArchiveFile.h"

#include <QByteArray>
#include <cstdio>

namespace {
void putText(std::FILE *out, const QString &s)
{
    QByteArray b = s.toUtf8();
    b.replace('\'', "''");
    std::fputc('\'', out);
    std::fwrite(b.constData(), 1, size_t(b.size()), out);
    std::fputc('\'', out);
}
} // namespace

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s ARCHIVE > cards.sql\n", argv[0]);
        return 2;
    }
    try {
        TArchivio a;
        a.OpenArchive(QString::fromLocal8Bit(argv[1]), TArchivio::IfMissing::Fail);
        a.RecordCount();
        std::FILE *out = stdout;
        std::fputs("PRAGMA journal_mode = OFF;\nPRAGMA synchronous = OFF;\nBEGIN;\n"
                   "CREATE TABLE schede (numero INTEGER PRIMARY KEY, concorrente TEXT NOT NULL, "
                   "responsabile TEXT NOT NULL, telefono TEXT NOT NULL, email TEXT NOT NULL, gare TEXT NOT NULL, "
                   "punteggio TEXT NOT NULL, note TEXT NOT NULL, completato INTEGER);\n",
                   out);
        while (!a.AtEnd()) {
            const int number = a.Position() + 1;
            const CardFields f = cardToFields(a.ReadCardRef());
            std::fprintf(out, "INSERT INTO schede VALUES (%d,", number);
            for (const QString *s :
                 {&f.concorrente, &f.responsabile, &f.telefono, &f.email, &f.gare, &f.punteggio, &f.note}) {
                putText(out, *s);
                std::fputc(',', out);
            }
            std::fputs(f.mark == Mark::Si ? "1);\n" : f.mark == Mark::No ? "0);\n" : "NULL);\n", out);
        }
        std::fputs("COMMIT;\n", out);
        return std::fflush(out) == 0 ? 0 : 1;
    } catch (const CoreError &e) {
        std::fprintf(stderr, "%s: %s\n", argv[1], e.what());
        return 1;
    }
}
