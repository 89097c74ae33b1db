#include "ui/forms/TrovaPagina.h"

#include "core/Text.h"
#include "ui/forms/ListFind.h"
#include "ui/kit/ProgressNotice.h"
#include "ui/seams/Messages.h"
#include "ui/seams/Printing.h"

#include <QCloseEvent>
#include <QKeyEvent>

TfrmTrovaPagina::TfrmTrovaPagina(const QString &archivePath, CardEditor *editor, const QString &origin,
                                 QString &rememberedFind, QWidget *owner)
    : FixedDialog(owner), m_archivePath(archivePath), m_editor(editor), m_remembered(rememberedFind)
{
    setupUi(this);
    lblMemory->setText(origin);
    effConcorrente->follow(txtConcorrente);
    effResponsabile->follow(txtResponsabile);
    effTelefono->follow(txtTelefono);
    effEmail->follow(txtEmail);
    effGare->follow(txtGare);
    effNote->follow(txtNote);
    // Enter moves round the filters in this order.
    m_cycle = {txtConcorrente, txtResponsabile, txtTelefono, txtEmail, txtGare, txtNote};
    for (FocusField *f : std::as_const(m_cycle))
        f->installEventFilter(this);
    btnCerca->installEventFilter(this);
    txtTrova->installEventFilter(this);

    connect(btnCerca, &QPushButton::clicked, this, &TfrmTrovaPagina::btnCercaClick);
    connect(btnAnnulla, &QPushButton::clicked, this, &TfrmTrovaPagina::btnAnnullaClick);
    connect(btnChiudi, &QPushButton::clicked, this, &TfrmTrovaPagina::btnChiudiClick);
    connect(btnTrova, &QPushButton::clicked, this, &TfrmTrovaPagina::btnTrovaClick);
    connect(btnStampa, &QPushButton::clicked, this, &TfrmTrovaPagina::btnStampaClick);
    connect(lstRecords, &SummaryList::listDoubleClicked, this, &TfrmTrovaPagina::lstRecordsDblClick);
}

bool TfrmTrovaPagina::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonPress && watched == btnCerca) {
        // Any mouse button: the wait notice shows before the search starts.
        lblAttendere->show();
        lblAttendere->repaint();
        return false;
    }
    if (event->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(event);
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            if (watched == txtTrova) { // txtTrovaKeyDown
                btnTrova->setFocus();
                return true;
            }
            const int i = m_cycle.indexOf(static_cast<FocusField *>(watched));
            if (i >= 0) { // txtConcorrenteKeyDown and the five like it
                m_cycle.at((i + 1) % m_cycle.size())->setFocus();
                return true;
            }
        }
    }
    return FixedDialog::eventFilter(watched, event);
}

void TfrmTrovaPagina::showEvent(QShowEvent *e)
{
    FixedDialog::showEvent(e);
    if (e->spontaneous())
        return;
    m_remembered.clear();
    txtTrova->clear();
    txtConcorrente->setFocus();
}

void TfrmTrovaPagina::btnCercaClick()
{
    SearchFilters f{txtConcorrente->text(), txtResponsabile->text(), txtTelefono->text(),
                    txtEmail->text(),       txtGare->text(),         txtNote->text()};
    lblConta->setText(QString::number(filledFilterCount(f)));
    const QString &path = m_archivePath;
    lstRecords->clear();
    SummaryLines lines;
    bool ok = true;
    {
        ProgressNotice notice(this, lblAttendere->text());
        try {
            buildSearchList(path, f, lines, notice.progress());
        } catch (const CoreError &) {
            ok = false; // the cards read before it are listed, with the archive error
        }
    }
    // Each line is made when it is shown.
    lstRecords->setLinesOf(std::move(lines));
    if (!ok) {
        lblAttendere->hide();
        Msg::plain(Msg::archiveError());
        return;
    }
    lblTrovate->setText(QStringLiteral("Il presente riepilogo contiene %1 schede.").arg(lstRecords->count()));
    panContainer->show();
    panAvvio->hide();
    lblAttendere->hide();
    txtTrova->clear();
    txtTrova->setFocus();
}

void TfrmTrovaPagina::btnAnnullaClick()
{
    close();
}

void TfrmTrovaPagina::btnChiudiClick()
{
    close();
}

void TfrmTrovaPagina::btnTrovaClick()
{
    findInSummaryList(lstRecords, txtTrova, m_remembered);
}

void TfrmTrovaPagina::lstRecordsDblClick()
{
    if (lstRecords->selectedRow() >= 0 && text::trimmed(lblMemory->text()) == kFromEditor)
        LoadCardFromLine(m_archivePath, lstRecords->selectedText(), m_editor, this);
    close();
}

void TfrmTrovaPagina::btnStampaClick()
{
    printListSummary(this, QStringLiteral("Riepilogo dati"), QStringLiteral("Riepilogo concorrenti torneo"),
                     lstRecords->lines());
}

void TfrmTrovaPagina::closeEvent(QCloseEvent *e)
{
    lstRecords->clear();
    lblAttendere->hide();
    FixedDialog::closeEvent(e);
}
