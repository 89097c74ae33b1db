#include "CardReportDialog.h"


#include <QLinearGradient>
#include <QPainter>
#include <QPushButton>

namespace {
QPushButton *button(QWidget *parent, const char *name, const QString &caption, int x)
{
    auto *b = place(new QPushButton(caption, parent), name, x, 243, 137, 28);
    b->setFont(makeFont(QStringLiteral("Verdana"), 9));
    b->setCursor(Qt::PointingHandCursor);
    return b;
}
} // namespace

CardReportDialog::CardReportDialog(const QString &caption, const QString &art, const char *pictureName,
                                   QRect pictureRect, const QString &actionCaption,
                                   const reports::CardValues &values, QWidget *owner)
    : FixedDialog(caption, QSize(362, 287), owner), m_values(values)
{
    applyLocaleSettings();
    shpSfondo = place(new QWidget(this), "shpSfondo", 18, 18, 327, 215);
    shpSfondo->setAutoFillBackground(true);
    QPalette pal = shpSfondo->palette();
    pal.setColor(QPalette::Window, Qt::white);
    shpSfondo->setPalette(pal);
    picture = new SvgPicture(art, this, pictureName);
    picture->setGeometry(pictureRect);
    btnAnnulla = button(this, "btnAnnulla", QStringLiteral("Annulla"), 18);
    btnStampa = button(this, "btnStampa", actionCaption, 208);
    connect(btnAnnulla, &QPushButton::clicked, this, &CardReportDialog::btnAnnullaClick);
    connect(btnStampa, &QPushButton::clicked, this, [this] { btnStampaClick(); });
}

void CardReportDialog::btnAnnullaClick()
{
    reject();
}

void CardReportDialog::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    QLinearGradient g(0, 0, 0, height());
    g.setColorAt(0, QColor(0x46, 0x82, 0xB4)); // steel blue
    g.setColorAt(1, Qt::white);
    p.fillRect(rect(), g);
}
