/*
 * Asks the user for an existing file through Qt's dialog, unless a living recorder answers first
 * from its queue.
 */
#include "ui/seams/FileChooser.h"

#include <QFileDialog>

namespace FileChooser {

QString openFile(QWidget *owner, const QString &title, const QString &folder, const QString &filter)
{
    if (FileChooserRecorder *r = FileChooserRecorder::innermost()) {
        r->asked.append(title);
        return r->answer();
    }
    return QFileDialog::getOpenFileName(owner, title, folder, filter);
}

} // namespace FileChooser
