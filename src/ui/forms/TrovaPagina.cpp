#include "TrovaPagina.h"

#include "Messages.h"
#include "Printing.h"
#include "Text.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLinearGradient>
#include <QPainter>

QString TfrmTrovaPagina::rememberedFind;

namespace {
constexpr int kPanelW = 842, kPanelH = 540;

QLabel *caption(QWidget *parent, const QString &text, int x, int y, int w)
{
    auto *l = new QLabel(text, parent);
    l->setGeometry(x, y, w, 22);
    l->setFont(makeFont(QStringLiteral("Verdana"), 10, true));
    l->setStyleSheet(QStringLiteral("color: #1f3f5f;"));
    return l;
}

QPushButton *button(QWidget *parent, const char *name, const QString &text, int x, int y, int w, int h)
{
    auto *b = place(new QPushButton(text, parent), name, x, y, w, h);
    b->setFont(makeFont(QStringLiteral("Verdana"), 11, true));
    b->setCursor(Qt::PointingHandCursor);
    return b;
}

QLabel *centredLabel(QWidget *parent, const char *name, const QString &text, const char *color, int y)
{
    auto *l = place(new QLabel(text, parent), name, 0, y, kPanelW, 24);
    l->setAlignment(Qt::AlignCenter);
    l->setFont(makeFont(QStringLiteral("Verdana"), 10, true));
    l->setStyleSheet(QStringLiteral("color: %1;").arg(QLatin1String(color)));
    return l;
}
} // namespace

TfrmTrovaPagina::TfrmTrovaPagina(const QString &archivePath, CardEditor *editor, QWidget *owner)
    : FixedDialog(QStringLiteral(" Trova concorrenti in torneo"), QSize(862, 560), owner), m_archivePath(archivePath),
      m_editor(editor)
{
    applyLocaleSettings();
    lblMemory = makeHolder(this, "lblMemory");

    // Filter panel
    panAvvio = place(new QWidget(this), "panAvvio", 10, 10, kPanelW, kPanelH);
    QWidget *p = panAvvio;
    icoTrova02 = place(new SvgPicture(QStringLiteral("lente"), p), "icoTrova02", 20, 16, 56, 56);
    imgSpiega = place(new SvgPicture(QStringLiteral("istruzioni"), p), "imgSpiega", 766, 12, 64, 64);

    const QFont fieldFont = makeFont(QStringLiteral("Verdana"), 12, true);
    const int leftX = 40, rightX = 442, fieldW = 360, fieldH = 32;
    const int rows[3] = {130, 222, 314};
    struct Def {
        FocusField **field;
        QWidget **eff;
        const char *name, *effName;
        QString label;
        int x, y;
    };
    const Def defs[6] = {
        {&txtConcorrente, &effConcorrente, "txtConcorrente", "effConcorrente", QStringLiteral("Concorrente o squadra:"), leftX, rows[0]},
        {&txtResponsabile, &effResponsabile, "txtResponsabile", "effResponsabile", QStringLiteral("Responsabile:"), rightX, rows[0]},
        {&txtTelefono, &effTelefono, "txtTelefono", "effTelefono", QStringLiteral("Telefono:"), leftX, rows[1]},
        {&txtEmail, &effEmail, "txtEmail", "effEmail", QStringLiteral("E-mail:"), rightX, rows[1]},
        {&txtGare, &effGare, "txtGare", "effGare", QStringLiteral("Gare disputate:"), leftX, rows[2]},
        {&txtNote, &effNote, "txtNote", "effNote", QStringLiteral("Note:"), rightX, rows[2]},
    };
    for (const Def &d : defs) {
        caption(p, d.label, d.x, d.y - 28, fieldW);
        FocusField *f = new FocusField(p, d.name);
        f->setGeometry(d.x, d.y, fieldW, fieldH);
        f->setFont(fieldFont);
        *d.field = f;
        *d.eff = attachHighlight(f, d.effName, 4);
        f->installEventFilter(this);
        m_cycle << f;
    }

    btnCerca = button(p, "btnCerca", QStringLiteral("Cerca"), 250, 440, 160, 40);
    btnAnnulla = button(p, "btnAnnulla", QStringLiteral("Chiudi"), 432, 440, 160, 40);
    btnCerca->installEventFilter(this);
    lblAttendere = centredLabel(p, "lblAttendere", QStringLiteral("Ricerca schede in corso. Attendere..."), "#008b8b", 400);
    lblAttendere->hide();
    lblConta = makeHolder(p, "lblConta", QStringLiteral("0"));

    // Result panel
    panContainer = place(new QWidget(this), "panContainer", 10, 10, kPanelW, kPanelH);
    p = panContainer;
    imgLogo = place(new SvgPicture(QStringLiteral("trophy"), p), "imgLogo", 10, 4, 52, 52);
    imgLente = place(new SvgPicture(QStringLiteral("lente"), p), "imgLente", 90, 12, 36, 36);
    txtTrova = new FocusField(p, "txtTrova");
    txtTrova->setGeometry(132, 12, 420, 36);
    txtTrova->setFont(fieldFont);
    txtTrova->installEventFilter(this);
    btnTrova = button(p, "btnTrova", QStringLiteral("Trova"), 562, 12, 120, 36);
    icoIstruzioni01 = place(new SvgPicture(QStringLiteral("istruzioni"), p), "icoIstruzioni01", 780, 2, 56, 56);
    lstRecords = new SummaryList(p, "lstRecords");
    lstRecords->setGeometry(0, 64, kPanelW, 368);
    lblRigo03 = centredLabel(p, "lblRigo03",
                             QStringLiteral("Fare doppio clic sulla voce in elenco per richiamare la scheda"), "#dc143c", 440);
    lblTrovate = centredLabel(p, "lblTrovate", QStringLiteral("Il presente riepilogo contiene 0 schede"), "#008b8b", 466);
    btnStampa = button(p, "btnStampa", QStringLiteral("Stampa"), 250, 496, 160, 38);
    btnChiudi = button(p, "btnChiudi", QStringLiteral("Chiudi"), 432, 496, 160, 38);
    panContainer->hide();

    connect(btnCerca, &QPushButton::clicked, this, &TfrmTrovaPagina::btnCercaClick);
    connect(btnAnnulla, &QPushButton::clicked, this, &TfrmTrovaPagina::btnAnnullaClick);
    connect(btnChiudi, &QPushButton::clicked, this, &TfrmTrovaPagina::btnChiudiClick);
    connect(btnTrova, &QPushButton::clicked, this, &TfrmTrovaPagina::btnTrovaClick);
    connect(btnStampa, &QPushButton::clicked, this, &TfrmTrovaPagina::btnStampaClick);
    connect(lstRecords, &SummaryList::listDoubleClicked, this, &TfrmTrovaPagina::lstRecordsDblClick);
}

void TfrmTrovaPagina::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    QLinearGradient g(0, 0, 0, height());
    g.setColorAt(0, QColor(0x46, 0x82, 0xB4));
    g.setColorAt(1, Qt::white);
    p.fillRect(rect(), g);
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
    rememberedFind.clear();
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
    QStringList lines;
    bool ok;
    {
        ReadingNotice notice(this, lblAttendere->text());
        ok = buildSearchLines(path, f, lines, notice.progress());
    }
    if (!ok) {
        lstRecords->setLines(lines);
        lblAttendere->hide();
        Msg::plain(ArchiveErrorMessage());
        return;
    }
    lstRecords->setLines(std::move(lines));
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
    findInSummaryList(lstRecords, txtTrova, rememberedFind);
}

void TfrmTrovaPagina::lstRecordsDblClick()
{
    if (lstRecords->selectedRow() >= 0 && text::trimmed(lblMemory->text()) == QLatin1String("torneo"))
        LoadCardFromLine(m_archivePath, lstRecords->selectedText(), m_editor);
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
