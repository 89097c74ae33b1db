#include "ui/kit/ProgressNotice.h"

#include <QApplication>
#include <QProgressDialog>

namespace {
// How often the windows are painted while no notice shows.
constexpr int kPaintEveryMs = 40;
} // namespace

ProgressNotice::ProgressNotice(QWidget *owner, const QString &label, Cancel cancel, int threshold)
    : m_owner(owner), m_label(label), m_cancellable(cancel == Cancel::Annulla), m_threshold(threshold)
{
    m_started.start();
    m_painted.start();
}

ProgressNotice::~ProgressNotice()
{
    delete m_dialog;
}

bool ProgressNotice::step(int done, int total)
{
    return advance(done, total, false, true);
}

bool ProgressNotice::going()
{
    return advance(0, 0, true, true);
}

bool ProgressNotice::report(int done, int total)
{
    return total > 0 ? advance(done, total, false, false) : advance(0, 0, true, false);
}

bool ProgressNotice::advance(int done, int total, bool unknown, bool pumped)
{
    if (m_cancelled)
        return false;
    const bool large = total >= m_threshold;
    const bool slow = m_started.elapsed() >= kPatienceMs;
    if (!m_dialog && !((large || slow) && (done < total || unknown))) {
        // Small so far: no notice, but the windows keep painting.
        if (pumped && m_painted.elapsed() >= kPaintEveryMs) {
            QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
            m_painted.restart();
        }
        return true;
    }
    if (!m_dialog) {
        m_dialog = new QProgressDialog(m_label, m_cancellable ? QStringLiteral("Annulla") : QString(), 0, total,
                                       m_owner);
        m_dialog->setWindowTitle(QStringLiteral(" Brivela"));
        // A modal progress dialog processes the events as its value changes.
        m_dialog->setWindowModality(pumped ? Qt::WindowModal : Qt::NonModal);
        if (!m_cancellable)
            m_dialog->setCancelButton(nullptr);
        m_dialog->setMinimumDuration(0);
        m_dialog->setAutoClose(false);
        m_dialog->setAutoReset(false);
        m_dialog->show();
    }
    m_dialog->setMaximum(total);
    m_dialog->setValue(done);
    // A cancellable notice takes the press of its button; the others let no
    // input through while the action goes on.
    if (pumped)
        QApplication::processEvents(m_cancellable ? QEventLoop::AllEvents : QEventLoop::ExcludeUserInputEvents);
    m_painted.restart();
    if (m_cancellable && m_dialog && m_dialog->wasCanceled())
        m_cancelled = true;
    return !m_cancelled;
}

std::function<void(int, int)> ProgressNotice::progress()
{
    return [this](int done, int total) { step(done, total); };
}
