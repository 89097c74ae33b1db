#pragma once
// The manual: its text, written chapter by chapter into rich text
// (ManualText), and the printed document made of it (writeManual): cover,
// contents, the chapters with a running head and page numbers, bookmarks.
#include "Shots.h"

#include <QHash>
#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>

namespace guida {

// The text of the manual as it is written: numbered chapters and sections,
// paragraphs, lists, notes, figures and tables, kept as rich text (the
// subset of HTML that QTextDocument reads) with the pictures it shows.
class ManualText {
public:
    struct Heading {
        int level;     // 1 chapter, 2 section
        QString title; // with its number: "3.2 Aprire un torneo"
    };

    void chapter(const QString &title);
    void section(const QString &title);
    void para(const QString &html);
    void bullets(const QStringList &items);
    void steps(const QStringList &items);
    // A framed note: `label` in bold ("Attenzione", "Suggerimento"), then the text.
    void note(const QString &label, const QString &html);
    // A screenshot, at the common scale of all screenshots (or `scale`
    // times it), with its caption.
    void figure(const QImage &shot, const QString &caption, double scale = 1.0);
    // A table with a header row; the cells are rich text.
    void table(const QStringList &header, const QList<QStringList> &rows, const QList<int> &widthsPercent);
    // A picture for a table cell: returns the <img> tag, `widthPx` wide.
    QString inlineImage(const QImage &image, int widthPx);
    void raw(const QString &html) { m_html += html; }

    QString html() const { return m_html; }
    const QList<Heading> &headings() const { return m_headings; }
    const QHash<QString, QImage> &images() const { return m_images; }
    int chapterCount() const { return m_chapter; }

private:
    QString m_html;
    QList<Heading> m_headings;
    QHash<QString, QImage> m_images;
    int m_chapter = 0, m_section = 0, m_figure = 0;
};

// What the manual quotes of the program, as it stands in the program (a
// message with its line breaks), and where it sends the reader.
struct Quotations {
    QStringList names;    // buttons, fields, windows, in bold
    QStringList messages; // the program's messages, in italics between quotation marks
    QStringList texts;    // other texts of the program between quotation marks
    struct Reference {
        QString number; // "5", "4.8"; empty when no heading has the title
        QString title;  // of the chapter or section referred to
    };
    QList<Reference> references;
};

// Writes the whole text of the manual; what it quotes in `quoted`.
ManualText manualText(const Shots &shots, Quotations *quoted = nullptr);

// Lays the manual out on A4 pages and writes the PDF at `path`, bookmarks
// included. False, with the reason in `error`, on a failure.
bool writeManual(const QString &path, const ManualText &text, QString *error);

} // namespace guida
