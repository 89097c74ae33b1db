#include "ui/forms/Recuperi.h"

#include <QPushButton>

TfrmRecuperi::TfrmRecuperi(const QString &, const QString &, CardEditor *, QWidget *owner) : FixedDialog(owner)
{
    setObjectName(QStringLiteral("TfrmRecuperi"));
    setFixedSize(400, 200);
    auto *close = new QPushButton(QStringLiteral("Chiudi"), this);
    close->setObjectName(QStringLiteral("btnChiudi"));
    close->setProperty("role", QStringLiteral("closeButton"));
    close->setGeometry(280, 150, 100, 32);
    connect(close, &QPushButton::clicked, this, &QDialog::close);
}
