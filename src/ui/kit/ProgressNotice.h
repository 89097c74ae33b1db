#pragma once
// The wait notice of the whole-archive actions: a progress window that
// appears only for large archives and keeps the windows painted while the
// action goes on. The busy cursor shows for the whole action, whatever its size.
#include "BusyCursor.h"

#include <QPointer>
#include <QString>
#include <functional>

class QProgressDialog;
class QWidget;

class ProgressNotice {
public:
    ProgressNotice(QWidget *owner, const QString &label);
    ~ProgressNotice();
    ProgressNotice(const ProgressNotice &) = delete;
    ProgressNotice &operator=(const ProgressNotice &) = delete;
    // The callback to hand to a reader or writer: (done, total).
    std::function<void(int, int)> progress();
    // Actions over at least this many cards show the notice.
    static constexpr int kThreshold = 20000;

private:
    BusyCursor m_busy;
    QPointer<QWidget> m_owner;
    QString m_label;
    QPointer<QProgressDialog> m_dialog;
};
