#pragma once
// What the alphabetical and the merit ranking windows share: the title, the
// find field, the list of lines, the total at the foot and the buttons.
#include "SummaryList.h"
#include "Widgets.h"

#include <QPushButton>

class RankingWindow : public WorkingWindow {
    Q_OBJECT
public:
    RankingWindow(const QString &caption, QString &rememberedFind, QWidget *owner);

    QLabel *titClassifica;
    FocusField *txtTrova;
    QPushButton *btnTrova;
    SummaryList *lstRecords;
    QLabel *infIntervallo, *lblTotConcorrenti;
    QPushButton *btnStampa, *btnEsci;
    PictureButton *imgGuida;
    SvgPicture *imgLogo, *icoIstruzioni, *imgLente;

public slots:
    void btnTrovaClick();
    void btnEsciClick();
    void imgGuidaClick();

protected:
    QString &m_remembered;
};
