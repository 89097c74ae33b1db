#include "Guida.h"

#include "HelpTopics.h"
#include "Link.h"
#include "OpenURL.h"
#include "ProgramFolder.h"

namespace {
QWidget *whitePanel(QWidget *parent, int height)
{
    auto *w = new QWidget(parent);
    w->setObjectName(QStringLiteral("panLogo"));
    w->setAutoFillBackground(true);
    QPalette pal = w->palette();
    pal.setColor(QPalette::Window, Qt::white);
    w->setPalette(pal);
    w->setGeometry(0, 0, parent->width(), height);
    return w;
}
} // namespace

TfrmGuida::TfrmGuida(QWidget *owner)
    : FixedDialog(QStringLiteral(" Guida all'utilizzo del software"), QSize(670, 572), owner)
{
    panLogo = whitePanel(this, 92);
    imgLogo = place(new SvgPicture(QStringLiteral("logo"), panLogo), "imgLogo", 22, 10, 288, 72);

    lblTitolo = place(new QLabel(QStringLiteral("Argomento della guida."), this), "lblTitolo", 22, 104, 625, 30);
    lblTitolo->setFont(makeFont(QStringLiteral("Arial"), 16, true));
    QPalette pal = lblTitolo->palette();
    pal.setColor(QPalette::WindowText, QColor(0xDC, 0x14, 0x3C)); // crimson
    lblTitolo->setPalette(pal);

    txtGuida = place(new QPlainTextEdit(this), "txtGuida", 22, 142, 625, 350);
    txtGuida->setReadOnly(true);
    txtGuida->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    txtGuida->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    txtGuida->setFont(makeFont(QStringLiteral("Verdana"), 12, true));

    imgPDF = place(new SvgPicture(QStringLiteral("icon_pdf"), this), "imgPDF", 22, 510, 30, 36);
    lnkWeb = place(new LinkLabel(QStringLiteral("Visualizza guida in formato PDF"), this, "lnkWeb"), nullptr, 60, 513,
                   330, 30);
    lnkWeb->attachIcon(imgPDF);

    btnChiudi = place(new QPushButton(QStringLiteral("Chiudi"), this), "btnChiudi", 547, 510, 100, 34);

    connect(lnkWeb, &LinkLabel::clicked, this, &TfrmGuida::lnkWebClick);
    connect(btnChiudi, &QPushButton::clicked, this, &TfrmGuida::btnChiudiClick);
}

void TfrmGuida::setTopic(const QString &title, const QString &text)
{
    lblTitolo->setText(title);
    // The text field breaks lines at a line feed; a CR LF pair is one break.
    QString shown = text;
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    txtGuida->setPlainText(shown);
}

void TfrmGuida::lnkWebClick()
{
    lnkWeb->setLinkColor(colors::DarkBlue);
    TMisc::Open(QLatin1Char('"') + programFolder() + QStringLiteral("Guida.pdf") + QLatin1Char('"'));
}

void TfrmGuida::btnChiudiClick()
{
    close();
}

static_assert(int(HelpTopic::Overview) == int(helptopics::Topic::Overview)
              && int(HelpTopic::GestioneTornei) == int(helptopics::Topic::GestioneTornei)
              && int(HelpTopic::Esportazione) == int(helptopics::Topic::Esportazione)
              && int(HelpTopic::Classifiche) == int(helptopics::Topic::Classifiche));

QString helpTitle(HelpTopic topic)
{
    return helptopics::title(helptopics::Topic(int(topic)));
}

QString helpText(HelpTopic topic)
{
    return helptopics::text(helptopics::Topic(int(topic)));
}

void openHelp(QWidget *owner, HelpTopic topic)
{
    TfrmGuida dlg(owner);
    dlg.setTopic(helpTitle(topic), helpText(topic));
    dlg.exec();
}
