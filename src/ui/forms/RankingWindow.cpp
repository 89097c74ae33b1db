#include "RankingWindow.h"

#include "Guida.h"

namespace {
QPushButton *button(QWidget *parent, const char *name, const QString &text, int x, int y, int w, int h)
{
    auto *b = place(new QPushButton(text, parent), name, x, y, w, h);
    b->setFont(makeFont(QStringLiteral("Verdana"), 11, true));
    b->setCursor(Qt::PointingHandCursor);
    return b;
}
} // namespace

RankingWindow::RankingWindow(const QString &caption, QString &rememberedFind, QWidget *owner)
    : WorkingWindow(caption, owner), m_remembered(rememberedFind)
{
    applyLocaleSettings();
    QWidget *p = panContainer;
    imgLogo = place(new SvgPicture(QStringLiteral("trophy"), p), "imgLogo", 10, 6, 60, 60);
    titClassifica = place(new QLabel(QStringLiteral("- - -"), p), "titClassifica", 82, 12, 780, 48);
    titClassifica->setFont(makeFont(QStringLiteral("Verdana"), 18, true));
    titClassifica->setStyleSheet(QStringLiteral("color: #800000;"));
    icoIstruzioni = place(new SvgPicture(QStringLiteral("istruzioni"), p), "icoIstruzioni", 872, 6, 60, 60);
    imgGuida = place(new PictureButton(QStringLiteral("icon_help"), p), "imgGuida", 945, 14, 40, 40);

    imgLente = place(new SvgPicture(QStringLiteral("lente"), p), "imgLente", 10, 80, 38, 38);
    txtTrova = new FocusField(p, "txtTrova");
    txtTrova->setGeometry(56, 80, 440, 38);
    txtTrova->setFont(makeFont(QStringLiteral("Verdana"), 12, true));
    btnTrova = button(p, "btnTrova", QStringLiteral("Trova"), 506, 80, 130, 38);

    lstRecords = new SummaryList(p, "lstRecords");
    lstRecords->setGeometry(10, 130, 975, 472);

    infIntervallo = place(new QLabel(QStringLiteral("Totale concorrenti:"), p), "infIntervallo", 10, 610, 300, 28);
    infIntervallo->setFont(makeFont(QStringLiteral("Verdana"), 12, true));
    infIntervallo->setStyleSheet(QStringLiteral("color: black;"));
    lblTotConcorrenti = place(new QLabel(QStringLiteral("0"), p), "lblTotConcorrenti", 685, 610, 300, 28);
    lblTotConcorrenti->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblTotConcorrenti->setFont(makeFont(QStringLiteral("Verdana"), 12, true));
    lblTotConcorrenti->setStyleSheet(QStringLiteral("color: #800000;"));

    btnStampa = button(p, "btnStampa", QStringLiteral("Stampa classifica"), 585, 646, 220, 40);
    btnEsci = button(p, "btnEsci", QStringLiteral("Esci"), 815, 646, 170, 40);

    connect(btnTrova, &QPushButton::clicked, this, &RankingWindow::btnTrovaClick);
    connect(btnEsci, &QPushButton::clicked, this, &RankingWindow::btnEsciClick);
    connect(imgGuida, &QAbstractButton::clicked, this, &RankingWindow::imgGuidaClick);
}

void RankingWindow::btnTrovaClick()
{
    findInSummaryList(lstRecords, txtTrova, m_remembered);
}

void RankingWindow::btnEsciClick()
{
    close();
}

void RankingWindow::imgGuidaClick()
{
    openHelp(this, HelpTopic::Classifiche);
}
