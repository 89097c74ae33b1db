#pragma once
#include "ui/kit/ExportGrid.h"
#include "ui/kit/Windows.h"
#include "ui_ExpTorneo.h"

#include <QPointF>

class TfrmExpTorneo : public FixedDialog, public ExportColumns, public Ui::TfrmExpTorneo {
    Q_OBJECT
public:
    // Shows and exports the cards of the archive at `archivePath`.
    explicit TfrmExpTorneo(const QString &archivePath, QWidget *owner = nullptr);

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
    QPointF m_pointer; // where the pointer was last seen
    QString m_archivePath;
};
