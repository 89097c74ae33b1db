#include "ui/kit/ExportGrid.h"

QString ExportColumns::title(int column)
{
    if (column == colNum)
        return QStringLiteral("N.");
    return column > 0 && column < ColumnCount ? cardschema::title(field(column)) : QString();
}

int ExportColumns::width(int column)
{
    if (column == colNum)
        return 60;
    return column > 0 && column < ColumnCount ? cardschema::fieldRow(field(column)).gridWidth : 0;
}

bool ExportColumns::editable(int column)
{
    return column > 0 && column < ColumnCount && cardschema::has(field(column), cardschema::GridEditable);
}

void ExportGridModel::fill(const QString &archivePath, const std::function<void(int, int)> &progress)
{
    beginResetModel();
    try {
        exporting::fillFromArchive(m_table, archivePath, progress);
        m_failure.reset();
    } catch (const CoreError &e) {
        m_failure = e.reason(); // the rows read before the failure stay
    }
    endResetModel();
}

int ExportGridModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_table.rowCount();
}

int ExportGridModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant ExportGridModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    if (role == Qt::DisplayRole || role == Qt::EditRole) {
        if (index.column() == colNum)
            return index.row() < m_table.cardRows() ? QString::number(index.row() + 1) : QString();
        return m_table.text(index.row(), field(index.column()));
    }
    if (role == Qt::TextAlignmentRole)
        return int(Qt::AlignLeft | Qt::AlignVCenter);
    return {};
}

bool ExportGridModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid() || role != Qt::EditRole || !editable(index.column()))
        return false;
    m_table.setText(index.row(), field(index.column()), value.toString());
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
        return title(section);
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
