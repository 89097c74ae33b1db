#pragma once
// An XML part of a spreadsheet's container, read with QXmlStreamReader as it
// is unpacked. Every token goes through next(), which turns what stops the
// reading into the failure the readers report: a damaged part, the unpacked
// limit, XML that does not parse, and any document type declaration (the
// Office formats have none, and entities are how an XML bomb grows); and
// the stop the container's reader was asked for.
#include "core/sheets/ZipContainer.h"

#include <QXmlStreamReader>

namespace sheets {

class XmlPart {
public:
    // Throws CoreError (NotASpreadsheet) when the container has no such part.
    XmlPart(ZipContainer &zip, const QString &name);

    QXmlStreamReader &xml() { return m_xml; }
    // The next token; EndDocument at the end (and from then on). Throws
    // CoreError: NotASpreadsheet, TooLarge, or Stopped once the container's
    // stop request is set.
    QXmlStreamReader::TokenType next();
    // Reads on to the end of the element whose start was the last token.
    void skipElement();
    // The text of the element whose start was the last token: its character
    // data and that of the elements inside it, up to `maxChars`; reads on to
    // its end.
    QString elementText(int maxChars);

    // The value of the attribute of that local name, in any namespace.
    QStringView attribute(QLatin1StringView localName) const;

private:
    StopRequest m_stop;
    std::unique_ptr<ZipContainer::Part> m_part;
    QString m_name;
    QXmlStreamReader m_xml;
    bool m_ended = false;
};

} // namespace sheets
