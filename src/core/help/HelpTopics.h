#pragma once
// The texts of the help topics, shared by the help window and by the
// tool that prints the help document. Paragraphs are joined with one empty
// line (CR LF CR LF), nothing before the first nor after the last.
#include <QString>
#include <QStringList>

namespace helptopics {

enum class Topic { Overview, GestioneTornei, Esportazione, Classifiche, Calendario };

QString title(Topic topic);
QStringList paragraphs(Topic topic);
QString text(Topic topic);

// The separator between two paragraphs of a topic text.
inline QString paragraphSeparator()
{
    return QStringLiteral("\r\n\r\n");
}

} // namespace helptopics
