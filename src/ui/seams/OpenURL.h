#pragma once
#include "ui/seams/Recorder.h"

#include <QString>
#include <QStringList>
#include <QUrl>

// Hands a file path, web address or e-mail link to the desktop's open action.
class TMisc {
public:
    // sCommand as the callers build it, double quotes included. The desktop's
    // opener (xdg-open) runs on its own; when it cannot open the target (no
    // program for the file's kind, no browser, no mail program, no opener at
    // all) a message names the target and what to install.
    static void Open(const QString &sCommand);
    // What Open hands to the desktop for sCommand.
    static QUrl toUrl(const QString &sCommand);
};

// While alive, TMisc::Open appends its argument here instead of opening it
// (see Recorder).
class OpenRecorder : public Recorder<OpenRecorder>, public QStringList {};
