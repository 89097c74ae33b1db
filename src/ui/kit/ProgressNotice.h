#pragma once
// The wait notice of the long actions: a progress window that appears when
// the action is large or once it has taken longer than a moment, and keeps
// the windows painted while the action goes on. A cancellable notice has an
// "Annulla" button. The busy cursor shows for the whole action, whatever its size.
#include "ui/kit/BusyCursor.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QProgressDialog>
#include <QString>
#include <functional>

class QWidget;

class ProgressNotice {
public:
    enum class Cancel { No, Annulla };
    ProgressNotice(QWidget *owner, const QString &label, Cancel cancel = Cancel::No, int threshold = kThreshold);
    ~ProgressNotice();
    ProgressNotice(const ProgressNotice &) = delete;
    ProgressNotice &operator=(const ProgressNotice &) = delete;
    // Reports how far the action is (done of total). The notice shows when
    // the total reaches the threshold, or once the action has gone on for
    // kPatienceMs; the windows are kept painted either way. False once
    // "Annulla" has been pressed.
    bool step(int done, int total);
    // Reports that the action goes on without telling how far: the notice
    // shows once the action has gone on for kPatienceMs, its bar moving to
    // and fro. False once "Annulla" has been pressed.
    bool going();
    // As step() (total above 0) and going() (total 0), for an action that
    // runs beside the window's own event loop (WorkInBackground): the notice
    // is brought up to date and no event is processed here, nor by the
    // notice, which shows without modality (the caller keeps the input
    // away). False once "Annulla" has been pressed.
    bool report(int done, int total);
    // The callback to hand to a reader or writer: (done, total).
    std::function<void(int, int)> progress();
    bool cancelled() const { return m_cancelled; }
    // The notice's window, once shown.
    QProgressDialog *dialog() const { return m_dialog; }
    // Actions over at least this many cards show the notice at once.
    static constexpr int kThreshold = 20000;
    // Any action still going on after this long shows it.
    static constexpr int kPatienceMs = 100;

private:
    // step(), going() and report(): `pumped` processes the events here.
    bool advance(int done, int total, bool unknown, bool pumped);

    BusyCursor m_busy;
    QPointer<QWidget> m_owner;
    QString m_label;
    bool m_cancellable;
    int m_threshold;
    bool m_cancelled = false;
    QElapsedTimer m_started, m_painted;
    QPointer<QProgressDialog> m_dialog;
};
