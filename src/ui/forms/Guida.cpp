#include "ui/forms/Guida.h"

#include "core/help/HelpTopics.h"
#include "core/tournament/Catalogue.h"
#include "ui/kit/LinkLabel.h"
#include "ui/kit/Style.h"
#include "ui/seams/OpenURL.h"
#include "ui_Guida.h"

TfrmGuida::TfrmGuida(HelpTopic topic, QWidget *owner) : FixedDialog(owner), ui(std::make_unique<Ui::TfrmGuida>())
{
    ui->setupUi(this);
    ui->txtGuida->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    ui->txtGuida->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    ui->lnkWeb->attachIcon(ui->imgPDF);
    connect(ui->lnkWeb, &LinkLabel::clicked, this, &TfrmGuida::lnkWebClick);
    connect(ui->btnChiudi, &QPushButton::clicked, this, &TfrmGuida::btnChiudiClick);

    ui->lblTitolo->setText(helpTitle(topic));
    // The text field breaks lines at a line feed; a CR LF pair is one break.
    QString shown = helpText(topic);
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    ui->txtGuida->setPlainText(shown);
}

TfrmGuida::~TfrmGuida() = default;

void TfrmGuida::lnkWebClick()
{
    ui->lnkWeb->setLinkColor(colors::DarkBlue);
    TMisc::Open(QLatin1Char('"') + Catalogue().helpDocumentPath() + QLatin1Char('"'));
}

void TfrmGuida::btnChiudiClick()
{
    close();
}

static_assert(int(HelpTopic::Overview) == int(helptopics::Topic::Overview)
              && int(HelpTopic::GestioneTornei) == int(helptopics::Topic::GestioneTornei)
              && int(HelpTopic::Esportazione) == int(helptopics::Topic::Esportazione)
              && int(HelpTopic::Classifiche) == int(helptopics::Topic::Classifiche)
              && int(HelpTopic::Calendario) == int(helptopics::Topic::Calendario));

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
    TfrmGuida dlg(topic, owner);
    dlg.exec();
}
