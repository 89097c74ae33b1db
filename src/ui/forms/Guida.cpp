#include "ui/forms/Guida.h"

#include "core/Catalogue.h"
#include "core/HelpTopics.h"
#include "ui/kit/LinkLabel.h"
#include "ui/kit/Style.h"
#include "ui/seams/OpenURL.h"

TfrmGuida::TfrmGuida(QWidget *owner) : FixedDialog(owner)
{
    setupUi(this);
    txtGuida->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    txtGuida->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    lnkWeb->attachIcon(imgPDF);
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
    TMisc::Open(QLatin1Char('"') + Catalogue().helpDocumentPath() + QLatin1Char('"'));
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
