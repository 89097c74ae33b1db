#include "ProgressNotice.h"

#include <QApplication>
#include <QProgressDialog>

ProgressNotice::ProgressNotice(QWidget *owner, const QString &label) : m_owner(owner), m_label(label) {}

ProgressNotice::~ProgressNotice()
{
    delete m_dialog;
}

std::function<void(int, int)> ProgressNotice::progress()
{
    return [this](int done, int total) {
        if (total < kThreshold)
            return;
        if (!m_dialog) {
            m_dialog = new QProgressDialog(m_label, QString(), 0, total, m_owner);
            m_dialog->setWindowTitle(QStringLiteral(" Brivela"));
            m_dialog->setWindowModality(Qt::WindowModal);
            m_dialog->setCancelButton(nullptr);
            m_dialog->setMinimumDuration(0);
            m_dialog->setAutoClose(false);
            m_dialog->setAutoReset(false);
        }
        m_dialog->setMaximum(total);
        m_dialog->setValue(done);
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    };
}
