#pragma once
// The file dialogs of the program go through here. In tests a
// FileChooserRecorder answers each one with the path the test gave (or none:
// the dialog cancelled) and records its title, without showing anything.
#include "ui/seams/Recorder.h"

#include <QList>
#include <QString>
#include <QStringList>

class QWidget;

namespace FileChooser {

// The path of an existing file the user chose in a dialog titled `title`
// over `owner`, starting in `folder` and showing the files `filter` names
// (the dialog's filter text); empty when the dialog was cancelled.
QString openFile(QWidget *owner, const QString &title, const QString &folder, const QString &filter);

// While alive, openFile answers from the queue given with setNextPath (empty,
// a cancelled dialog, when the queue is empty) and records each dialog's
// title in `asked` (see Recorder).
class FileChooserRecorder : public Recorder<FileChooserRecorder> {
public:
    void setNextPath(const QString &path) { m_paths.append(path); }
    QString answer() { return m_paths.isEmpty() ? QString() : m_paths.takeFirst(); }
    QStringList asked;

private:
    QStringList m_paths;
};

} // namespace FileChooser
