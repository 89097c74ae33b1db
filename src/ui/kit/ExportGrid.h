#pragma once
// The export window's grid: its data, one row per card (the row number and
// the exported fields, those of the role GridEditable accepting typing, which
// changes only the grid), and the view that commits a cell being typed before
// an export.
#include "core/exporting/Export.h"

#include <QAbstractTableModel>
#include <QTableView>
#include <functional>
#include <optional>

// The grid's columns: the row number, then the exported fields in their order
// (exporting::Columns).
struct ExportColumns {
    static constexpr int colNum = 0;
    static constexpr int ColumnCount = 1 + exporting::kColumnCount;
    // The column of an exported field, and the field of a column past the first.
    static constexpr int column(CardField f) { return 1 + exporting::Columns::indexOf(f); }
    static constexpr CardField field(int column) { return exporting::Columns::fields[size_t(column - 1)]; }
    static QString title(int column);
    static int width(int column);
    static bool editable(int column);
};

class ExportGridModel : public QAbstractTableModel, public ExportColumns {
    Q_OBJECT
public:
    explicit ExportGridModel(QObject *parent = nullptr) : QAbstractTableModel(parent) {}
    exporting::ExportTable &table() { return m_table; }
    const exporting::ExportTable &table() const { return m_table; }
    void fill(const QString &archivePath, const std::function<void(int, int)> &progress = {});
    // Why the last fill could not read the whole archive; none when it did
    // (Missing: the archive was not there to fill from, another workstation
    // deleted it).
    const std::optional<CoreError::Reason> &failure() const { return m_failure; }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    exporting::ExportTable m_table;
    std::optional<CoreError::Reason> m_failure;
};

// The grid view; commits a cell being typed before the grid is exported.
class ExportGridView : public QTableView {
    Q_OBJECT
public:
    explicit ExportGridView(QWidget *parent = nullptr) : QTableView(parent) {}
    void commitOpenEditor();
};
