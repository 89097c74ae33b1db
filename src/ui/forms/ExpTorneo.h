#pragma once
#include "ui/kit/ExportGrid.h"
#include "ui/kit/Windows.h"

#include <memory>

namespace Ui {
class TfrmExpTorneo;
}

// The export of the tournament's cards to a spreadsheet file, through a grid
// in which three columns accept typing.
class TfrmExpTorneo : public FixedDialog, public ExportColumns {
    Q_OBJECT
public:
    // Shows and exports the cards of the archive at `archivePath`.
    explicit TfrmExpTorneo(const QString &archivePath, QWidget *owner = nullptr);
    ~TfrmExpTorneo() override;

protected:
    // The grid is filled the first time the window shows.
    void showEvent(QShowEvent *e) override;

private slots:
    void cmdEsportaClick();
    void cmdEsciClick();
    void cmdGuidaClick();

private:
    void FormShow();

    std::unique_ptr<Ui::TfrmExpTorneo> ui;
    ExportGridModel *m_model;
    bool m_filled = false;
    QString m_archivePath;
};
