#include "Instructions.h"

QWidget *makeBackground(QWidget *parent, const char *objectName, QRect geometry, const QString &color, int radius)
{
    auto *w = new QWidget(parent);
    w->setObjectName(QString::fromLatin1(objectName));
    w->setAttribute(Qt::WA_StyledBackground);
    w->setStyleSheet(QStringLiteral("#%1 { background-color: %2; border: 1px solid #9bbbd8; border-radius: %3px; }")
                         .arg(QString::fromLatin1(objectName), color)
                         .arg(radius));
    w->setGeometry(geometry);
    return w;
}

QWidget *makeInstructions(QWidget *parent, const char *objectName, const QString &art, const QString &title,
                          const QStringList &lines, QRect geometry)
{
    QWidget *box = makeBackground(parent, objectName, geometry, QStringLiteral("#ffffff"), 14);
    auto *icon = new SvgPicture(art, box);
    icon->setGeometry(18, (geometry.height() - 96) / 2, 96, 96);
    auto *head = new QLabel(title, box);
    head->setFont(makeFont(QStringLiteral("Verdana"), 20, true));
    head->setStyleSheet(QStringLiteral("color: #1d4f7c;"));
    head->setGeometry(134, 14, geometry.width() - 150, 36);
    auto *body = new QLabel(box);
    body->setFont(makeFont(QStringLiteral("Verdana"), 11));
    body->setStyleSheet(QStringLiteral("color: #223344;"));
    QString html;
    for (const QString &l : lines)
        html += QStringLiteral("&bull;&nbsp;") + l.toHtmlEscaped() + QStringLiteral("<br>");
    body->setText(html);
    body->setTextFormat(Qt::RichText);
    body->setGeometry(134, 54, geometry.width() - 150, geometry.height() - 62);
    body->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return box;
}
