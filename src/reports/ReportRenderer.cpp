#include "reports/ReportRenderer.h"

#include "core/base/CoreError.h"
#include "core/base/ReplacingFile.h"
#include "reports/PainterSurface.h"
#include "reports/PdfSurface.h"
#include "reports/ReportFlow.h"

#include <QPagedPaintDevice>
#include <QPdfWriter>
#include <QPrinter>

namespace reports {

namespace {

bool hasWrappedText(const ReportTemplate &t)
{
    for (const ReportObject &o : t.pageObjects)
        if (o.wordWrap)
            return true;
    for (const Band &b : t.bands)
        for (const ReportObject &o : b.objects)
            if (o.wordWrap)
                return true;
    return false;
}

} // namespace

QList<PlacedItem> RenderRecord::itemsOf(const QString &objectName) const
{
    QList<PlacedItem> r;
    for (const PlacedItem &i : items)
        if (i.object == objectName)
            r.append(i);
    return r;
}

QFont objectFont(const ReportObject &o)
{
    QFont f(o.fontFamily);
    f.setPointSizeF(o.fontSize);
    f.setBold(o.bold);
    f.setKerning(false);
    f.setHintingPreference(QFont::PreferNoHinting);
    f.setStyleStrategy(QFont::PreferNoShaping);
    return f;
}

QString expandFields(const QString &text, const QDate &date)
{
    QString r = text;
    r.replace(QStringLiteral("[DATE]"), date.toString(QStringLiteral("dd/MM/yyyy")));
    return r;
}

int countPages(const ReportTemplate &t)
{
    ReportFlow flow(t, nullptr, QDate(), nullptr, PageProgress(), 0);
    flow.run();
    return flow.pages();
}

RenderResult renderReport(const ReportTemplate &t, QPagedPaintDevice *device, const QDate &printDate,
                          RenderRecord *record, const PageProgress &progress)
{
    RenderResult out;
    if (!device)
        throw CoreError(CoreError::Reason::Io, "print: no device");
    device->setPageLayout(t.pageLayout);
    auto *printer = dynamic_cast<QPrinter *>(device);
    if (auto *pdf = dynamic_cast<QPdfWriter *>(device)) {
        pdf->setTitle(t.name);
        pdf->setCreator(QStringLiteral("Brivela"));
    } else if (printer) {
        if (!printer->isValid())
            throw CoreError(CoreError::Reason::Io, "print: the printer is not available");
        if (printer->docName().isEmpty())
            printer->setDocName(t.name);
    }
    const int total = progress ? countPages(t) : 0;
    PainterSurface surface(t, device);
    if (!surface.begin())
        throw CoreError(CoreError::Reason::Io, "print: the device cannot be painted on");
    ReportFlow flow(t, &surface, printDate, record, progress, total);
    const bool finished = flow.run();
    out.pageCount = flow.pages();
    if (!finished) {
        out.cancelled = true;
        if (printer)
            printer->abort();
    }
    surface.end();
    out.ok = finished;
    return out;
}

RenderResult writePdf(const ReportTemplate &t, const QString &path, const QDate &printDate,
                      const PageProgress &progress, RenderRecord *record)
{
    // Written beside the file it replaces and renamed over it when complete;
    // given up, the file leaves nothing behind.
    ReplacingFile file(path);
    RenderResult out;
    if (!hasWrappedText(t)) {
        const int total = progress ? countPages(t) : 0;
        PdfSurface surface(t, &file);
        ReportFlow flow(t, &surface, printDate, record, progress, total);
        const bool finished = flow.run();
        out.pageCount = flow.pages();
        out.cancelled = !finished;
        if (finished && !surface.finish()) {
            file.throwIfFailed();
            throw CoreError(CoreError::Reason::Io, "write pdf: a page could not be compressed");
        }
        out.ok = finished;
    } else {
        QPdfWriter writer(&file);
        out = renderReport(t, &writer, printDate, record, progress);
    }
    if (!out.ok)
        return out;
    file.commit();
    return out;
}

} // namespace reports
