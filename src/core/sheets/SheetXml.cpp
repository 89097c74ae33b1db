#include "core/sheets/SheetXml.h"

#include "core/base/CoreError.h"

namespace sheets {

XmlPart::XmlPart(ZipContainer &zip, const QString &name) : m_stop(zip.stop()), m_part(zip.open(name)), m_name(name)
{
    m_xml.setDevice(m_part.get());
    m_xml.setNamespaceProcessing(true);
}

QXmlStreamReader::TokenType XmlPart::next()
{
    if (m_ended)
        return QXmlStreamReader::EndDocument;
    stopIfAsked(m_stop);
    const QXmlStreamReader::TokenType t = m_xml.readNext();
    m_ended = t == QXmlStreamReader::EndDocument;
    if (t == QXmlStreamReader::DTD)
        throw CoreError::found(CoreError::Reason::NotASpreadsheet, "xml",
                               QStringLiteral("la parte %1 dichiara un tipo di documento").arg(m_name));
    if (t == QXmlStreamReader::Invalid) {
        if (m_part->failed())
            m_part->throwFailure();
        throw CoreError::found(
            CoreError::Reason::NotASpreadsheet, "xml: " + m_xml.errorString().toStdString(),
            QStringLiteral("la parte %1 non \u00e8 XML valido (riga %2)").arg(m_name).arg(m_xml.lineNumber()));
    }
    return t;
}

void XmlPart::skipElement()
{
    for (int depth = 1; depth > 0;) {
        switch (next()) {
        case QXmlStreamReader::StartElement: ++depth; break;
        case QXmlStreamReader::EndElement: --depth; break;
        case QXmlStreamReader::EndDocument: return;
        default: break;
        }
    }
}

QString XmlPart::elementText(int maxChars)
{
    QString text;
    for (int depth = 1; depth > 0;) {
        switch (next()) {
        case QXmlStreamReader::StartElement: ++depth; break;
        case QXmlStreamReader::EndElement: --depth; break;
        case QXmlStreamReader::Characters:
            if (text.size() < maxChars)
                text += m_xml.text().left(maxChars - text.size());
            break;
        case QXmlStreamReader::EndDocument: return text;
        default: break;
        }
    }
    return text;
}

QStringView XmlPart::attribute(QLatin1StringView localName) const
{
    // Looked at through a const copy, which shares the reader's: a loop
    // over the temporary itself would copy every attribute.
    const QXmlStreamAttributes attributes = m_xml.attributes();
    for (const QXmlStreamAttribute &a : attributes)
        if (a.name() == localName)
            return a.value();
    return {};
}

} // namespace sheets
