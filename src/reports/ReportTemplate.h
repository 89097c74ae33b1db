#pragma once
// The program's two print templates as data: the one-page record card
// ("Concorrente e gare disputate") and the summary of lists and rankings.
// Every position and size is in the templates' unit of 1/96 inch
// (37.7953 units to the centimetre), measured from the top-left corner of
// the printable area (the paper itself for the card, which has no margins);
// inside a band, from the band's top-left corner.
#include "core/lists/LineSource.h"

#include <QColor>
#include <QList>
#include <QPageLayout>
#include <QRectF>
#include <QString>
#include <QStringList>

namespace reports {

// Units per millimetre and per centimetre.
constexpr double UnitsPerMm = 96.0 / 25.4;

enum class ObjectKind { Rectangle, HorizontalLine, VerticalLine, Text };

struct ReportObject {
    QString name;
    ObjectKind kind = ObjectKind::Text;
    QRectF rect;       // lines: the length lies in width (horizontal) or height (vertical)
    QColor color;      // rectangles: fill and frame; lines: pen; text: ink
    QColor background; // text only: filled behind the text; invalid = none
    QString fontFamily;
    double fontSize = 0; // points
    bool bold = false;
    Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter;
    bool wordWrap = false;     // several lines, wrapped at word boundaries, top-left
    bool expandFields = false; // "[DATE]" becomes the date of printing; otherwise literal
    QString text;
    // A line box: one text line per entry, each lineHeight tall, never
    // wrapped; the box may be split across pages between two lines. The
    // lines are made one at a time as they are printed.
    bool lineBox = false;
    std::shared_ptr<const LineSource> lines;
    double lineHeight = 0;
};

struct Band {
    QString name;
    double height = 0;
    QList<ReportObject> objects;
};

struct ReportTemplate {
    QString name;                    // the report name: print job title, preview caption
    QPageLayout pageLayout;          // paper, orientation and margins
    QList<ReportObject> pageObjects; // placed directly on the (single) page
    QList<Band> bands;               // printed one after the other, flowing across pages

    ReportObject *object(const QString &objectName);
    const ReportObject *object(const QString &objectName) const;
    Band *band(const QString &bandName);
    const Band *band(const QString &bandName) const;
    // The printable area in units.
    QSizeF printableSize() const;
};

// ---- Record card -------------------------------------------------------

inline const QString CardReportName = QStringLiteral("Concorrente e gare disputate");

// The editor's texts as they stand on screen.
struct CardValues {
    QString nome;      // lblNome, tournament name
    QString posizione; // lblPosizione, empty for an unsaved card
    QString concorrente;
    QString responsabile;
    QString telefono;
    QString email;
    QString gare;
    QString punteggio;
    QString note;
};

// The template with its design texts.
ReportTemplate cardTemplate();
// Fills the nine value boxes: every value trimmed, the record number as
// "p. " followed by the trimmed number, the score as shown.
void fillCard(ReportTemplate &t, const CardValues &v);
ReportTemplate cardReport(const CardValues &v);

// ---- Summary -----------------------------------------------------------

constexpr double BodyLineHeight = 12.822;
constexpr double BodyBandPadding = 10.0;

// The template with its design texts, under the given report name.
ReportTemplate summaryTemplate(const QString &reportName);
// Sets the body lines and the heights: the body box is lines x 12.822
// units tall, its band 10 units more.
void setSummaryBody(ReportTemplate &t, std::shared_ptr<const LineSource> lines);
ReportTemplate summaryReport(const QString &reportName, const QString &title, std::shared_ptr<const LineSource> lines);
inline ReportTemplate summaryReport(const QString &reportName, const QString &title, const QStringList &lines)
{
    return summaryReport(reportName, title, std::make_shared<const TextLines>(lines));
}

} // namespace reports
