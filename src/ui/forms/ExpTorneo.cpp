#include "ExpTorneo.h"

#include "Archive.h"
#include "Forms.h"
#include "Guida.h"
#include "Messages.h"
#include "OpenURL.h"
#include "ProgramFolder.h"
#include "Text.h"
#include "Torneo.h"

#include <QEvent>
#include <QFileInfo>
#include <QHeaderView>
#include <QPointer>
#include <QProgressDialog>

using exporting::Field;

namespace {

// Above this many rows a progress window keeps the user informed.
constexpr int kProgressRows = 20000;

const int kWidths[TfrmExpTorneo::ColumnCount] = {60, 250, 250, 150, 200, 140, 350, 140};

QString columnTitle(int column)
{
    switch (column) {
    case TfrmExpTorneo::colNum: return QStringLiteral("N.");
    case TfrmExpTorneo::colConcorrente: return QStringLiteral("Concorrente o squadra");
    case TfrmExpTorneo::colResponsabile: return QStringLiteral("Responsabile");
    case TfrmExpTorneo::colTelefono: return QStringLiteral("Telefono");
    case TfrmExpTorneo::colEmail: return QStringLiteral("E-mail");
    case TfrmExpTorneo::colPunteggio: return QStringLiteral("Punteggio totale");
    case TfrmExpTorneo::colNote: return QStringLiteral("Note");
    case TfrmExpTorneo::colCompletato: return QStringLiteral("Torneo completato");
    }
    return QString();
}

bool editable(int column)
{
    return column == TfrmExpTorneo::colConcorrente || column == TfrmExpTorneo::colResponsabile
        || column == TfrmExpTorneo::colNote;
}

QWidget *rectangle(QWidget *parent, const char *name, QColor color, int x, int y, int w, int h)
{
    auto *r = place(new QWidget(parent), name, x, y, w, h);
    r->setAutoFillBackground(true);
    QPalette pal = r->palette();
    pal.setColor(QPalette::Window, color);
    r->setPalette(pal);
    return r;
}

// A progress window for long fills and exports; none for small archives.
class Progress {
public:
    Progress(QWidget *owner, const QString &label, int total)
    {
        if (total < kProgressRows)
            return;
        m_dlg = new QProgressDialog(label, QString(), 0, total, owner);
        m_dlg->setWindowTitle(QStringLiteral(" Brivela"));
        m_dlg->setWindowModality(Qt::WindowModal);
        m_dlg->setMinimumDuration(0);
        m_dlg->setCancelButton(nullptr);
        m_dlg->setValue(0);
    }
    ~Progress() { delete m_dlg; }
    std::function<void(int, int)> callback()
    {
        if (!m_dlg)
            return {};
        return [this](int done, int total) {
            if (m_dlg) {
                m_dlg->setMaximum(total);
                m_dlg->setValue(done);
            }
        };
    }

private:
    QPointer<QProgressDialog> m_dlg;
};

} // namespace

void ExportGridModel::fill(const QString &archivePath, const std::function<void(int, int)> &progress)
{
    beginResetModel();
    exporting::fillFromArchive(m_table, archivePath, progress);
    endResetModel();
}

int ExportGridModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_table.rowCount();
}

int ExportGridModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : TfrmExpTorneo::ColumnCount;
}

QVariant ExportGridModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    if (role == Qt::DisplayRole || role == Qt::EditRole) {
        if (index.column() == TfrmExpTorneo::colNum)
            return index.row() < m_table.cardRows() ? QString::number(index.row() + 1) : QString();
        return m_table.text(index.row(), Field(index.column() - 1));
    }
    if (role == Qt::TextAlignmentRole)
        return int(Qt::AlignLeft | Qt::AlignVCenter);
    return {};
}

bool ExportGridModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid() || role != Qt::EditRole || !editable(index.column()))
        return false;
    m_table.setText(index.row(), Field(index.column() - 1), value.toString());
    emit dataChanged(index, index, {Qt::DisplayRole, Qt::EditRole});
    return true;
}

Qt::ItemFlags ExportGridModel::flags(const QModelIndex &index) const
{
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    if (index.isValid() && editable(index.column()))
        f |= Qt::ItemIsEditable;
    return f;
}

QVariant ExportGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
        return columnTitle(section);
    if (orientation == Qt::Horizontal && role == Qt::TextAlignmentRole)
        return int(Qt::AlignLeft | Qt::AlignVCenter);
    return QAbstractTableModel::headerData(section, orientation, role);
}

void ExportGridView::commitOpenEditor()
{
    if (state() != QAbstractItemView::EditingState)
        return;
    if (QWidget *editor = indexWidget(currentIndex())) {
        commitData(editor);
        closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
}

TfrmExpTorneo::TfrmExpTorneo(QWidget *owner)
    : FixedDialog(QStringLiteral(" Esporta archivio torneo in Microsoft Excel"), QSize(862, 560), owner)
{
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(0xEE, 0xED, 0xED));
    setPalette(pal);

    panContainer = place(new QWidget(this), "panContainer", (862 - 837) / 2, (560 - 533) / 2, 837, 533);
    QWidget *p = panContainer;
    shpSfondo = rectangle(p, "shpSfondo", Qt::white, 8, 8, 821, 65);
    imgLogo = place(new SvgPicture(QStringLiteral("export_banner"), p), "imgLogo", 13, 13, 505, 55);
    icoHand = place(new SvgPicture(QStringLiteral("icon_hand"), p), "icoHand", 528, 32, 31, 25);
    cmdEsporta = place(new PictureButton(QStringLiteral("icon_excel"), p), "cmdEsporta", 566, 15, 49, 50);
    cmdGuida = place(new PictureButton(QStringLiteral("icon_question"), p), "cmdGuida", 670, 13, 50, 55);
    cmdEsci = place(new PictureButton(QStringLiteral("icon_door"), p), "cmdEsci", 766, 15, 40, 50);

    m_model = new ExportGridModel(this);
    m_model->table().appendEmptyRows(10); // the grid's rows before it is filled
    grdRecords = place(new ExportGridView(p), "grdRecords", 8, 80, 821, 409);
    grdRecords->setModel(m_model);
    grdRecords->setAlternatingRowColors(true);
    grdRecords->setSelectionMode(QAbstractItemView::SingleSelection);
    grdRecords->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                                | QAbstractItemView::AnyKeyPressed);
    grdRecords->setWordWrap(false);
    grdRecords->verticalHeader()->hide();
    grdRecords->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grdRecords->verticalHeader()->setMinimumSectionSize(21);
    grdRecords->verticalHeader()->setDefaultSectionSize(21);
    grdRecords->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grdRecords->horizontalHeader()->setHighlightSections(false);
    grdRecords->horizontalHeader()->setFixedHeight(24);
    for (int c = 0; c < ColumnCount; ++c)
        grdRecords->setColumnWidth(c, kWidths[c]);
    grdRecords->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);

    shpInfo = rectangle(p, "shpInfo", QColor(0x6A, 0x5A, 0xCD), 8, 493, 821, 32); // slate blue
    panInfo = place(new QLabel(QStringLiteral("Esportazione archivio in Microsoft Excel."), p), "panInfo", 14, 499,
                    809, 20);
    panInfo->setFont(makeFont(QStringLiteral("Tahoma"), 12));
    QPalette ip = panInfo->palette();
    ip.setColor(QPalette::WindowText, Qt::white);
    panInfo->setPalette(ip);

    connect(cmdEsporta, &QAbstractButton::clicked, this, &TfrmExpTorneo::cmdEsportaClick);
    connect(cmdGuida, &QAbstractButton::clicked, this, &TfrmExpTorneo::cmdGuidaClick);
    connect(cmdEsci, &QAbstractButton::clicked, this, &TfrmExpTorneo::cmdEsciClick);

    // Status line: the buttons' hints, emptied over the background items;
    // the pictures and the status text itself leave it as it is, so their
    // mouse moves must not reach the panel behind them.
    for (QWidget *w : {static_cast<QWidget *>(cmdEsporta), static_cast<QWidget *>(cmdGuida),
                       static_cast<QWidget *>(cmdEsci), static_cast<QWidget *>(imgLogo),
                       static_cast<QWidget *>(icoHand), static_cast<QWidget *>(panInfo)})
        w->setAttribute(Qt::WA_NoMousePropagation);
    for (QWidget *w : {static_cast<QWidget *>(cmdEsporta), static_cast<QWidget *>(cmdGuida),
                       static_cast<QWidget *>(cmdEsci), static_cast<QWidget *>(this), panContainer,
                       static_cast<QWidget *>(grdRecords), grdRecords->viewport(), shpInfo, shpSfondo}) {
        w->setMouseTracking(true);
        w->installEventFilter(this);
    }
}

bool TfrmExpTorneo::eventFilter(QObject *watched, QEvent *e)
{
    if (e->type() == QEvent::MouseMove || e->type() == QEvent::Enter) {
        if (watched == cmdEsporta)
            cmdEsportaMouseMove();
        else if (watched == cmdGuida)
            cmdGuidaMouseMove();
        else if (watched == cmdEsci)
            cmdEsciMouseMove();
        else
            FormMouseMove();
    }
    return FixedDialog::eventFilter(watched, e);
}

void TfrmExpTorneo::showEvent(QShowEvent *e)
{
    FixedDialog::showEvent(e);
    if (!m_filled) {
        m_filled = true;
        FormShow();
    }
}

void TfrmExpTorneo::FormShow()
{
    const QString path = frmTorneo ? text::trimmed(frmTorneo->lblFile->text()) : QString();
    const qint64 cards = QFileInfo(path).size() / kCardSize;
    Progress progress(this, QStringLiteral("Lettura delle schede in archivio..."), int(qMin<qint64>(cards, kMaxCards)));
    m_model->fill(path, progress.callback());
    grdRecords->scrollToTop();
}

void TfrmExpTorneo::cmdEsportaClick()
{
    grdRecords->commitOpenEditor();
    if (!Msg::confirmation(QStringLiteral("L'esportazione dei dati in Excel può richiedere diversi minuti a "
                                          "seconda del numero di schede presenti in archivio.\r\n\r\nSi vuole "
                                          "esportare i dati adesso?")))
        return;
    const QString path = programFolder() + QStringLiteral("Torneo.xls");
    try {
        Progress progress(this, QStringLiteral("Esportazione delle schede in corso..."), m_model->table().rowCount());
        exporting::writeExport(path, m_model->table(), progress.callback());
    } catch (const CoreError &) {
        Msg::plain(QStringLiteral("Attenzione: il sistema non permette di esportare i dati.\n\r\n\rAccertarsi che "
                                  "il file di Excel non sia già aperto."));
        return;
    }
    if (!Msg::confirmation(QStringLiteral("Le schede in archivio sono state esportate con successo.\r\n\r\nSi vuole "
                                          "aprire il file di Excel?")))
        return;
    TMisc::Open(QLatin1Char('"') + programFolder() + QStringLiteral("Torneo.xls") + QLatin1Char('"'));
}

void TfrmExpTorneo::cmdEsciClick()
{
    close();
}

void TfrmExpTorneo::cmdGuidaClick()
{
    openHelp(this, HelpTopic::Esportazione);
}

void TfrmExpTorneo::cmdEsportaMouseMove()
{
    panInfo->setText(QStringLiteral("Esporta l'archivio in formato Microsoft Excel."));
}

void TfrmExpTorneo::cmdGuidaMouseMove()
{
    panInfo->setText(QStringLiteral("Visualizza la pagina della guida sensibile al contesto."));
}

void TfrmExpTorneo::cmdEsciMouseMove()
{
    panInfo->setText(QStringLiteral("Esci da questo ambiente di lavoro."));
}

void TfrmExpTorneo::FormMouseMove()
{
    panInfo->clear();
}
