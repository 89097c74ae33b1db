#include "ui/forms/TrovaPagina.h"

#include "core/base/Text.h"
#include "core/lists/Lists.h"
#include "ui/kit/FieldRules.h"
#include "ui/kit/ProgressNotice.h"
#include "ui/seams/Failures.h"
#include "ui/seams/Messages.h"
#include "ui_TrovaPagina.h"

#include <QCloseEvent>
#include <optional>

TfrmTrovaPagina::TfrmTrovaPagina(const QString &archivePath, CardEditor *editor, const QString &origin,
                                 QString &rememberedFind, QWidget *owner)
    : ListWindow(archivePath, editor, rememberedFind, owner), ui(std::make_unique<Ui::TfrmTrovaPagina>())
{
    ui->setupUi(this);
    // The filters' names from the card's schema.
    for (const auto &[label, field] : {std::pair{ui->lblConcorrente, CardField::Concorrente},
                                       {ui->lblResponsabile, CardField::Responsabile},
                                       {ui->lblTelefono, CardField::Telefono},
                                       {ui->lblEmail, CardField::Email},
                                       {ui->lblGare, CardField::Gare},
                                       {ui->lblNote, CardField::Note}})
        label->setText(cardschema::label(field));
    ui->lblMemory->setText(origin);
    m_fromEditor = text::trimmed(origin) == kFromEditor;
    ui->effConcorrente->follow(ui->txtConcorrente);
    ui->effResponsabile->follow(ui->txtResponsabile);
    ui->effTelefono->follow(ui->txtTelefono);
    ui->effEmail->follow(ui->txtEmail);
    ui->effGare->follow(ui->txtGare);
    ui->effNote->follow(ui->txtNote);
    // Enter moves round the filters in this order (txtConcorrenteKeyDown and
    // the five like it); it never starts the search.
    (new FieldRules(this))
        ->enterRound(
            {ui->txtConcorrente, ui->txtResponsabile, ui->txtTelefono, ui->txtEmail, ui->txtGare, ui->txtNote});
    ui->btnCerca->installEventFilter(this);
    wireList({ui->lstRecords, ui->txtTrova, ui->btnTrova, ui->btnStampa, ui->btnChiudi},
             QStringLiteral("Riepilogo concorrenti torneo"));

    connect(ui->btnCerca, &QPushButton::clicked, this, &TfrmTrovaPagina::btnCercaClick);
    connect(ui->btnAnnulla, &QPushButton::clicked, this, &TfrmTrovaPagina::btnAnnullaClick);
}

TfrmTrovaPagina::~TfrmTrovaPagina() = default;

bool TfrmTrovaPagina::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonPress && watched == ui->btnCerca) {
        // Any mouse button: the wait notice shows before the search starts.
        ui->lblAttendere->show();
        ui->lblAttendere->repaint();
    }
    return ListWindow::eventFilter(watched, event);
}

void TfrmTrovaPagina::showEvent(QShowEvent *e)
{
    ListWindow::showEvent(e);
    if (e->spontaneous())
        return;
    ui->txtConcorrente->setFocus();
}

bool TfrmTrovaPagina::mayRecall() const
{
    return m_fromEditor;
}

void TfrmTrovaPagina::btnCercaClick()
{
    SearchFilters f{ui->txtConcorrente->text(), ui->txtResponsabile->text(), ui->txtTelefono->text(),
                    ui->txtEmail->text(),       ui->txtGare->text(),         ui->txtNote->text()};
    ui->lblConta->setText(QString::number(filledFilterCount(f)));
    ui->lstRecords->clear();
    SummaryLines lines;
    std::optional<CoreError::Reason> failed; // the cards read before it are listed, with the failure
    {
        ProgressNotice notice(this, ui->lblAttendere->text());
        try {
            buildSearchList(archivePath(), f, lines, notice.progress());
        } catch (const CoreError &e) {
            failed = e.reason();
        }
    }
    // Each line is made when it is shown.
    ui->lstRecords->setLinesOf(std::move(lines));
    if (failed) {
        ui->lblAttendere->hide();
        Msg::plain(Msg::readFailure(archivePath(), *failed));
        return;
    }
    ui->lblTrovate->setText(QStringLiteral("Il presente riepilogo contiene %1 schede.").arg(ui->lstRecords->count()));
    ui->panContainer->show();
    ui->panAvvio->hide();
    ui->lblAttendere->hide();
    ui->txtTrova->clear();
    ui->txtTrova->setFocus();
}

void TfrmTrovaPagina::btnAnnullaClick()
{
    close();
}

void TfrmTrovaPagina::closeEvent(QCloseEvent *e)
{
    ui->lblAttendere->hide();
    ListWindow::closeEvent(e);
}
