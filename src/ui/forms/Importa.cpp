#include "ui/forms/Importa.h"

#include "core/base/CoreError.h"
#include "core/base/Text.h"
#include "core/importing/ImportCheck.h"
#include "ui/kit/BackgroundWork.h"
#include "ui/kit/ProgressNotice.h"
#include "ui/seams/Failures.h"
#include "ui/seams/Messages.h"
#include "ui_Importa.h"

#include <QAbstractTableModel>
#include <QComboBox>
#include <QHeaderView>
#include <QScrollBar>
#include <QShortcut>
#include <QTableWidget>
#include <new>

using importing::Problem;
using importing::Target;

namespace {

// A column's field as its choice's data: the field's number, -1 for none.
int choiceData(Target f)
{
    return f ? int(*f) : -1;
}
Target choiceTarget(int data)
{
    return data >= 0 ? Target(CardField(data)) : std::nullopt;
}

// One problem of a row in words.
QString problemText(const importing::CheckedRow &row, const Problem &p)
{
    const QString field = importing::fieldTitle(p.field);
    switch (p.kind) {
    case Problem::TooLong:
        return QStringLiteral("%1: testo di %2 caratteri, il campo ne contiene %3")
            .arg(field)
            .arg(p.length)
            .arg(p.room);
    case Problem::NotInCodePage: {
        QStringList named;
        for (const QString &ch : p.characters)
            named << text::characterForMessage(ch);
        return QStringLiteral("%1: caratteri che l'archivio non pu\u00f2 memorizzare: %2")
            .arg(field, named.join(QStringLiteral(", ")));
    }
    case Problem::LineBreak: {
        QStringList named;
        for (const QString &ch : p.characters)
            named << text::characterForMessage(ch);
        return QStringLiteral("%1: a capo o caratteri di controllo in un campo di una riga: %2")
            .arg(field, named.join(QStringLiteral(", ")));
    }
    case Problem::NotAScore:
        return QStringLiteral("%1: \u00ab%2\u00bb non \u00e8 un numero").arg(field, row.typed.text(p.field));
    case Problem::EmptyName: return QStringLiteral("manca il nome del concorrente: la riga non verr\u00e0 importata");
    case Problem::AlreadyInTournament: return QStringLiteral("concorrente gi\u00e0 presente nel torneo");
    case Problem::TwiceInFile: return QStringLiteral("concorrente gi\u00e0 presente alla riga %1").arg(p.firstRow);
    }
    return QString();
}

// What the card would get in place of what was typed, for each field a
// problem concerns.
QString storedInstead(const importing::CheckedRow &row)
{
    QStringList changed;
    for (CardField f : importing::kFields) {
        bool concerned = false;
        for (const Problem &p : row.problems)
            concerned = concerned
                     || (p.field == f
                         && (p.kind == Problem::TooLong || p.kind == Problem::NotInCodePage
                             || p.kind == Problem::LineBreak || p.kind == Problem::NotAScore));
        if (concerned)
            changed << importing::fieldTitle(f) + QStringLiteral(": ") + row.stored.text(f);
    }
    return changed.join(QStringLiteral("; "));
}

} // namespace

// The rows of a check that have problems, as the list shows them: the row's
// number, its competitor as typed, what is wrong, what would be stored. The
// texts are made as the view asks for them.
class ProblemRows : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;

    // The rows of `check` (which outlives the model) with a problem.
    void show(const importing::ImportCheck *check)
    {
        beginResetModel();
        m_check = check;
        m_rows.clear();
        for (qsizetype i = 0; check && i < check->rows.size(); ++i)
            if (!check->rows.at(i).problems.isEmpty())
                m_rows.append(i);
        endResetModel();
    }
    int rowCount(const QModelIndex &parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : int(m_rows.size());
    }
    int columnCount(const QModelIndex &parent = QModelIndex()) const override { return parent.isValid() ? 0 : 4; }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        static const QStringList titles = {QStringLiteral("Riga"), cardschema::title(CardField::Concorrente),
                                           QStringLiteral("Cosa non va"), QStringLiteral("Verr\u00e0 memorizzato")};
        if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < titles.size())
            return titles.at(section);
        return QAbstractTableModel::headerData(section, orientation, role);
    }
    QVariant data(const QModelIndex &index, int role) const override
    {
        if (role != Qt::DisplayRole || !index.isValid() || index.row() >= m_rows.size())
            return QVariant();
        const importing::CheckedRow &row = m_check->rows.at(m_rows.at(index.row()));
        switch (index.column()) {
        case 0: return QString::number(row.number);
        case 1: return row.typed.concorrente;
        case 2: {
            QStringList what;
            for (const Problem &p : row.problems)
                what << problemText(row, p);
            return what.join(QStringLiteral("; "));
        }
        case 3: return row.storableAsTyped() || row.hasEmptyName() ? QString() : storedInstead(row);
        default: return QVariant();
        }
    }

private:
    const importing::ImportCheck *m_check = nullptr;
    QList<qsizetype> m_rows; // in the check
};

namespace {

void setShortcut(QAbstractButton *b, const QKeySequence &keys, const QString &hint)
{
    b->setShortcut(keys);
    b->setToolTip(QStringLiteral("%1 (%2)").arg(hint, keys.toString(QKeySequence::NativeText)));
}

} // namespace

TfrmImporta::TfrmImporta(const QString &archivePath, sheets::SpreadsheetFile file, const QString &fileName,
                         QWidget *owner)
    : FixedDialog(owner), ui(std::make_unique<Ui::TfrmImporta>()), m_archivePath(archivePath), m_file(std::move(file))
{
    ui->setupUi(this);
    ui->lblFile->setText(fileName);
    ui->stkPagine->setCurrentWidget(ui->pagAnteprima);
    ui->btnIndietro->hide();

    const bool csv = m_file.format() == sheets::Format::Csv;
    ui->cboSeparatore->addItem(QStringLiteral("Virgola"), int(','));
    ui->cboSeparatore->addItem(QStringLiteral("Punto e virgola"), int(';'));
    ui->cboSeparatore->addItem(QStringLiteral("Tabulazione"), int('\t'));
    ui->cboSeparatore->addItem(QStringLiteral("Barra verticale"), int('|'));
    ui->cboCodifica->addItem(QStringLiteral("UTF-8"), int(sheets::Encoding::Utf8));
    ui->cboCodifica->addItem(QStringLiteral("Windows-1252"), int(sheets::Encoding::Windows1252));
    if (csv) {
        const sheets::CsvFormat found = m_file.csvFormat();
        ui->cboSeparatore->setCurrentIndex(ui->cboSeparatore->findData(int(found.separator)));
        ui->cboCodifica->setCurrentIndex(ui->cboCodifica->findData(int(found.encoding)));
    } else {
        ui->cboFoglio->addItems(m_file.sheetNames());
    }
    for (QWidget *w : {static_cast<QWidget *>(ui->lblSeparatore), static_cast<QWidget *>(ui->cboSeparatore),
                       static_cast<QWidget *>(ui->lblCodifica), static_cast<QWidget *>(ui->cboCodifica)})
        w->setEnabled(csv);
    ui->lblFoglio->setEnabled(!csv);
    ui->cboFoglio->setEnabled(!csv);
    ui->cboSeparatore->setToolTip(QStringLiteral("Il carattere che separa le colonne nel file CSV (Alt+P)."));
    ui->cboCodifica->setToolTip(QStringLiteral("La codifica dei caratteri del file CSV (Alt+O)."));
    ui->cboFoglio->setToolTip(QStringLiteral("Il foglio della cartella di lavoro da cui importare (Alt+F)."));
    ui->chkIntestazione->setToolTip(
        QStringLiteral("Spuntata, la prima riga dà i nomi delle colonne e non viene importata (Alt+T)."));
    ui->optAdatta->setToolTip(QStringLiteral("Le righe elencate vengono importate come le memorizzerebbe la "
                                             "scheda: testi tagliati, ? al posto dei caratteri mancanti (Alt+D)."));
    ui->optSalta->setToolTip(QStringLiteral("Le righe elencate non vengono importate (Alt+S)."));
    ui->chkDuplicati->setToolTip(
        QStringLiteral("Spuntata, anche i concorrenti già presenti vengono aggiunti una seconda volta (Alt+G)."));

    setShortcut(ui->btnImporta, QKeySequence(Qt::ALT | Qt::Key_I),
                QStringLiteral("Prosegue con l'importazione delle righe nel torneo"));
    setShortcut(ui->btnIndietro, QKeySequence(Qt::ALT | Qt::Key_Left), QStringLiteral("Torna all'anteprima del file"));
    setShortcut(ui->btnAnnulla, QKeySequence(Qt::ALT | Qt::Key_A), QStringLiteral("Esce senza importare nessuna riga"));

    QTableWidget *grid = ui->grdAnteprima;
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionMode(QAbstractItemView::NoSelection);
    grid->setWordWrap(false);
    grid->verticalHeader()->setDefaultSectionSize(24);
    grid->setToolTip(QStringLiteral("Le prime righe del file. Nella prima riga si sceglie il campo della scheda che "
                                    "ciascuna colonna riempie."));

    QTableView *problems = ui->grdProblemi;
    m_problems = new ProblemRows(this);
    problems->setModel(m_problems);
    problems->setEditTriggers(QAbstractItemView::NoEditTriggers);
    problems->setSelectionBehavior(QAbstractItemView::SelectRows);
    problems->verticalHeader()->hide();
    problems->setColumnWidth(0, 60);
    problems->setColumnWidth(1, 200);
    problems->setColumnWidth(2, 340);
    problems->horizontalHeader()->setStretchLastSection(true);
    problems->setWordWrap(true);

    connect(problems->verticalScrollBar(), &QScrollBar::valueChanged, this, &TfrmImporta::sizeProblemRowsInView);
    connect(problems->verticalScrollBar(), &QScrollBar::rangeChanged, this, &TfrmImporta::sizeProblemRowsInView);
    connect(ui->btnImporta, &QAbstractButton::clicked, this, &TfrmImporta::btnImportaClick);
    connect(ui->btnIndietro, &QAbstractButton::clicked, this, &TfrmImporta::btnIndietroClick);
    connect(ui->btnAnnulla, &QAbstractButton::clicked, this, &TfrmImporta::btnAnnullaClick);
    connect(ui->chkIntestazione, &QAbstractButton::toggled, this, &TfrmImporta::chkIntestazioneClick);

    startRead();
    connect(ui->cboSeparatore, &QComboBox::currentIndexChanged, this, &TfrmImporta::readAgain);
    connect(ui->cboCodifica, &QComboBox::currentIndexChanged, this, &TfrmImporta::readAgain);
    connect(ui->cboFoglio, &QComboBox::currentIndexChanged, this, &TfrmImporta::readAgain);
}

TfrmImporta::~TfrmImporta()
{
    // A read still going on is stopped, and waited for, before the file goes.
    delete m_read.data();
}

QProgressDialog *TfrmImporta::readNotice() const
{
    return m_read ? m_read->notice() : nullptr;
}

void TfrmImporta::readAgain()
{
    if (m_read) {
        // No second read meanwhile: the choices show the read going on.
        showReadChoices();
        return;
    }
    m_before = Shown{m_sheet, m_readable, m_mapping, m_file.csvFormat(), m_sheetName, ui->lblRighe->text()};
    startRead();
}

void TfrmImporta::startRead()
{
    if (m_file.format() == sheets::Format::Csv) {
        sheets::CsvFormat format;
        format.separator = char(ui->cboSeparatore->currentData().toInt());
        format.encoding = sheets::Encoding(ui->cboCodifica->currentData().toInt());
        m_file.setCsvFormat(format);
    }
    m_sheetName = ui->cboFoglio->currentText();
    const quint64 generation = ++m_generation;
    const QString reading = QStringLiteral("Lettura del foglio in corso. Attendere...");
    ui->lblRighe->setText(reading);
    ui->btnImporta->setEnabled(false);
    // The reading thread has its own copy of the file (its bytes shared),
    // and touches nothing of the window: the first rows come back by a
    // queued call, the whole sheet once the work has ended.
    const sheets::SpreadsheetFile file = m_file;
    const QString name = m_sheetName;
    ReadWatch *watch = ReadWatch::innermost();
    auto whole = std::make_shared<sheets::Sheet>();
    m_read = WorkInBackground::start(
        this, reading, ProgressNotice::Cancel::Annulla,
        [this, file, name, watch, whole, generation](Work &w) {
            sheets::ReadOptions first;
            first.firstRows = kPreviewRows;
            first.stop = w.stopRequest();
            if (watch && watch->reading)
                watch->reading(Read::FirstRows);
            sheets::Sheet rows = file.read(name, first);
            QMetaObject::invokeMethod(
                this,
                [this, generation, rows = std::move(rows)]() mutable { firstRowsRead(generation, std::move(rows)); },
                Qt::QueuedConnection);
            sheets::ReadOptions all;
            all.progress = w.progress();
            all.stop = w.stopRequest();
            if (watch && watch->reading)
                watch->reading(Read::Whole);
            *whole = file.read(name, all);
        },
        [this, whole, generation](std::exception_ptr failure) {
            readEnded(generation, std::move(*whole), std::move(failure));
        });
}

void TfrmImporta::firstRowsRead(quint64 generation, sheets::Sheet rows)
{
    if (generation != m_generation || !m_read)
        return;
    m_sheet = std::move(rows);
    m_readable = false;
    m_mapping = importing::guessMapping(m_sheet);
    showSheet();
}

void TfrmImporta::readEnded(quint64 generation, sheets::Sheet sheet, std::exception_ptr failure)
{
    if (generation != m_generation)
        return;
    m_read.clear();
    QString cause;
    try {
        if (failure)
            std::rethrow_exception(failure);
    } catch (const CoreError &e) {
        if (e.reason() == CoreError::Reason::Stopped) {
            if (m_before) {
                // As the user left the window before the read.
                m_sheet = m_before->sheet;
                m_readable = m_before->readable;
                m_mapping = m_before->mapping;
                m_file.setCsvFormat(m_before->csv);
                m_sheetName = m_before->sheetName;
                showReadChoices();
                showSheet();
                ui->lblRighe->setText(m_before->rows);
                m_before.reset();
            } else {
                // The first read: its first rows stay in view.
                ui->lblRighe->setText(QStringLiteral("Lettura del foglio interrotta: sono mostrate solo le prime "
                                                     "righe e nessuna pu\u00f2 essere importata."));
            }
            return;
        }
        cause = e.italianDetail();
    } catch (const std::bad_alloc &) {
        cause = QStringLiteral("la memoria non basta per leggerlo");
    }
    m_before.reset();
    if (!cause.isEmpty()) {
        m_sheet = sheets::Sheet();
        m_readable = false;
        ui->lblRighe->setText(QStringLiteral("Il foglio non pu\u00f2 essere letto: %1.").arg(cause));
        Msg::plain(QStringLiteral("Attenzione: il foglio non pu\u00f2 essere letto.") + Msg::causeParagraph(cause));
    } else {
        m_sheet = std::move(sheet);
        m_readable = true;
    }
    m_mapping = importing::guessMapping(m_sheet);
    showSheet();
}

void TfrmImporta::showReadChoices()
{
    const QSignalBlocker separator(ui->cboSeparatore), encoding(ui->cboCodifica), sheet(ui->cboFoglio);
    if (m_file.format() == sheets::Format::Csv) {
        ui->cboSeparatore->setCurrentIndex(ui->cboSeparatore->findData(int(m_file.csvFormat().separator)));
        ui->cboCodifica->setCurrentIndex(ui->cboCodifica->findData(int(m_file.csvFormat().encoding)));
    } else {
        ui->cboFoglio->setCurrentIndex(ui->cboFoglio->findText(m_sheetName));
    }
}

void TfrmImporta::showSheet()
{
    QTableWidget *grid = ui->grdAnteprima;
    const int columns = std::max(m_sheet.columnCount(), 1);
    const int shown = int(std::min<qsizetype>(m_sheet.rows.size(), kPreviewRows));
    // The field choices of the sheet read before go (later, as the view
    // lets its cell widgets go): nameless and silent from now on.
    for (int c = 0; c < grid->columnCount(); ++c) {
        if (QWidget *old = grid->cellWidget(0, c)) {
            old->setObjectName(QString());
            old->disconnect(this);
        }
    }
    grid->clear();
    grid->setColumnCount(columns);
    grid->setRowCount(1 + shown);
    QStringList columnTitles, rowTitles{QStringLiteral("Campo")};
    for (int c = 0; c < columns; ++c)
        columnTitles << QStringLiteral("Colonna %1").arg(c + 1);
    grid->setHorizontalHeaderLabels(columnTitles);
    for (int r = 0; r < shown; ++r) {
        const sheets::Row &row = m_sheet.rows[r];
        rowTitles << QString::number(row.number);
        for (int c = 0; c < row.cells.size() && c < columns; ++c) {
            QString text = row.cells[c];
            text.replace(QLatin1Char('\n'), QChar(0x21b5)); // a line break shown as one mark
            grid->setItem(r + 1, c, new QTableWidgetItem(text));
        }
    }
    grid->setVerticalHeaderLabels(rowTitles);
    // The columns share the table's width, none narrower than its field's name.
    const int room = grid->width() - grid->verticalHeader()->sizeHint().width() - 2 * grid->frameWidth();
    for (int c = 0; c < columns; ++c)
        grid->setColumnWidth(c, std::max(140, room / columns));
    grid->setRowHeight(0, 32);
    for (int c = 0; c < columns; ++c) {
        auto *combo = new QComboBox(grid);
        combo->setObjectName(QStringLiteral("cboCampo%1").arg(c));
        combo->addItem(importing::fieldTitle(std::nullopt), choiceData(std::nullopt));
        for (CardField f : importing::kFields)
            combo->addItem(importing::fieldTitle(f), choiceData(f));
        combo->setCurrentIndex(
            combo->findData(choiceData(c < m_mapping.columns.size() ? m_mapping.columns[c] : std::nullopt)));
        combo->setToolTip(QStringLiteral("Il campo della scheda che la colonna %1 riempie.").arg(c + 1));
        grid->setCellWidget(0, c, combo);
        connect(combo, &QComboBox::currentIndexChanged, this, [this, c, combo] { fieldChosen(c, combo); });
    }
    // Tab walks the field choices left to right, then the rows, then on to
    // the buttons (the choices are made after the window's own tab order).
    QWidget *previous = ui->chkIntestazione;
    for (int c = 0; c < columns; ++c) {
        QWidget *combo = grid->cellWidget(0, c);
        setTabOrder(previous, combo);
        previous = combo;
    }
    for (QWidget *next : {static_cast<QWidget *>(grid), static_cast<QWidget *>(ui->btnIndietro),
                          static_cast<QWidget *>(ui->btnImporta), static_cast<QWidget *>(ui->btnAnnulla)}) {
        setTabOrder(previous, next);
        previous = next;
    }
    {
        const QSignalBlocker block(ui->chkIntestazione);
        ui->chkIntestazione->setChecked(m_mapping.firstRowIsHeader);
    }
    chkIntestazioneClick();
}

void TfrmImporta::fieldChosen(int column, QComboBox *combo)
{
    m_mapping.setField(column, choiceTarget(combo->currentData().toInt()));
    // A field fills one column only: the column that had it shows none now.
    for (int c = 0; c < ui->grdAnteprima->columnCount(); ++c) {
        auto *other = qobject_cast<QComboBox *>(ui->grdAnteprima->cellWidget(0, c));
        if (!other || other == combo)
            continue;
        const QSignalBlocker block(other);
        other->setCurrentIndex(
            other->findData(choiceData(c < m_mapping.columns.size() ? m_mapping.columns[c] : std::nullopt)));
    }
}

void TfrmImporta::chkIntestazioneClick()
{
    m_mapping.firstRowIsHeader = ui->chkIntestazione->isChecked();
    // The titles' row, which is not imported, in grey italics.
    QTableWidget *grid = ui->grdAnteprima;
    for (int c = 0; c < grid->columnCount() && grid->rowCount() > 1; ++c) {
        if (QTableWidgetItem *item = grid->item(1, c)) {
            QFont f = item->font();
            f.setItalic(m_mapping.firstRowIsHeader);
            item->setFont(f);
            item->setForeground(m_mapping.firstRowIsHeader ? QColor(0x70, 0x70, 0x70) : QColor(Qt::black));
        }
    }
    if (m_readable) {
        const qsizetype rows = m_sheet.rows.size() - (m_mapping.firstRowIsHeader && !m_sheet.rows.isEmpty() ? 1 : 0);
        ui->lblRighe->setText(QStringLiteral("Righe da importare: %1").arg(rows));
    }
    ui->btnImporta->setEnabled(m_readable);
}

void TfrmImporta::btnImportaClick()
{
    if (m_read)
        return; // not while the file is read
    if (ui->stkPagine->currentWidget() == ui->pagProblemi) {
        runImport();
        return;
    }
    if (!m_readable)
        return;
    if (m_mapping.columnOf(CardField::Concorrente) < 0) {
        Msg::warning(QStringLiteral("Attenzione: indicare quale colonna contiene il nome del concorrente o squadra, "
                                    "scegliendo \"%1\" nella prima riga della tabella.")
                         .arg(importing::fieldTitle(CardField::Concorrente)));
        return;
    }
    try {
        // Off the window's thread, which takes no input meanwhile: the
        // sheet and the mapping stay as they are.
        m_check = runInBackground(this, QStringLiteral("Controllo delle righe in corso. Attendere..."), [this](Work &) {
            return importing::checkRows(m_sheet, m_mapping, importing::competitorsOf(m_archivePath));
        });
    } catch (const CoreError &e) {
        Msg::plain(Msg::readFailure(m_archivePath, e.reason()));
        return;
    }
    if (m_check.rows.isEmpty()) {
        Msg::warning(QStringLiteral("Attenzione: il foglio non contiene righe da importare."));
        return;
    }
    if (m_check.problemRows() > 0 || m_check.duplicateRows() > 0) {
        showProblems();
        return;
    }
    runImport();
}

void TfrmImporta::showProblems()
{
    const int problemRows = m_check.problemRows(), duplicates = m_check.duplicateRows();
    QString said = QStringLiteral("Nulla \u00e8 stato ancora scritto nell'archivio.");
    if (problemRows > 0)
        said += QStringLiteral(" Righe che non possono essere memorizzate come sono scritte: %1.").arg(problemRows);
    if (duplicates > 0)
        said += QStringLiteral(" Righe con un concorrente gi\u00e0 presente: %1.").arg(duplicates);
    ui->lblProblemi->setText(said + QStringLiteral(" Scegliere come proseguire."));
    m_problems->show(&m_check);
    m_sized = QList<bool>(m_problems->rowCount(), false);
    // Rows with no name are never added: the choice is for the others.
    int adjustable = 0;
    for (const importing::CheckedRow &row : std::as_const(m_check.rows))
        adjustable += !row.storableAsTyped() && !row.hasEmptyName() ? 1 : 0;
    ui->optAdatta->setEnabled(adjustable > 0);
    ui->optSalta->setEnabled(adjustable > 0);
    ui->optSalta->setChecked(true);
    ui->chkDuplicati->setEnabled(duplicates > 0);
    ui->chkDuplicati->setChecked(false);
    ui->stkPagine->setCurrentWidget(ui->pagProblemi);
    ui->grdProblemi->scrollToTop();
    sizeProblemRowsInView();
    setGoOnText(QStringLiteral("Importa"));
    ui->btnIndietro->show();
    ui->btnImporta->setFocus();
}

void TfrmImporta::sizeProblemRowsInView()
{
    QTableView *list = ui->grdProblemi;
    const int rows = m_problems->rowCount();
    // Rows made taller leave fewer in view, shorter ones more: again until
    // every row in view is sized.
    for (bool sized = true; sized && rows > 0;) {
        sized = false;
        const int first = qMax(0, list->rowAt(0));
        int last = list->rowAt(list->viewport()->height() - 1);
        if (last < 0)
            last = rows - 1;
        for (int r = first; r <= last && r < m_sized.size(); ++r) {
            if (!m_sized[r]) {
                list->resizeRowToContents(r);
                m_sized[r] = true;
                sized = true;
            }
        }
    }
}

void TfrmImporta::setGoOnText(const QString &text)
{
    ui->btnImporta->setText(text);
    // A button's new text takes its key away (the text's mnemonic, none): given back.
    ui->btnImporta->setShortcut(QKeySequence(Qt::ALT | Qt::Key_I));
}

void TfrmImporta::btnIndietroClick()
{
    ui->stkPagine->setCurrentWidget(ui->pagAnteprima);
    setGoOnText(QStringLiteral("Prosegui"));
    ui->btnIndietro->hide();
}

void TfrmImporta::btnAnnullaClick()
{
    reject();
}

void TfrmImporta::runImport()
{
    importing::ImportChoices choices;
    choices.problemRows = ui->optAdatta->isChecked() ? importing::ImportChoices::ProblemRows::Adjust
                                                     : importing::ImportChoices::ProblemRows::Skip;
    choices.addDuplicates = ui->chkDuplicati->isChecked();
    int toAdd = 0;
    for (const importing::CheckedRow &row : std::as_const(m_check.rows))
        toAdd += importing::isAdded(row, choices) ? 1 : 0;
    if (toAdd == 0) {
        Msg::warning(QStringLiteral("Attenzione: con le scelte fatte nessuna riga del file verr\u00e0 importata."));
        return;
    }
    try {
        // Off the window's thread, with the notice; a wait for another
        // workstation's lock too, the busy cursor at once.
        m_outcome = runInBackground(this, QStringLiteral("Importazione delle righe in corso..."), [&](Work &w) {
            LockWait wait;
            wait.whileWaiting = w.waiting();
            return importing::importRows(m_archivePath, m_check, choices, wait, w.progress());
        });
    } catch (const CoreError &e) {
        Msg::tellImportFailure(m_archivePath, e);
        return;
    }
    QString done = QStringLiteral("L'importazione \u00e8 stata completata.\r\n\r\nSchede aggiunte al torneo: "
                                  "%1.\r\nRighe del file saltate: %2.")
                       .arg(m_outcome.added)
                       .arg(m_outcome.skipped);
    if (m_outcome.dailyCopy.outcome == copies::DailyCopy::Outcome::Failed && m_outcome.dailyCopy.failure)
        done += QStringLiteral("\r\n\r\nAttenzione: non \u00e8 stato possibile conservare la copia dell'archivio "
                               "com'era prima dell'importazione: %1.")
                    .arg(m_outcome.dailyCopy.failure->italianDetail());
    Msg::information(done);
    accept();
}
