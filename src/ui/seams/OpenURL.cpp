#include "ui/seams/OpenURL.h"

#include "ui/seams/Messages.h"

#include <QFileInfo>
#include <QMimeDatabase>
#include <QProcess>

QUrl TMisc::toUrl(const QString &sCommand)
{
    QString target = sCommand.trimmed();
    if (target.size() >= 2 && target.startsWith(QLatin1Char('"')) && target.endsWith(QLatin1Char('"')))
        target = target.mid(1, target.size() - 2);
    if (target.startsWith(QLatin1String("mailto:"), Qt::CaseInsensitive) || target.contains(QLatin1String("://")))
        return QUrl(target, QUrl::TolerantMode);
    return QUrl::fromLocalFile(target);
}

namespace {
// The message shown when the desktop could not open url (openerMissing:
// xdg-open itself is not there).
QString cannotOpenMessage(const QUrl &url, bool openerMissing)
{
    // What could not be opened, what is missing, and what to install.
    QString what, lacking, install;
    if (url.isLocalFile()) {
        what = QStringLiteral("il file \"%1\"").arg(url.toLocalFile());
        const QMimeType type = QMimeDatabase().mimeTypeForFile(url.toLocalFile(), QMimeDatabase::MatchExtension);
        if (type.inherits(QStringLiteral("application/pdf"))) {
            lacking = QStringLiteral("un programma per leggere i documenti PDF");
            install = QStringLiteral("un lettore di PDF, ad esempio Evince o Okular");
        } else if (type.inherits(QStringLiteral("application/vnd.ms-excel"))
                   || type.name().contains(QLatin1String("spreadsheet"))) {
            lacking = QStringLiteral("un foglio di calcolo");
            install = QStringLiteral("un foglio di calcolo, ad esempio LibreOffice Calc o Gnumeric");
        } else {
            lacking = QStringLiteral("un programma per questo tipo di file");
            install = QStringLiteral("un programma che apra i file di questo tipo");
        }
    } else if (url.scheme().compare(QLatin1String("mailto"), Qt::CaseInsensitive) == 0) {
        what = url.path().isEmpty() ? QStringLiteral("il messaggio di posta")
                                    : QStringLiteral("il messaggio di posta per %1").arg(url.path());
        lacking = QStringLiteral("un programma di posta elettronica");
        install = QStringLiteral("un programma di posta, ad esempio Thunderbird o Evolution");
    } else {
        what = QStringLiteral("l'indirizzo \"%1\"").arg(url.toString());
        lacking = QStringLiteral("un browser");
        install = QStringLiteral("un browser, ad esempio Firefox o Chromium");
    }
    if (openerMissing)
        return QStringLiteral("Attenzione: non \u00e8 stato possibile aprire %1: manca xdg-open, che apre file e "
                              "indirizzi con i programmi scelti sul computer.\r\n\r\nInstallare il pacchetto "
                              "xdg-utils e, se manca, %2.")
            .arg(what, install);
    return QStringLiteral("Attenzione: non \u00e8 stato possibile aprire %1: sul computer manca %2.\r\n\r\n"
                          "Installare %3.")
        .arg(what, lacking, install);
}

} // namespace

void TMisc::Open(const QString &sCommand)
{
    if (OpenRecorder *recorder = OpenRecorder::innermost()) {
        recorder->append(sCommand);
        return;
    }
    const QUrl url = toUrl(sCommand);
    if (url.isLocalFile() && !QFileInfo::exists(url.toLocalFile())) {
        Msg::plain(QStringLiteral("Attenzione: non \u00e8 stato possibile aprire il file \"%1\": il file non "
                                  "esiste.")
                       .arg(url.toLocalFile()));
        return;
    }
    // xdg-open (xdg-utils) opens the target with the program the desktop
    // chose for it, and says by its exit status whether it could; it is what
    // QDesktopServices would start too, without looking at the outcome. It
    // runs on its own: the window stays usable, and a failure is told when it
    // ends. Where no desktop is detected it waits for the program it started,
    // so it is not ended with this one: it writes to this program's own
    // output, not to a pipe, and is not deleted (which would kill it) while
    // it runs.
    auto *opener = new QProcess;
    opener->setProcessChannelMode(QProcess::ForwardedChannels);
    opener->setStandardInputFile(QProcess::nullDevice());
    QObject::connect(opener, &QProcess::finished, opener, [opener, url](int code, QProcess::ExitStatus status) {
        opener->deleteLater();
        if (status != QProcess::NormalExit || code != 0)
            Msg::plain(cannotOpenMessage(url, false));
    });
    QObject::connect(opener, &QProcess::errorOccurred, opener, [opener, url](QProcess::ProcessError error) {
        if (error != QProcess::FailedToStart)
            return;
        opener->deleteLater();
        Msg::plain(cannotOpenMessage(url, true));
    });
    opener->start(QStringLiteral("xdg-open"), {QString::fromUtf8(url.toEncoded())});
}
