#include "Segnalati.h"

#include "Printing.h"
#include "Text.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLinearGradient>
#include <QPainter>

QString TfrmSegnalati::rememberedFind;

namespace {
constexpr int kPanelW = 842;

QPushButton *button(QWidget *parent, const char *name, const QString &text, int x, int y, int w, int h)
{
    auto *b = place(new QPushButton(text, parent), name, x, y, w, h);
    b->setFont(makeFont(QStringLiteral("Verdana"), 11, true));
    b->setCursor(Qt::PointingHandCursor);
    return b;
}
} // namespace

TfrmSegnalati::TfrmSegnalati(const QString &archivePath, CardEditor *editor, QWidget *owner)
    : FixedDialog(QStringLiteral(" Concorrenti con gare da disputare"), QSize(862, 560), owner),
      m_archivePath(archivePath), m_editor(editor)
{
    applyLocaleSettings();
    panContainer = place(new QWidget(this), "panContainer", 10, 10, kPanelW, 540);
    QWidget *p = panContainer;
    imgLogo = place(new SvgPicture(QStringLiteral("trophy"), p), "imgLogo", 10, 4, 52, 52);
    imgLente = place(new SvgPicture(QStringLiteral("lente"), p), "imgLente", 90, 12, 36, 36);
    txtTrova = new FocusField(p, "txtTrova");
    txtTrova->setGeometry(132, 12, 420, 36);
    txtTrova->setFont(makeFont(QStringLiteral("Verdana"), 12, true));
    txtTrova->installEventFilter(this);
    btnTrova = button(p, "btnTrova", QStringLiteral("Trova"), 562, 12, 120, 36);
    icoIstruzioni = place(new SvgPicture(QStringLiteral("istruzioni"), p), "icoIstruzioni", 780, 2, 56, 56);
    lstRecords = new SummaryList(p, "lstRecords");
    lstRecords->setGeometry(0, 64, kPanelW, 392);
    lblRigo03 = place(new QLabel(QStringLiteral("Fare doppio clic su una voce in elenco per richiamare la scheda"), p),
                      "lblRigo03", 0, 462, kPanelW, 24);
    lblRigo03->setAlignment(Qt::AlignCenter);
    lblRigo03->setFont(makeFont(QStringLiteral("Verdana"), 10, true));
    lblRigo03->setStyleSheet(QStringLiteral("color: #dc143c;"));
    btnStampa = button(p, "btnStampa", QStringLiteral("Stampa"), 250, 494, 160, 38);
    btnChiudi = button(p, "btnChiudi", QStringLiteral("Chiudi"), 432, 494, 160, 38);

    connect(btnTrova, &QPushButton::clicked, this, &TfrmSegnalati::btnTrovaClick);
    connect(btnChiudi, &QPushButton::clicked, this, &TfrmSegnalati::btnChiudiClick);
    connect(btnStampa, &QPushButton::clicked, this, &TfrmSegnalati::btnStampaClick);
    connect(lstRecords, &SummaryList::listDoubleClicked, this, &TfrmSegnalati::lstRecordsDblClick);
}

void TfrmSegnalati::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    QLinearGradient g(0, 0, 0, height());
    g.setColorAt(0, QColor(0x46, 0x82, 0xB4));
    g.setColorAt(1, Qt::white);
    p.fillRect(rect(), g);
}

bool TfrmSegnalati::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == txtTrova && event->type() == QEvent::KeyPress) { // txtTrovaKeyDown
        auto *k = static_cast<QKeyEvent *>(event);
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            btnTrova->setFocus();
            return true;
        }
    }
    return FixedDialog::eventFilter(watched, event);
}

void TfrmSegnalati::showEvent(QShowEvent *e)
{
    FixedDialog::showEvent(e);
    if (e->spontaneous())
        return;
    rememberedFind.clear();
    txtTrova->clear();
    const QString &path = m_archivePath;
    SummaryLines lines;
    {
        ReadingNotice notice(this, QStringLiteral("Lettura delle schede in corso. Attendere..."));
        buildToPlayList(path, lines, notice.progress()); // a failure keeps what was read, silently
    }
    lstRecords->setLinesOf(std::move(lines)); // each line made when shown
    txtTrova->setFocus();
}

void TfrmSegnalati::btnTrovaClick()
{
    findInSummaryList(lstRecords, txtTrova, rememberedFind);
}

void TfrmSegnalati::lstRecordsDblClick()
{
    if (lstRecords->selectedRow() >= 0)
        LoadCardFromLine(m_archivePath, lstRecords->selectedText(), m_editor);
    close();
}

void TfrmSegnalati::btnChiudiClick()
{
    close();
}

void TfrmSegnalati::btnStampaClick()
{
    printListSummary(this, QStringLiteral("Riepilogo dati"), QStringLiteral("Concorrenti con gare da disputare"),
                     lstRecords->lines());
}

void TfrmSegnalati::closeEvent(QCloseEvent *e)
{
    lstRecords->clear();
    FixedDialog::closeEvent(e);
}
