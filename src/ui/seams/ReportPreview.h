#pragma once
// The print preview of a report: a modal window, maximised, that shows the
// prepared pages at 100 % and offers print, zoom, full screen and close.
// The toolbar's buttons take the focus by Tab; Space or Enter presses the
// one that has it.
#include "reports/ReportTemplate.h"

#include <QDialog>
#include <QPrinter>

class QComboBox;
class QPrintPreviewWidget;
class QToolBar;
class QAction;

class ReportPreview : public QDialog {
    Q_OBJECT
public:
    ReportPreview(const reports::ReportTemplate &report, QWidget *owner = nullptr);

    QPrintPreviewWidget *preview;
    QToolBar *toolbar;
    QAction *actStampa, *actZoomIndietro, *actZoomAvanti, *actSchermoIntero, *actChiudi;
    QComboBox *cmbZoom;
    // Closed, it gives the keyboard back to the window that opened it.
    void setVisible(bool visible) override;

protected:
    void keyPressEvent(QKeyEvent *e) override;

private:
    void paintPages(QPrinter *printer);
    void showZoom();
    void zoomChosen(int index);

    reports::ReportTemplate m_report;
    QPrinter m_printer;
};
