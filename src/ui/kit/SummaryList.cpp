#include "ui/kit/SummaryList.h"

#include "ui/kit/Keys.h"
#include "ui/kit/ProgressNotice.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QStyle>

namespace {
constexpr int kItemWidth = 1600;
constexpr int kLayoutBatch = 8192;
} // namespace

SummaryListModel::SummaryListModel(QObject *parent) : QAbstractListModel(parent)
{
    QFont designed(QStringLiteral("Courier New"));
    designed.setPointSize(12);
    designed.setStyleHint(QFont::Monospace);
    m_colorValue = QColor(Qt::black);
    m_source = std::make_shared<const TextLines>();
    setFont(designed);
}

void SummaryListModel::setFont(const QFont &font)
{
    if (font == m_font && m_fontValue.isValid())
        return;
    emit layoutAboutToBeChanged();
    m_font = font;
    m_rowHeight = QFontMetrics(m_font).height() + 4;
    m_fontValue = m_font;
    emit layoutChanged();
}

int SummaryListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : count();
}

QVariant SummaryListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= count())
        return {};
    switch (role) {
    case Qt::DisplayRole: return line(index.row());
    case Qt::FontRole: return m_fontValue;
    case Qt::ForegroundRole: return m_colorValue;
    case Qt::SizeHintRole:
        return QSize(m_itemWidth > 0 ? m_itemWidth : QFontMetrics(m_font).horizontalAdvance(line(index.row())),
                     m_rowHeight);
    default: return {};
    }
}

void SummaryListModel::setContent(std::shared_ptr<const LineSource> source, int itemWidth)
{
    beginResetModel();
    m_source = source ? std::move(source) : std::make_shared<const TextLines>();
    m_itemWidth = itemWidth;
    endResetModel();
}

SummaryList::SummaryList(QWidget *parent) : QListView(parent)
{
    m_model = new SummaryListModel(this);
    m_designedFont = m_model->font();
    setModel(m_model);
    setUniformItemSizes(true);
    // A list of a whole archive is laid out a batch of rows at a time, the
    // window's events handled between two batches: laying out 366,152 rows
    // at once froze the window for a tenth of a second and more.
    setLayoutMode(QListView::Batched);
    setBatchSize(kLayoutBatch);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setTextElideMode(Qt::ElideNone);
    setWordWrap(false);
}

void SummaryList::setLines(QStringList lines)
{
    setLines(std::make_shared<const TextLines>(std::move(lines)));
}

void SummaryList::setLines(std::shared_ptr<const LineSource> source)
{
    m_model->setContent(std::move(source), kItemWidth);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
}

void SummaryList::clear()
{
    m_model->setContent(nullptr, m_model->itemWidth());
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
    if (!visualRect(idx).isValid()) {
        // The row lies past the batches laid out so far: the rest at once,
        // so that it can be brought into view.
        setLayoutMode(QListView::SinglePass);
        doItemsLayout();
        setLayoutMode(QListView::Batched);
    }
    scrollTo(idx);
}

void SummaryList::keyPressEvent(QKeyEvent *e)
{
    if (isEnterKey(e->key()) && selectedRow() >= 0) {
        e->accept();
        emit listDoubleClicked();
        return;
    }
    QListView::keyPressEvent(e);
}

void SummaryList::keepWholeLines(int characters)
{
    m_wholeLine = characters;
    fitFont();
}

void SummaryList::resizeEvent(QResizeEvent *e)
{
    QListView::resizeEvent(e);
    fitFont();
}

void SummaryList::fitFont()
{
    if (m_wholeLine <= 0)
        return;
    // The entry's text begins a few pixels in from the list's edge; the same
    // on the right keeps the last character clear of it.
    const int room = viewport()->width() - 2 * (style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1)
                   - 2 * spacing();
    const QString line(m_wholeLine, QLatin1Char('0'));
    QFont font = m_designedFont;
    if (QFontMetrics(font).horizontalAdvance(line) > room) {
        for (int px = QFontInfo(m_designedFont).pixelSize() - 1; px >= kSmallestPixelSize; --px) {
            font.setPixelSize(px);
            if (QFontMetrics(font).horizontalAdvance(line) <= room)
                break;
        }
    }
    if (font != QListView::font())
        setFont(font);
    m_model->setFont(font);
}

void SummaryList::mouseDoubleClickEvent(QMouseEvent *e)
{
    QListView::mouseDoubleClickEvent(e);
    if (e->button() == Qt::LeftButton)
        emit listDoubleClicked();
}
