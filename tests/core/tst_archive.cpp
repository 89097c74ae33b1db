// The archive file: fixed 5865-byte cards, no header, Windows-1252 slots.
#include "CardFixtures.h"
#include "core/archive/ArchiveFile.h"
#include "core/copies/ArchiveCheck.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <cstddef>
#include <cstring>

namespace {
TScheda cardNamed(const QString &name)
{
    return makeTestCard({name, {}, {}, QStringLiteral("1,00")});
}

QByteArray fileBytes(const QString &path)
{
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}
} // namespace

class TestArchive : public QObject {
    Q_OBJECT
    QTemporaryDir dir;
    QString path(const char *name) { return dir.filePath(QString::fromLatin1(name)); }

private slots:
    void layout()
    {
        QCOMPARE(sizeof(TScheda), size_t(5865));
        QCOMPARE(offsetof(TScheda, Responsabile), size_t(121));
        QCOMPARE(offsetof(TScheda, Telefono), size_t(242));
        QCOMPARE(offsetof(TScheda, Email), size_t(293));
        QCOMPARE(offsetof(TScheda, Gare), size_t(344));
        QCOMPARE(offsetof(TScheda, Punteggio), size_t(5345));
        QCOMPARE(offsetof(TScheda, Note), size_t(5361));
        QCOMPARE(offsetof(TScheda, Completato), size_t(5862));
        QCOMPARE(kMaxCards, qint64(366152));
    }

    void missingFileIsCreatedEmptyOnlyWhenAsked()
    {
        const QString p = path("nuovo.vai");
        TArchivio a;
        try {
            a.OpenArchive(p, TArchivio::IfMissing::Fail);
            QFAIL("a missing archive was opened");
        } catch (const CoreError &e) {
            QCOMPARE(e.reason(), CoreError::Reason::Missing);
        }
        QVERIFY(!QFileInfo::exists(p));
        a.OpenArchive(p);
        QVERIFY(QFile::exists(p));
        QCOMPARE(QFileInfo(p).size(), 0);
        QCOMPARE(a.RecordCount(), 0);
        QVERIFY(a.AtEnd());
        QVERIFY_THROWS_EXCEPTION(CoreError, a.ReadCard());
        a.CloseArchive();
    }

    void fragmentIsNotCountedAndAppendOverwritesIt()
    {
        const QString p = path("frammento.vai");
        QByteArray bytes;
        for (int i = 0; i < 3; ++i) {
            TScheda c = cardNamed(QStringLiteral("Squadra %1").arg(i + 1));
            bytes.append(reinterpret_cast<const char *>(&c), sizeof c);
        }
        bytes.append(QByteArray(100, 'x'));
        writeBytes(p, bytes);
        QCOMPARE(bytes.size(), 17695);

        TArchivio a;
        a.OpenArchive(p);
        QCOMPARE(a.RecordCount(), 3);
        a.SeekRecord(a.RecordCount());
        QCOMPARE(a.Position(), 3);
        QVERIFY(a.AtEnd());
        const TScheda fourth = cardNamed(QStringLiteral("Quarta"));
        a.WriteCard(fourth);
        QCOMPARE(a.Position(), 4);
        a.CloseArchive();

        const QByteArray after = fileBytes(p);
        QCOMPARE(after.size(), 23460);
        QCOMPARE(after.left(17595), bytes.left(17595));
        QCOMPARE(after.mid(17595), QByteArray(reinterpret_cast<const char *>(&fourth), sizeof fourth));
    }

    void readingPastTheEndIsAnError()
    {
        const QString p = path("tre.vai");
        TArchivio a;
        a.OpenArchive(p);
        for (int i = 0; i < 3; ++i)
            a.WriteCard(cardNamed(QString::number(i)));
        a.SeekRecord(3);
        QVERIFY_THROWS_EXCEPTION(CoreError, a.ReadCard());
        a.SeekRecord(2);
        QCOMPARE(SlotToText(a.ReadCard().Concorrente), QStringLiteral("2"));
        QVERIFY(a.AtEnd());
        a.CloseArchive();
    }

    void sequentialReadAcrossBufferBoundaries()
    {
        // More cards than one read-ahead block holds, written and read back in order.
        const QString p = path("molte.vai");
        TArchivio a;
        a.OpenArchive(p);
        const int n = 600;
        for (int i = 0; i < n; ++i)
            a.WriteCard(cardNamed(QStringLiteral("Concorrente %1").arg(i)));
        a.CloseArchive();
        a.OpenArchive(p);
        QCOMPARE(a.RecordCount(), n);
        int i = 0;
        while (!a.AtEnd()) {
            QCOMPARE(SlotToText(a.ReadCardRef().Concorrente), QStringLiteral("Concorrente %1").arg(i));
            ++i;
        }
        QCOMPARE(i, n);
        // A write in the middle is seen by the next read of that card.
        a.SeekRecord(300);
        a.WriteCard(cardNamed(QStringLiteral("Cambiato")));
        a.SeekRecord(300);
        QCOMPARE(SlotToText(a.ReadCardRef().Concorrente), QStringLiteral("Cambiato"));
        a.CloseArchive();
    }

    void slotLengths_data()
    {
        QTest::addColumn<int>("typed");
        QTest::addColumn<int>("stored");
        QTest::newRow("120 stored whole") << 120 << 120;
        QTest::newRow("121 cut to 120") << 121 << 120;
        QTest::newRow("empty") << 0 << 0;
    }
    void slotLengths()
    {
        QFETCH(int, typed);
        QFETCH(int, stored);
        TScheda c;
        std::memset(&c, 'z', sizeof c);
        TextToSlot(QString(typed, QLatin1Char('a')), c.Concorrente);
        QCOMPARE(SlotToText(c.Concorrente), QString(stored, QLatin1Char('a')));
        QCOMPARE(c.Concorrente[stored], '\0');
        QCOMPARE(c.Responsabile[0], 'z'); // the next slot is untouched
    }

    void slotWithoutZeroByteDecodesFullWidth()
    {
        TScheda c;
        std::memset(&c, 'Q', sizeof c);
        QCOMPARE(SlotToText(c.Concorrente), QString(121, QLatin1Char('Q')));
        QCOMPARE(SlotToText(c.Completato), QStringLiteral("QQQ"));
    }

    void windows1252()
    {
        TScheda c{};
        TextToSlot(kMarkSi, c.Completato);
        QCOMPARE(QByteArray(c.Completato, 3), QByteArray("\x53\xEC\x00", 3));
        QCOMPARE(markOf(c), Mark::Si);
        TextToSlot(QStringLiteral("Citt\u00e0 \u2013 \u20ac"), c.Note);
        QCOMPARE(QByteArray(c.Note), QByteArray("Citt\xE0 \x96 \x80"));
        QCOMPARE(SlotToText(c.Note), QStringLiteral("Citt\u00e0 \u2013 \u20ac"));
        TextToSlot(QStringLiteral("\u6f22"), c.Telefono);
        QCOMPARE(QByteArray(c.Telefono), QByteArray("?"));
        // A character of two UTF-16 units (an emoji) is one character the
        // card cannot hold: one question mark, as the editor's question says.
        TextToSlot(QStringLiteral("Forza \U0001F600 Juve \U0001F3C6\U0001F3C6!"), c.Note);
        QCOMPARE(QByteArray(c.Note), QByteArray("Forza ? Juve ?"
                                                "?!"));
        TextToSlot(QString(QChar(0xD83D)) + QStringLiteral("a") + QChar(0xDE00), c.Telefono); // lone halves
        QCOMPARE(QByteArray(c.Telefono), QByteArray("?a?"));
    }

    void marks_data()
    {
        QTest::addColumn<QByteArray>("slot");
        QTest::addColumn<int>("mark");
        QTest::newRow("Si") << QByteArray("\x53\xEC\x00", 3) << int(Mark::Si);
        QTest::newRow("No") << QByteArray("No\0", 3) << int(Mark::No);
        QTest::newRow("No with blank") << QByteArray(" No", 3) << int(Mark::No);
        QTest::newRow("zeros") << QByteArray(3, '\0') << int(Mark::Other);
        QTest::newRow("no (small)") << QByteArray("no\0", 3) << int(Mark::Other);
    }
    void marks()
    {
        QFETCH(QByteArray, slot);
        QFETCH(int, mark);
        TScheda c{};
        std::memcpy(c.Completato, slot.constData(), 3);
        QCOMPARE(int(markOf(c)), mark);
    }

    // What a slot holds is counted in stored bytes: a line break of the
    // matches is two, a character of two UTF-16 units one.
    void overlongFields()
    {
        const auto overlong = [](const CardFields &f) {
            QList<CardField> found;
            for (const FieldProblem &p : cardProblems(f))
                if (p.kind == FieldProblem::TooLong)
                    found << p.field;
            return found;
        };
        CardFields f;
        f.gare = QString(4998, QLatin1Char('x')) + QStringLiteral("\r\n");
        f.concorrente = QString(119, QLatin1Char('x')) + QStringLiteral("\U0001F600");
        QCOMPARE(overlong(f), QList<CardField>());
        f.gare += QStringLiteral("y");
        f.note = QString(501, QLatin1Char('n'));
        QCOMPARE(overlong(f), (QList<CardField>{CardField::Gare, CardField::Note}));
        QCOMPARE(slotCapacity(CardField::Punteggio), 15);
        QCOMPARE(storedLength(QStringLiteral("a\U0001F600b")), 3);
    }

    // The one check of a card's texts: a line break or another control
    // character only in the matches' line ends; what is stored instead is a
    // card Verifica reads as text.
    void controlCharactersStoredAsBlanks_data()
    {
        QTest::addColumn<int>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QStringList>("named"); // the control characters, each once
        QTest::newRow("line feed in the name") << int(CardField::Concorrente) << "Riga\nspezzata"
                                               << "Riga spezzata" << QStringList{"\n"};
        QTest::newRow("CR LF in the notes") << int(CardField::Note) << "nota\r\ncon a capo"
                                            << "nota con a capo" << QStringList{"\r", "\n"};
        QTest::newRow("tab and C1 in the telephone") << int(CardField::Telefono) << "0543\t12\u0081"
                                                     << "0543 12 " << QStringList{"\t", "\u0081"};
        QTest::newRow("line breaks of the matches") << int(CardField::Gare) << "1) vinta\r\n2) persa\r\n"
                                                    << "1) vinta\r\n2) persa\r\n"
                                                    << QStringList{};
        QTest::newRow("a tab in the matches") << int(CardField::Gare) << "1)\tvinta\r\n"
                                              << "1) vinta\r\n"
                                              << QStringList{"\t"};
    }
    void controlCharactersStoredAsBlanks()
    {
        QFETCH(int, field);
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        QFETCH(QStringList, named);
        CardFields f;
        QString *texts[] = {&f.concorrente, &f.responsabile, &f.telefono, &f.email, &f.gare, &f.punteggio, &f.note};
        *texts[field] = typed;
        QStringList found;
        for (const FieldProblem &p : cardProblems(f)) {
            QCOMPARE(int(p.field), field);
            QCOMPARE(int(p.kind), int(FieldProblem::LineBreak));
            found = p.characters;
        }
        QCOMPARE(found, named);
        QCOMPARE(storedText(CardField(field), typed), stored);
        const CardFields back = cardToFields(fieldsToCard(f, false));
        const QString *backTexts[] = {&back.concorrente, &back.responsabile, &back.telefono, &back.email,
                                      &back.gare,        &back.punteggio,    &back.note};
        QCOMPARE(*backTexts[field], stored);
        // Verifica reads the card as text.
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("T.vai"));
        TArchivio a;
        a.OpenArchive(path);
        a.WriteCard(fieldsToCard(f, false));
        a.CloseArchive();
        QVERIFY(archivecheck::check(path).good());
    }

    void fieldsRoundTrip()
    {
        CardFields f;
        f.concorrente = QStringLiteral("  Societ\u00e0 Sportiva  ");
        f.responsabile = QStringLiteral("Mario Rossi");
        f.telefono = QStringLiteral("333 1234567");
        f.email = QStringLiteral("mario@example.it");
        f.gare = QStringLiteral("1) vinta\r\n2) persa\r\n");
        f.punteggio = QStringLiteral("12,50");
        f.note = QStringLiteral("<nota>");
        const CardFields back = cardToFields(fieldsToCard(f, true));
        QCOMPARE(back.concorrente, f.concorrente); // no trimming on writing
        QCOMPARE(back.gare, f.gare);
        QCOMPARE(back.note, f.note);
        QCOMPARE(back.mark, Mark::Si);
        QCOMPARE(cardToFields(fieldsToCard(f, false)).mark, Mark::No);
    }

    // The matches between the card (CR LF after every line) and the editor's
    // field (lines parted by a line feed): both ways, and back again.
    void matchesBetweenCardAndScreen_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("storedAgain");
        QTest::newRow("none") << ""
                              << ""
                              << "";
        QTest::newRow("one line") << "vinta\r\n"
                                  << "vinta"
                                  << "vinta\r\n";
        QTest::newRow("two lines") << "1) vinta\r\n2) persa\r\n"
                                   << "1) vinta\n2) persa"
                                   << "1) vinta\r\n2) persa\r\n";
        QTest::newRow("an empty line between") << "a\r\n\r\nb\r\n"
                                               << "a\n\nb"
                                               << "a\r\n\r\nb\r\n";
        // Written elsewhere: the last line without its end, or bare line feeds.
        QTest::newRow("no end after the last line") << "a\r\nb"
                                                    << "a\nb"
                                                    << "a\r\nb\r\n";
        QTest::newRow("line feeds alone") << "a\nb\n"
                                          << "a\nb"
                                          << "a\r\nb\r\n";
        QTest::newRow("only an empty line") << "\r\n"
                                            << ""
                                            << "";
    }
    void matchesBetweenCardAndScreen()
    {
        QFETCH(QString, stored);
        QFETCH(QString, shown);
        QFETCH(QString, storedAgain);
        QCOMPARE(gareToScreen(stored), shown);
        QCOMPARE(gareToCard(shown), storedAgain);
        QCOMPARE(gareToScreen(gareToCard(shown)), shown);
    }

    void folderOrMissingFolderIsAnError()
    {
        QDir(dir.path()).mkdir(QStringLiteral("cartella.vai"));
        TArchivio a;
        QVERIFY_THROWS_EXCEPTION(CoreError, a.OpenArchive(path("cartella.vai")));
        QVERIFY_THROWS_EXCEPTION(CoreError, a.OpenArchive(path("manca/dentro.vai")));
    }
};

QTEST_GUILESS_MAIN(TestArchive)
#include "tst_archive.moc"
