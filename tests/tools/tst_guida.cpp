// The user manual as makeguida writes it, read back with the poppler tools
// and a reader of the file's own objects: its pages, its contents and page
// numbers, its bookmarks and where they lead, the pictures of the windows,
// and what it quotes of the program and where its references lead.
#include "BrivelaConfig.h"
#include "core/help/HelpTopics.h"

#include <QDir>
#include <QDirIterator>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>
#include <algorithm>
#include <functional>

namespace {

// Runs a tool; its standard output, or a failure naming it.
QString run(const QString &program, const QStringList &args, QString *error = nullptr, int *exitCode = nullptr)
{
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(60000)) {
        if (error)
            *error = QStringLiteral("%1 did not run: %2").arg(program, p.errorString());
        return QString();
    }
    if (exitCode)
        *exitCode = p.exitCode();
    if (error)
        *error = QString::fromUtf8(p.readAllStandardError());
    return QString::fromUtf8(p.readAllStandardOutput());
}

QString simplified(QString s)
{
    return s.replace(QChar(0x00a0), QLatin1Char(' ')).simplified();
}

// The objects of a PDF file, the later definition of a number (an
// incremental update) taking the place of the earlier one.
class PdfObjects {
public:
    explicit PdfObjects(const QByteArray &data)
    {
        static const QRegularExpression head(QStringLiteral("(?:^|[\\r\\n])(\\d+) (\\d+) obj\\b"));
        const QString text = QString::fromLatin1(data);
        qsizetype at = 0;
        for (;;) {
            const QRegularExpressionMatch m = head.match(text, at);
            if (!m.hasMatch())
                break;
            const qsizetype bodyStart = m.capturedEnd();
            qsizetype end = text.indexOf(QLatin1String("endobj"), bodyStart);
            if (end < 0)
                break;
            QString body = text.mid(bodyStart, end - bodyStart);
            // A stream's bytes are not the dictionary.
            const qsizetype stream = body.indexOf(QLatin1String("stream"));
            if (stream >= 0)
                body.truncate(stream);
            m_objects.insert(m.captured(1).toInt(), body.trimmed());
            at = end + 6;
        }
    }

    QString object(int n) const { return m_objects.value(n); }

    // The number of the object that `key` refers to in `dict`, 0 when none.
    static int ref(const QString &dict, const QString &key)
    {
        const QRegularExpression re(QRegularExpression::escape(key) + QStringLiteral("\\s*(\\d+)\\s+\\d+\\s+R"));
        const QRegularExpressionMatch m = re.match(dict);
        return m.hasMatch() ? m.captured(1).toInt() : 0;
    }

    // The catalog: the last object that says it is one.
    int catalog() const
    {
        int found = 0;
        for (auto it = m_objects.constBegin(); it != m_objects.constEnd(); ++it)
            if (it.value().contains(QRegularExpression(QStringLiteral("/Type\\s*/Catalog\\b"))))
                found = qMax(found, it.key());
        return found;
    }

    // The page objects in page order.
    QList<int> pages(int node, int depth = 0) const
    {
        const QString dict = object(node);
        if (depth > 16 || !dict.contains(QRegularExpression(QStringLiteral("/Type\\s*/Pages\\b"))))
            return {node};
        const qsizetype kids = dict.indexOf(QLatin1String("/Kids"));
        const qsizetype open = dict.indexOf(QLatin1Char('['), kids);
        const qsizetype close = dict.indexOf(QLatin1Char(']'), open);
        QList<int> out;
        QRegularExpressionMatchIterator it = QRegularExpression(QStringLiteral("(\\d+)\\s+\\d+\\s+R"))
                                                 .globalMatch(dict.mid(open + 1, close - open - 1));
        while (it.hasNext())
            out << pages(it.next().captured(1).toInt(), depth + 1);
        return out;
    }

    // A text string: UTF-16 in hexadecimal with its byte order mark, or a
    // literal string.
    static QString title(const QString &dict)
    {
        const QRegularExpressionMatch hex
            = QRegularExpression(QStringLiteral("/Title\\s*<FEFF([0-9A-Fa-f]*)>")).match(dict);
        if (hex.hasMatch()) {
            QString s;
            const QString h = hex.captured(1);
            for (qsizetype i = 0; i + 4 <= h.size(); i += 4)
                s += QChar(char16_t(h.mid(i, 4).toUShort(nullptr, 16)));
            return s;
        }
        const QRegularExpressionMatch lit = QRegularExpression(QStringLiteral("/Title\\s*\\(([^)]*)\\)")).match(dict);
        return lit.captured(1);
    }

private:
    QHash<int, QString> m_objects;
};

struct Bookmark {
    QString title;
    int page = -1; // 0-based
    QList<Bookmark> children;
};

// The string literals of a C++ source, each run of adjacent literals joined
// into one text and its escapes read.
QStringList literalsOf(const QString &code)
{
    QStringList out;
    QString current;
    bool inRun = false;
    for (qsizetype i = 0; i < code.size(); ++i) {
        const QChar c = code.at(i);
        if (c == QLatin1Char('/') && code.mid(i, 2) == QLatin1String("//")) {
            i = code.indexOf(QLatin1Char('\n'), i);
            if (i < 0)
                break;
            continue;
        }
        if (c == QLatin1Char('/') && code.mid(i, 2) == QLatin1String("/*")) {
            i = code.indexOf(QLatin1String("*/"), i + 2);
            if (i < 0)
                break;
            ++i;
            continue;
        }
        if (c == QLatin1Char('\'')) { // a character: '"' is no literal
            for (++i; i < code.size() && code.at(i) != QLatin1Char('\''); ++i)
                if (code.at(i) == QLatin1Char('\\'))
                    ++i;
            continue;
        }
        if (c == QLatin1Char('"')) {
            for (++i; i < code.size() && code.at(i) != QLatin1Char('"'); ++i) {
                QChar ch = code.at(i);
                if (ch == QLatin1Char('\\') && i + 1 < code.size()) {
                    const QChar e = code.at(++i);
                    if (e == QLatin1Char('n'))
                        ch = QLatin1Char('\n');
                    else if (e == QLatin1Char('r'))
                        ch = QLatin1Char('\r');
                    else if (e == QLatin1Char('t'))
                        ch = QLatin1Char('\t');
                    else if (e == QLatin1Char('u')) {
                        ch = QChar(char16_t(code.mid(i + 1, 4).toUShort(nullptr, 16)));
                        i += 4;
                    } else
                        ch = e;
                }
                current += ch;
            }
            inRun = true;
            continue;
        }
        if (inRun && !c.isSpace()) {
            out << current;
            current.clear();
            inRun = false;
        }
    }
    if (inRun)
        out << current;
    return out;
}

// Every text of the program as its sources hold it: the literals of the code
// and the texts of the forms.
QStringList programTexts()
{
    QStringList texts;
    QDirIterator it(QStringLiteral(BRIVELA_SOURCE_DIR "/src"),
                    {QStringLiteral("*.cpp"), QStringLiteral("*.h"), QStringLiteral("*.ui")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile f(it.next());
        if (!f.open(QIODevice::ReadOnly))
            continue;
        if (f.fileName().endsWith(QLatin1String(".ui"))) {
            QXmlStreamReader xml(&f);
            while (!xml.atEnd())
                if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == QLatin1String("string"))
                    texts << xml.readElementText();
        } else {
            texts << literalsOf(QString::fromUtf8(f.readAll()));
        }
    }
    return texts;
}

// A name as the screen shows it: no mnemonic, no blanks at the ends, no colon
// after a field's label.
QString asShown(QString s)
{
    s.remove(QRegularExpression(QStringLiteral("&(?!&)")));
    s = s.trimmed();
    if (s.endsWith(QLatin1Char(':')))
        s.chop(1);
    return s.trimmed();
}

// Whether `quoted` is what a program text says: the whole of it or of one of
// its sentences set apart by an empty line, any %1... filled in; or a part of
// it, as it stands.
bool saidBy(const QString &quoted, const QString &programText)
{
    QStringList parts = programText.split(QRegularExpression(QStringLiteral("\r\n\r\n|\n\r\n\r")));
    parts << programText;
    for (const QString &part : std::as_const(parts)) {
        if (part.contains(quoted))
            return true;
        QStringList pieces;
        for (const QString &piece : part.split(QRegularExpression(QStringLiteral("%\\d+"))))
            pieces << QRegularExpression::escape(piece);
        if (pieces.size() > 1
            && QRegularExpression(QRegularExpression::anchoredPattern(pieces.join(QStringLiteral(".+"))))
                   .match(quoted)
                   .hasMatch())
            return true;
    }
    return false;
}

// A page as pdftoppm -gray draws it: a binary PGM file, one byte a dot.
struct Gray {
    int width = 0, height = 0;
    QByteArray dots;
};
Gray readGray(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QByteArray data = f.readAll();
    // "P5", width, height, largest value, each followed by one blank.
    QList<QByteArray> fields;
    qsizetype at = 0;
    while (fields.size() < 4 && at < data.size()) {
        while (at < data.size() && QChar::isSpace(data.at(at)))
            ++at;
        const qsizetype start = at;
        while (at < data.size() && !QChar::isSpace(data.at(at)))
            ++at;
        fields << data.mid(start, at - start);
    }
    if (fields.size() < 4 || fields.at(0) != "P5")
        return {};
    return Gray{fields.at(1).toInt(), fields.at(2).toInt(), data.mid(at + 1)};
}

} // namespace

class TestGuida : public QObject {
    Q_OBJECT
    QTemporaryDir dir;
    QString pdf;
    QString toolErrors;
    int pageCount = 0;
    QStringList pageTexts; // one per page, as pdftotext lays it out
    QList<Bookmark> bookmarks;
    QJsonObject quoted; // what makeguida says the manual quotes and refers to

    QString pageText(int page) const { return pageTexts.value(page - 1); }

private slots:
    void initTestCase()
    {
        pdf = dir.filePath(QStringLiteral("Guida.pdf"));
        const QString quotes = dir.filePath(QStringLiteral("citazioni.json"));
        int code = -1;
        run(QStringLiteral(MAKEGUIDA), {pdf, QStringLiteral("--quotes"), quotes}, &toolErrors, &code);
        QCOMPARE(code, 0);
        QFile quotesFile(quotes);
        QVERIFY(quotesFile.open(QIODevice::ReadOnly));
        quoted = QJsonDocument::fromJson(quotesFile.readAll()).object();

        QString error;
        const QString info = run(QStringLiteral("pdfinfo"), {pdf}, &error);
        QVERIFY2(!info.isEmpty(), qPrintable(QStringLiteral("pdfinfo (poppler-utils): ") + error));
        const QRegularExpressionMatch pages = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(info);
        QVERIFY(pages.hasMatch());
        pageCount = pages.captured(1).toInt();
        QVERIFY(info.contains(QStringLiteral("Guida all'utilizzo di Brivela")));
        for (int i = 1; i <= pageCount; ++i)
            pageTexts << run(QStringLiteral("pdftotext"),
                             {QStringLiteral("-layout"), QStringLiteral("-f"), QString::number(i), QStringLiteral("-l"),
                              QString::number(i), pdf, QStringLiteral("-")});

        QFile file(pdf);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const PdfObjects objects(file.readAll());
        const QString catalog = objects.object(objects.catalog());
        QVERIFY2(catalog.contains(QRegularExpression(QStringLiteral("/PageMode\\s*/UseOutlines"))),
                 "the document opens with its bookmarks shown");
        const QList<int> pageObjects = objects.pages(PdfObjects::ref(catalog, QStringLiteral("/Pages")));
        QCOMPARE(pageObjects.size(), pageCount);
        const QString outlines = objects.object(PdfObjects::ref(catalog, QStringLiteral("/Outlines")));
        QVERIFY2(!outlines.isEmpty(), "the catalog has an outline");
        // Every item, level by level, with the page its destination names.
        std::function<QList<Bookmark>(int, int)> level = [&](int first, int depth) {
            QList<Bookmark> out;
            QSet<int> seen;
            for (int n = first; n > 0 && depth < 4 && !seen.contains(n);
                 n = PdfObjects::ref(objects.object(n), QStringLiteral("/Next"))) {
                seen.insert(n);
                const QString item = objects.object(n);
                Bookmark b;
                b.title = PdfObjects::title(item);
                b.page = pageObjects.indexOf(PdfObjects::ref(item, QStringLiteral("/Dest [")));
                b.children = level(PdfObjects::ref(item, QStringLiteral("/First")), depth + 1);
                out << b;
            }
            return out;
        };
        bookmarks = level(PdfObjects::ref(outlines, QStringLiteral("/First")), 0);
    }

    void atLeastElevenPagesAllRendered()
    {
        QVERIFY2(pageCount > 10, qPrintable(QString::number(pageCount)));
        int code = -1;
        QString error;
        const QString prefix = dir.filePath(QStringLiteral("pagina"));
        run(QStringLiteral("pdftoppm"),
            {QStringLiteral("-r"), QStringLiteral("12"), QStringLiteral("-png"), pdf, prefix}, &error, &code);
        QCOMPARE(code, 0);
        QVERIFY2(!error.contains(QLatin1String("Error")), qPrintable(error));
        QCOMPARE(QDir(dir.path()).entryList({QStringLiteral("pagina*.png")}).size(), pageCount);
    }

    void everyPageButTheCoverNumbered()
    {
        for (int i = 1; i <= pageCount; ++i) {
            QStringList lines = pageText(i).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
            while (!lines.isEmpty() && lines.last().trimmed().isEmpty())
                lines.removeLast();
            QVERIFY2(!lines.isEmpty(), qPrintable(QStringLiteral("page %1 has no text").arg(i)));
            const QString last = lines.last().trimmed();
            if (i == 1)
                QVERIFY2(last != QLatin1String("1"), "the cover carries no page number");
            else
                QVERIFY2(last == QString::number(i),
                         qPrintable(QStringLiteral("page %1 ends with %2").arg(i).arg(last)));
        }
    }

    void makeguidaRaisedNoMessage()
    {
        QVERIFY2(!toolErrors.contains(QLatin1String("messaggio inatteso")), qPrintable(toolErrors));
    }

    void chapters_data()
    {
        QTest::addColumn<QString>("title");
        for (const char *t :
             {"Primo avvio e password", "I tornei", "Le schede",
              "Concorrenti da un altro torneo o da un foglio di calcolo", "Ricerche ed elenchi", "Le classifiche",
              "Il calendario", "La stampa", "Esportazione in un foglio di calcolo", "La calcolatrice",
              "Pi\u00f9 postazioni sulla stessa cartella", "Copie di sicurezza e trasferimento"})
            QTest::newRow(t) << QString::fromUtf8(t);
    }

    // Each chapter: a bookmark that leads to the page where its heading is
    // printed, a line of the contents with that page's number, a page of its
    // own (its heading at the top).
    void chapters()
    {
        QFETCH(QString, title);
        const Bookmark *found = nullptr;
        for (const Bookmark &b : std::as_const(bookmarks))
            if (b.title.endsWith(QStringLiteral(". ") + title))
                found = &b;
        QVERIFY2(found, "a bookmark for the chapter");
        QVERIFY(found->page >= 0);
        const int page = found->page + 1;
        QVERIFY2(simplified(pageText(page)).contains(found->title),
                 qPrintable(QStringLiteral("\"%1\" is not on page %2").arg(found->title).arg(page)));
        QVERIFY2(!found->children.isEmpty(), "the chapter's sections are bookmarked under it");
        for (const Bookmark &section : found->children)
            QVERIFY2(section.page >= 0 && simplified(pageText(section.page + 1)).contains(section.title),
                     qPrintable(QStringLiteral("\"%1\" is not on page %2").arg(section.title).arg(section.page + 1)));

        // The contents, on the pages before the first chapter.
        const int firstChapter = bookmarks.size() > 1 ? bookmarks.at(1).page + 1 : 0;
        QString contents;
        for (int i = 2; i < firstChapter; ++i)
            contents += pageText(i);
        const QRegularExpression line(QRegularExpression::escape(found->title) + QStringLiteral("[ .]+(\\d+)\\s*$"),
                                      QRegularExpression::MultilineOption);
        const QRegularExpressionMatch m = line.match(contents);
        QVERIFY2(m.hasMatch(), "a line of the contents");
        QCOMPARE(m.captured(1).toInt(), page);
    }

    void helpTopicsAndInitialPassword()
    {
        const QString all = simplified(pageTexts.join(QLatin1Char(' ')));
        for (const helptopics::Topic t :
             {helptopics::Topic::Overview, helptopics::Topic::GestioneTornei, helptopics::Topic::Esportazione,
              helptopics::Topic::Classifiche, helptopics::Topic::Calendario})
            QVERIFY2(all.contains(helptopics::title(t)), qPrintable(helptopics::title(t)));
        QVERIFY(all.contains(QStringLiteral("\"%1\"").arg(QStringLiteral(BRIVELA_INITIAL_PASSWORD))));
    }

    // The legend of the editor's toolbar names every key the buttons have.
    void toolbarLegend()
    {
        QString legend;
        for (const Bookmark &chapter : std::as_const(bookmarks))
            for (const Bookmark &section : chapter.children)
                if (section.title.endsWith(QLatin1String("Legenda dei pulsanti")))
                    legend = simplified(pageText(section.page + 1));
        QVERIFY2(!legend.isEmpty(), "a section with the legend");
        for (const char *key : {"Ctrl+N", "Ctrl+S", "Ctrl+F", "Ctrl+P", "Ctrl+Shift+P", "Alt+Home", "Alt+Left",
                                "Alt+Right", "Alt+End", "F1", "Ctrl+I", "Ctrl+L"})
            QVERIFY2(legend.contains(QLatin1String(key)), key);
    }

    // The page's body ends 25 mm above the foot of the A4 page, and the rule
    // of the page number is 8 mm lower: nothing is drawn between them (a
    // sliver of what the next page begins with, cut at the body's edge, was).
    void nothingBetweenTheTextAndTheFoot()
    {
        const QString prefix = dir.filePath(QStringLiteral("grigio"));
        int code = -1;
        run(QStringLiteral("pdftoppm"),
            {QStringLiteral("-gray"), QStringLiteral("-r"), QStringLiteral("100"), pdf, prefix}, nullptr, &code);
        QCOMPARE(code, 0);
        const QStringList pictures
            = QDir(dir.path()).entryList({QStringLiteral("grigio*.pgm")}, QDir::Files, QDir::Name);
        QCOMPARE(pictures.size(), pageCount);
        const double dotsPerMm = 100 / 25.4;
        for (int page = 2; page <= pageCount; ++page) {
            const Gray picture = readGray(dir.filePath(pictures.at(page - 1)));
            QVERIFY(picture.width > 0 && picture.height * picture.width == picture.dots.size());
            for (int y = int(271.5 * dotsPerMm); y < int(279 * dotsPerMm); ++y)
                for (int x = int(23 * dotsPerMm); x < int(187 * dotsPerMm); ++x)
                    QVERIFY2(quint8(picture.dots.at(y * picture.width + x)) > 200,
                             qPrintable(QStringLiteral("page %1 is drawn on at %2 mm from the top")
                                            .arg(page)
                                            .arg(y / dotsPerMm, 0, 'f', 1)));
        }
    }

    // A paragraph that goes on from one page to the next carries at least
    // two lines over and leaves at least two behind: no line of it stands
    // alone at the top or at the foot of a page. (The drawing of a page
    // holds the whole of a paragraph it shows a part of, the rest cut away:
    // words above or below the body are those of a paragraph cut there.)
    void noLineAloneAtAPageEdge()
    {
        const QString boxes = run(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
        const QStringList pages = boxes.split(QStringLiteral("<page "));
        QCOMPARE(pages.size() - 1, pageCount);
        const double pt = 72 / 25.4, top = 27 * pt, bottom = (297 - 25) * pt;
        const double head = 45, foot = 790; // below the running head, above the page number
        const double pitch = 15.5;          // between two lines of a paragraph, at most
        static const QRegularExpression word(QStringLiteral("yMin=\"([\\d.]+)\""));
        for (int page = 2; page <= pageCount; ++page) {
            QList<double> lines; // the tops of the lines, in order
            QRegularExpressionMatchIterator it = word.globalMatch(pages.at(page));
            while (it.hasNext()) {
                const double y = it.next().captured(1).toDouble();
                if (lines.isEmpty() || std::abs(lines.last() - y) > 1)
                    lines << y;
            }
            std::sort(lines.begin(), lines.end());
            QList<double> body, above, below;
            for (const double y : std::as_const(lines)) {
                if (y >= head && y < top - 1)
                    above << y;
                else if (y >= top - 1 && y < bottom)
                    body << y;
                else if (y >= bottom && y < foot)
                    below << y;
            }
            if (body.isEmpty())
                continue;
            if (!above.isEmpty() && body.first() - top < 3)
                QVERIFY2(body.size() > 1 && body.at(1) - body.first() <= pitch,
                         qPrintable(
                             QStringLiteral("page %1 begins with the last line of a paragraph alone").arg(page)));
            if (!below.isEmpty() && bottom - body.last() < 2 * pitch)
                QVERIFY2(body.size() > 1 && body.last() - body.at(body.size() - 2) <= pitch,
                         qPrintable(QStringLiteral("page %1 ends with the first line of a paragraph alone").arg(page)));
        }
    }

    // What the manual quotes of the program is what the program says: each
    // name of a button, field or window is a text of the program, each
    // message and other quoted text is said by one.
    void quotedTextsAreTheProgramsOwn()
    {
        const QStringList program = programTexts();
        QVERIFY(program.size() > 100);
        QSet<QString> shown;
        for (const QString &t : program)
            shown.insert(asShown(t));
        QStringList missing;
        const QStringList names = quoted.value(QStringLiteral("names")).toVariant().toStringList();
        QVERIFY(names.contains(QStringLiteral("Apri archivio")));
        for (const QString &name : names)
            if (!shown.contains(asShown(name)))
                missing << QStringLiteral("name: ") + name;
        QStringList said = quoted.value(QStringLiteral("messages")).toVariant().toStringList();
        QVERIFY(said.contains(QStringLiteral("Attenzione: password errata.")));
        said << quoted.value(QStringLiteral("texts")).toVariant().toStringList();
        for (const QString &text : std::as_const(said))
            if (std::none_of(program.begin(), program.end(), [&](const QString &p) { return saidBy(text, p); }))
                missing << QStringLiteral("text: ") + text;
        missing.removeDuplicates();
        QVERIFY2(missing.isEmpty(), qPrintable(missing.join(QLatin1Char('\n'))));
    }

    // Every "capitolo N" and "paragrafo N.M" leads to the chapter or section
    // the text means, by its title.
    void referencesLeadToTheirChapters()
    {
        QSet<QString> headings;
        for (const Bookmark &chapter : std::as_const(bookmarks)) {
            headings.insert(chapter.title);
            for (const Bookmark &section : chapter.children)
                headings.insert(section.title);
        }
        const QJsonArray references = quoted.value(QStringLiteral("references")).toArray();
        QVERIFY(references.size() > 10);
        for (const QJsonValue &r : references) {
            const QString number = r[QStringLiteral("number")].toString();
            const QString title = r[QStringLiteral("title")].toString();
            const QString heading = number.contains(QLatin1Char('.')) ? number + QLatin1Char(' ') + title
                                                                      : number + ". " + title;
            QVERIFY2(!number.isEmpty() && headings.contains(heading),
                     qPrintable(QStringLiteral("a reference to \"%1\" (%2)").arg(title, number)));
        }
    }

    // The pictures of the windows are in the document, as images of their
    // own (a working window is about a thousand pixels wide).
    void windowPictures()
    {
        const QString list = run(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf});
        int windows = 0;
        for (const QString &row : list.split(QLatin1Char('\n')).mid(2)) {
            const QStringList cols = row.simplified().split(QLatin1Char(' '));
            if (cols.size() > 4 && cols.at(2) == QLatin1String("image") && cols.at(3).toInt() >= 900)
                ++windows;
        }
        QVERIFY2(windows >= 8, qPrintable(list));
    }
};

QTEST_GUILESS_MAIN(TestGuida)
#include "tst_guida.moc"
