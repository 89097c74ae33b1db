#pragma once
// What the alphabetical and the merit ranking windows share: the find in the
// list (by "Trova" or by Enter in the find field), the exit button and the
// help topic. Each window's form holds the
// controls; the window hands them over once its form is set up.
#include "ui/kit/Windows.h"

#include <QHash>
#include <QRect>

class QAbstractButton;
class QLineEdit;
class SummaryList;

class RankingWindow : public WorkingWindow {
    Q_OBJECT
protected:
    // `rememberedFind`: this kind of ranking's find text, kept for the whole run.
    RankingWindow(QString &rememberedFind, QWidget *owner);

    // The controls the shared handlers work on; wires the three buttons.
    void wireRanking(SummaryList *list, QLineEdit *find, QAbstractButton *trova, QAbstractButton *esci,
                     QAbstractButton *guida);
    QString &m_remembered;

    // The list (and what spans the window with it) grows with the window, so
    // that a maximised window shows whole lines; the controls on the right
    // keep their distance from the right edge, those under the list from the
    // bottom, the others their places.
    void resizeEvent(QResizeEvent *) override;

private slots:
    void btnTrovaClick();
    void btnEsciClick();
    void imgGuidaClick();

private:
    SummaryList *m_list = nullptr;
    QLineEdit *m_find = nullptr;
    QWidget *m_panel = nullptr;
    QHash<QWidget *, QRect> m_designed;
};
