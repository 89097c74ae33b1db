#include "reports/ReportTemplate.h"

#include "core/archive/CardSchema.h"
#include "core/base/Text.h"

#include <QMarginsF>
#include <QPageSize>

namespace reports {

namespace {

const QColor Beige(0xF5, 0xF5, 0xDC);
const QColor CornflowerBlue(0x64, 0x95, 0xED);
const QColor LightYellow(0xFF, 0xFF, 0xE0);
const QColor SlateGray(0x70, 0x80, 0x90);
const QColor White(Qt::white);
const QColor Black(Qt::black);

ReportObject rectangle(const char *name, double x, double y, double w, double h, QColor c)
{
    ReportObject o;
    o.name = QString::fromLatin1(name);
    o.kind = ObjectKind::Rectangle;
    o.rect = QRectF(x, y, w, h);
    o.color = c;
    return o;
}

ReportObject hline(const char *name, double x, double y, double w)
{
    ReportObject o;
    o.name = QString::fromLatin1(name);
    o.kind = ObjectKind::HorizontalLine;
    o.rect = QRectF(x, y, w, 0);
    o.color = Black;
    return o;
}

ReportObject vline(const char *name, double x, double y, double h)
{
    ReportObject o;
    o.name = QString::fromLatin1(name);
    o.kind = ObjectKind::VerticalLine;
    o.rect = QRectF(x, y, 0, h);
    o.color = Black;
    return o;
}

ReportObject memo(const char *name, double x, double y, double w, double h, const QString &family, double size,
                  bool bold, QColor ink, const QString &text, Qt::Alignment horizontal = Qt::AlignLeft)
{
    ReportObject o;
    o.name = QString::fromLatin1(name);
    o.kind = ObjectKind::Text;
    o.rect = QRectF(x, y, w, h);
    o.fontFamily = family;
    o.fontSize = size;
    o.bold = bold;
    o.color = ink;
    o.align = horizontal | Qt::AlignVCenter;
    o.text = text;
    return o;
}

ReportObject arial(const char *name, double x, double y, double w, double h, double size, bool bold, QColor ink,
                   const QString &text, Qt::Alignment horizontal = Qt::AlignLeft)
{
    return memo(name, x, y, w, h, QStringLiteral("Arial"), size, bold, ink, text, horizontal);
}

void setTextOf(ReportTemplate &t, const char *name, const QString &value)
{
    ReportObject *o = t.object(QString::fromLatin1(name));
    Q_ASSERT(o);
    if (o)
        o->text = value;
}

} // namespace

ReportObject *ReportTemplate::object(const QString &objectName)
{
    return const_cast<ReportObject *>(std::as_const(*this).object(objectName));
}

const ReportObject *ReportTemplate::object(const QString &objectName) const
{
    for (const ReportObject &o : pageObjects)
        if (o.name == objectName)
            return &o;
    for (const Band &b : bands)
        for (const ReportObject &o : b.objects)
            if (o.name == objectName)
                return &o;
    return nullptr;
}

Band *ReportTemplate::band(const QString &bandName)
{
    return const_cast<Band *>(std::as_const(*this).band(bandName));
}

const Band *ReportTemplate::band(const QString &bandName) const
{
    for (const Band &b : bands)
        if (b.name == bandName)
            return &b;
    return nullptr;
}

QSizeF ReportTemplate::printableSize() const
{
    const QRectF mm = pageLayout.paintRect(QPageLayout::Millimeter);
    return QSizeF(mm.width() * UnitsPerMm, mm.height() * UnitsPerMm);
}

ReportTemplate cardTemplate()
{
    ReportTemplate t;
    t.name = CardReportName;
    t.pageLayout = QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0),
                               QPageLayout::Millimeter, QMarginsF(0, 0, 0, 0));
    t.pageLayout.setMode(QPageLayout::FullPageMode);

    QList<ReportObject> &o = t.pageObjects; // in drawing order
    o << rectangle("Shape2", 41.57, 150.43, 710.55, 842.84, Beige);
    o << vline("Line1", 37.80, 56.69, 1035.59);
    o << hline("Line2", 37.80, 1093.04, 718.11);
    o << hline("Line3", 37.80, 55.94, 718.11);
    o << vline("Line4", 755.91, 56.69, 1035.59);
    o << arial("lblNome", 37.80, 39.31, 638.74, 12.85, 7, false, Black, QStringLiteral("NOME TORNEO"));
    o << rectangle("Shape6", 41.57, 60.47, 710.55, 22.68, CornflowerBlue);
    o << arial("titCommittente", 45.35, 65.01, 175.37, 14.36, 8, true, LightYellow,
               QStringLiteral("CONCORRENTE O SQUADRA:"));
    o << arial("txtConcorrente", 226.77, 65.01, 517.80, 14.36, 8, true, White,
               cardschema::title(CardField::Concorrente));
    o << rectangle("Shape7", 41.57, 1065.07, 710.55, 22.68, Beige);
    o << rectangle("Shape13", 41.57, 1039.37, 710.55, 21.92, CornflowerBlue);
    o << arial("Memo5", 45.35, 1043.15, 702.99, 15.12, 9, true, White, QStringLiteral("NOTE:"));
    {
        ReportObject gare = arial("txtGare", 49.13, 158.74, 695.43, 823.18, 8, false, Black, QString());
        gare.background = Beige;
        gare.wordWrap = true;
        gare.align = Qt::AlignLeft | Qt::AlignTop;
        o << gare;
    }
    o << arial("txtNote", 45.35, 1069.61, 702.99, 14.36, 8, false, Black, cardschema::title(CardField::Note));
    o << rectangle("Shape15", 449.76, 1005.35, 302.36, 21.92, CornflowerBlue);
    o << arial("Memo1", 457.32, 1009.89, 117.17, 15.12, 9, true, LightYellow, cardschema::label(CardField::Punteggio));
    o << rectangle("Shape1", 41.57, 1005.35, 393.07, 22.68, CornflowerBlue);
    o << arial("Memo7", 45.35, 1009.89, 58.20, 14.36, 8, true, LightYellow, QStringLiteral("E-MAIL:"));
    o << arial("txtEmail", 109.61, 1009.89, 321.26, 14.36, 8, true, White, cardschema::title(CardField::Email));
    o << rectangle("Shape3", 41.57, 89.20, 464.88, 22.68, CornflowerBlue);
    o << arial("titImpresa", 45.35, 93.73, 103.56, 14.36, 8, true, LightYellow, QStringLiteral("RESPONSABILE:"));
    o << arial("txtResponsabile", 154.96, 93.73, 343.94, 14.36, 8, true, White,
               cardschema::title(CardField::Responsabile));
    o << rectangle("Shape4", 514.02, 89.20, 238.11, 22.68, CornflowerBlue);
    o << arial("Memo6", 518.55, 93.73, 43.09, 14.36, 8, true, LightYellow, QStringLiteral("TEL."));
    o << arial("txtTelefono", 566.93, 93.73, 177.64, 14.36, 8, true, White, QStringLiteral("555-55555"));
    o << arial("txtPagina", 680.32, 39.31, 75.59, 12.85, 7, false, Black, QStringLiteral("p. 00000"), Qt::AlignRight);
    o << rectangle("Shape5", 41.57, 120.94, 710.55, 22.68, CornflowerBlue);
    o << arial("Memo2", 45.35, 124.72, 238.11, 15.12, 9, true, LightYellow, QStringLiteral("GARE DISPUTATE:"));
    o << arial("txtPunteggio", 578.27, 1009.89, 170.08, 14.36, 8, true, White, QStringLiteral("0,00"), Qt::AlignRight);
    return t;
}

void fillCard(ReportTemplate &t, const CardValues &v)
{
    setTextOf(t, "lblNome", text::trimmed(v.nome));
    setTextOf(t, "txtPagina", QStringLiteral("p. ") + text::trimmed(v.posizione));
    setTextOf(t, "txtConcorrente", text::trimmed(v.concorrente));
    setTextOf(t, "txtResponsabile", text::trimmed(v.responsabile));
    setTextOf(t, "txtTelefono", text::trimmed(v.telefono));
    setTextOf(t, "txtEmail", text::trimmed(v.email));
    setTextOf(t, "txtGare", text::trimmed(v.gare));
    setTextOf(t, "txtPunteggio", text::trimmed(v.punteggio));
    setTextOf(t, "txtNote", text::trimmed(v.note));
}

ReportTemplate cardReport(const CardValues &v)
{
    ReportTemplate t = cardTemplate();
    fillCard(t, v);
    return t;
}

ReportTemplate summaryTemplate(const QString &reportName)
{
    ReportTemplate t;
    t.name = reportName;
    t.pageLayout = QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF(10, 10, 10, 10),
                               QPageLayout::Millimeter, QMarginsF(0, 0, 0, 0));
    const QString verdana = QStringLiteral("Verdana");

    Band title{QStringLiteral("ReportTitle"), 30.24, {}};
    ReportObject titolo = memo("txtTitolo", 7.56, 3.78, 1031.81, 18.90, verdana, 9, true, White,
                               QStringLiteral("Riepilogo"), Qt::AlignHCenter);
    titolo.background = SlateGray;
    title.objects << titolo;

    Band master{QStringLiteral("MasterData"), 105.83, {}};
    ReportObject body = memo("txtRiepilogo", 11.34, 0, 1031.81, 102.05, QStringLiteral("Courier New"), 8, false, Black,
                             QString());
    body.lineBox = true;
    body.lineHeight = BodyLineHeight;
    master.objects << body;

    Band footer{QStringLiteral("Footer"), 30.24, {}};
    ReportObject pagina = memo("txtPagina", 11.34, 7.56, 1028.03, 18.90, verdana, 8, true, White,
                               QStringLiteral("Stampa eseguita in data [DATE]"), Qt::AlignHCenter);
    pagina.background = SlateGray;
    pagina.expandFields = true;
    footer.objects << pagina;

    t.bands << title << master << footer;
    return t;
}

void setSummaryBody(ReportTemplate &t, std::shared_ptr<const LineSource> lines)
{
    ReportObject *body = t.object(QStringLiteral("txtRiepilogo"));
    Band *master = t.band(QStringLiteral("MasterData"));
    Q_ASSERT(body && master);
    if (!body || !master)
        return;
    body->lines = lines ? std::move(lines) : std::make_shared<const TextLines>();
    body->rect.setHeight(body->lines->count() * BodyLineHeight);
    master->height = body->rect.height() + BodyBandPadding;
}

ReportTemplate summaryReport(const QString &reportName, const QString &title, std::shared_ptr<const LineSource> lines)
{
    ReportTemplate t = summaryTemplate(reportName);
    setTextOf(t, "txtTitolo", title);
    setSummaryBody(t, std::move(lines));
    return t;
}

} // namespace reports
