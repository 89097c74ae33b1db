#include "ui/seams/ReportPreview.h"

#include "core/base/CoreError.h"
#include "reports/ReportRenderer.h"
#include "ui/kit/FocusMark.h"
#include "ui/kit/Keys.h"
#include "ui/kit/Windows.h"
#include "ui/seams/Printing.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QPrintPreviewWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
const QList<int> ZoomSteps = {25, 50, 75, 100, 150, 200, 300, 400};
}

ReportPreview::ReportPreview(const reports::ReportTemplate &report, QWidget *owner)
    : QDialog(owner, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint
                         | Qt::WindowCloseButtonHint),
      m_report(report), m_printer(QPrinter::HighResolution)
{
    setObjectName(QStringLiteral("ReportPreview"));
    setWindowTitle(report.name);
    m_printer.setOutputFormat(QPrinter::PdfFormat); // pages are only drawn on screen
    m_printer.setDocName(report.name);
    m_printer.setPageLayout(report.pageLayout);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    toolbar = new QToolBar(this);
    toolbar->setObjectName(QStringLiteral("tbrAnteprima"));
    toolbar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    toolbar->setMovable(false);
    actStampa = toolbar->addAction(QStringLiteral("Stampa..."));
    actStampa->setObjectName(QStringLiteral("actStampa"));
    toolbar->addSeparator();
    actZoomIndietro = toolbar->addAction(QStringLiteral("Riduci"));
    actZoomIndietro->setObjectName(QStringLiteral("actZoomIndietro"));
    cmbZoom = new QComboBox(toolbar);
    cmbZoom->setObjectName(QStringLiteral("cmbZoom"));
    for (int z : ZoomSteps)
        cmbZoom->addItem(QStringLiteral("%1%").arg(z), z);
    cmbZoom->addItem(QStringLiteral("Larghezza pagina"), -1);
    cmbZoom->addItem(QStringLiteral("Pagina intera"), -2);
    toolbar->addWidget(cmbZoom);
    actZoomAvanti = toolbar->addAction(QStringLiteral("Ingrandisci"));
    actZoomAvanti->setObjectName(QStringLiteral("actZoomAvanti"));
    toolbar->addSeparator();
    actSchermoIntero = toolbar->addAction(QStringLiteral("Schermo intero"));
    actSchermoIntero->setObjectName(QStringLiteral("actSchermoIntero"));
    actSchermoIntero->setCheckable(true);
    toolbar->addSeparator();
    actChiudi = toolbar->addAction(QStringLiteral("Chiudi"));
    actChiudi->setObjectName(QStringLiteral("actChiudi"));
    layout->addWidget(toolbar);
    for (QAction *a : toolbar->actions())
        if (auto *button = qobject_cast<QToolButton *>(toolbar->widgetForAction(a)))
            button->setFocusPolicy(Qt::StrongFocus);

    preview = new QPrintPreviewWidget(&m_printer, this);
    preview->setObjectName(QStringLiteral("preview"));
    preview->setViewMode(QPrintPreviewWidget::SinglePageView);
    preview->setZoomMode(QPrintPreviewWidget::CustomZoom);
    preview->setZoomFactor(1.0);
    layout->addWidget(preview, 1);

    connect(preview, &QPrintPreviewWidget::paintRequested, this, &ReportPreview::paintPages);
    connect(preview, &QPrintPreviewWidget::previewChanged, this, &ReportPreview::showZoom);
    connect(actStampa, &QAction::triggered, this, [this] {
        printJob(this, PrintJob{m_report.name, QString(), nullptr, m_report});
    });
    connect(actZoomIndietro, &QAction::triggered, this, [this] {
        preview->setZoomMode(QPrintPreviewWidget::CustomZoom);
        preview->zoomOut(1.25);
        showZoom();
    });
    connect(actZoomAvanti, &QAction::triggered, this, [this] {
        preview->setZoomMode(QPrintPreviewWidget::CustomZoom);
        preview->zoomIn(1.25);
        showZoom();
    });
    connect(cmbZoom, &QComboBox::activated, this, &ReportPreview::zoomChosen);
    connect(actSchermoIntero, &QAction::toggled, this, [this](bool on) {
        if (on)
            showFullScreen();
        else
            showMaximized();
    });
    connect(actChiudi, &QAction::triggered, this, &QDialog::accept);

    resize(1016, 713);
    setWindowState(Qt::WindowMaximized);
    showZoom();
    FocusMark::install(this);
}

void ReportPreview::setVisible(bool visible)
{
    const bool closing = !visible && isVisible();
    QDialog::setVisible(visible);
    if (closing)
        returnFocusToOpener(this);
}

void ReportPreview::keyPressEvent(QKeyEvent *e)
{
    if (isEnterPress(e)) {
        if (auto *button = qobject_cast<QToolButton *>(focusWidget())) {
            button->animateClick();
            e->accept();
            return;
        }
    }
    QDialog::keyPressEvent(e);
}

void ReportPreview::paintPages(QPrinter *printer)
{
    try {
        reports::renderReport(m_report, printer);
    } catch (const CoreError &) {
        // a preview that cannot be painted stays empty
    }
}

void ReportPreview::showZoom()
{
    const QString text = QStringLiteral("%1%").arg(qRound(preview->zoomFactor() * 100));
    const int i = cmbZoom->findText(text);
    if (i >= 0)
        cmbZoom->setCurrentIndex(i);
    else {
        cmbZoom->setEditable(false);
        cmbZoom->setCurrentIndex(-1);
        cmbZoom->setPlaceholderText(text);
    }
}

void ReportPreview::zoomChosen(int index)
{
    const int z = cmbZoom->itemData(index).toInt();
    if (z == -1)
        preview->fitToWidth();
    else if (z == -2)
        preview->fitInView();
    else {
        preview->setZoomMode(QPrintPreviewWidget::CustomZoom);
        preview->setZoomFactor(z / 100.0);
    }
}
