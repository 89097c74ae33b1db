// Writes the user manual "Guida.pdf": a cover, the contents, one chapter per
// task with pictures of the program's own windows, page numbers and bookmarks.
//   makeguida <path of Guida.pdf> [--quotes <path of a JSON file>]
// With --quotes it also writes what the manual quotes of the program (names
// of buttons, fields and windows; messages; other texts) and the chapters and
// sections its references lead to, for the tests to check.
#include "Manual.h"
#include "Shots.h"

#include <QApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTextStream>

namespace {
bool writeQuotations(const QString &path, const guida::Quotations &q)
{
    QJsonArray references;
    for (const guida::Quotations::Reference &r : q.references)
        references.append(QJsonObject{{QStringLiteral("number"), r.number}, {QStringLiteral("title"), r.title}});
    const QJsonObject all{{QStringLiteral("names"), QJsonArray::fromStringList(q.names)},
                          {QStringLiteral("messages"), QJsonArray::fromStringList(q.messages)},
                          {QStringLiteral("texts"), QJsonArray::fromStringList(q.texts)},
                          {QStringLiteral("references"), references}};
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(QJsonDocument(all).toJson()) > 0 && f.flush();
}
} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    const bool withQuotes = args.size() == 3 && args.at(1) == QLatin1String("--quotes");
    if (args.size() != 1 && !withQuotes) {
        QTextStream(stderr) << "uso: makeguida <percorso di Guida.pdf> [--quotes <percorso del file JSON>]\n";
        return 2;
    }
    const QString out = args.at(0);

    // The windows are grabbed first, on a sample folder of their own.
    const guida::Shots shots = guida::takeShots();
    for (const QString &m : shots.messages)
        QTextStream(stderr) << "messaggio inatteso durante le immagini: " << m << "\n";
    guida::Quotations quoted;
    const guida::ManualText text = guida::manualText(shots, &quoted);
    QString error;
    if (!guida::writeManual(out, text, &error)) {
        QTextStream(stderr) << "impossibile scrivere " << out << ": " << error << "\n";
        return 1;
    }
    if (withQuotes && !writeQuotations(args.at(2), quoted)) {
        QTextStream(stderr) << "impossibile scrivere " << args.at(2) << "\n";
        return 1;
    }
    return 0;
}
