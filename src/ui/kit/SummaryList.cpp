#include "SummaryList.h"

#include "Messages.h"

#include <QFontMetrics>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScrollBar>

namespace {
constexpr int kItemWidth = 1600;
}

SummaryListModel::SummaryListModel(QObject *parent) : QAbstractListModel(parent)
{
    m_font = QFont(QStringLiteral("Courier New"));
    m_font.setPointSize(12);
    m_font.setStyleHint(QFont::Monospace);
    m_rowHeight = QFontMetrics(m_font).height() + 4;
    m_fontValue = m_font;
    m_colorValue = QColor(Qt::black);
}

int SummaryListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_count;
}

QString SummaryListModel::line(int row) const
{
    return m_source ? m_source(row) : m_lines.at(row);
}

const QStringList &SummaryListModel::lines() const
{
    if (m_source) {
        m_lines.reserve(m_count);
        for (int r = 0; r < m_count; ++r)
            m_lines.append(m_source(r));
        m_source = nullptr;
    }
    return m_lines;
}

QVariant SummaryListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_count)
        return {};
    switch (role) {
    case Qt::DisplayRole:
        return line(index.row());
    case Qt::FontRole:
        return m_fontValue;
    case Qt::ForegroundRole:
        return m_colorValue;
    case Qt::SizeHintRole:
        return QSize(m_itemWidth > 0 ? m_itemWidth : QFontMetrics(m_font).horizontalAdvance(line(index.row())),
                     m_rowHeight);
    default:
        return {};
    }
}

void SummaryListModel::setContent(QStringList lines, int itemWidth)
{
    beginResetModel();
    m_count = int(lines.size());
    m_lines = std::move(lines);
    m_source = nullptr;
    m_itemWidth = itemWidth;
    endResetModel();
}

void SummaryListModel::setContent(int count, LineSource source, int itemWidth)
{
    beginResetModel();
    m_count = count;
    m_lines.clear();
    m_source = std::move(source);
    m_itemWidth = itemWidth;
    endResetModel();
}

SummaryList::SummaryList(QWidget *parent) : QListView(parent)
{
    m_model = new SummaryListModel(this);
    setModel(m_model);
    setUniformItemSizes(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setTextElideMode(Qt::ElideNone);
    setWordWrap(false);
}

void SummaryList::setLines(QStringList lines)
{
    m_model->setContent(std::move(lines), kItemWidth);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
}

void SummaryList::setLines(int count, SummaryListModel::LineSource source)
{
    m_model->setContent(count, std::move(source), kItemWidth);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
}

void SummaryList::clear()
{
    m_model->setContent(QStringList(), m_model->itemWidth());
}

int SummaryList::selectedRow() const
{
    const QModelIndexList sel = selectionModel()->selectedIndexes();
    return sel.isEmpty() ? -1 : sel.first().row();
}

QString SummaryList::selectedText() const
{
    const int r = selectedRow();
    return r < 0 ? QString() : m_model->line(r);
}

void SummaryList::selectRow(int row)
{
    if (row < 0 || row >= count())
        return;
    const QModelIndex idx = m_model->index(row);
    selectionModel()->setCurrentIndex(idx, QItemSelectionModel::ClearAndSelect);
    scrollTo(idx);
}

void SummaryList::mouseDoubleClickEvent(QMouseEvent *e)
{
    QListView::mouseDoubleClickEvent(e);
    if (e->button() == Qt::LeftButton)
        emit listDoubleClicked();
}

void SummaryList::keyPressEvent(QKeyEvent *e)
{
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && !e->isAutoRepeat()) {
        e->accept();
        emit listDoubleClicked();
        return;
    }
    QListView::keyPressEvent(e);
}

void findInSummaryList(SummaryList *list, QLineEdit *field, QString &remembered)
{
    const FindOutcome r = FindInList(list->lines(), list->selectedRow(), field->text(), remembered);
    if (r.emptyList) {
        Msg::plain(Msg::emptyListFind());
        return;
    }
    if (r.selection != list->selectedRow())
        list->selectRow(r.selection);
    else
        list->scrollTo(list->listModel()->index(r.selection));
}
