#pragma once
#include "Widgets.h"

#include "Export.h"

#include <QAbstractTableModel>
#include <QTableView>

// The export grid's data: one row per card, the row number and the seven
// exported fields; three columns accept typing, which changes only the grid.
class ExportGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit ExportGridModel(QObject *parent = nullptr) : QAbstractTableModel(parent) {}
    exporting::ExportTable &table() { return m_table; }
    const exporting::ExportTable &table() const { return m_table; }
    void fill(const QString &archivePath, const std::function<void(int, int)> &progress = {});

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    exporting::ExportTable m_table;
};

// The grid view; commits a cell being typed before the grid is exported.
class ExportGridView : public QTableView {
    Q_OBJECT
public:
    using QTableView::QTableView;
    void commitOpenEditor();
};

class TfrmExpTorneo : public FixedDialog {
    Q_OBJECT
public:
    // Shows and exports the cards of the archive at `archivePath`.
    explicit TfrmExpTorneo(const QString &archivePath, QWidget *owner = nullptr);

    // Grid columns.
    enum Column { colNum, colConcorrente, colResponsabile, colTelefono, colEmail, colPunteggio, colNote,
                  colCompletato, ColumnCount };

    QWidget *panContainer;
    QWidget *shpSfondo;
    SvgPicture *imgLogo;
    SvgPicture *icoHand;
    PictureButton *cmdEsporta, *cmdGuida, *cmdEsci;
    ExportGridView *grdRecords;
    QWidget *shpInfo;
    QLabel *panInfo;
    ExportGridModel *model() const { return m_model; }

public slots:
    void FormShow();
    void cmdEsportaClick();
    void cmdEsciClick();
    void cmdGuidaClick();
    void cmdEsportaMouseMove();
    void cmdGuidaMouseMove();
    void cmdEsciMouseMove();
    void FormMouseMove();

protected:
    void showEvent(QShowEvent *e) override;
    bool eventFilter(QObject *watched, QEvent *e) override;

private:
    ExportGridModel *m_model;
    bool m_filled = false;
    QString m_archivePath;
};
