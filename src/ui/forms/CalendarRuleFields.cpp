#include "ui/forms/CalendarRuleFields.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QListWidget>
#include <QRegularExpression>
#include <algorithm>

using namespace calendar;

namespace {

constexpr int kRuleRole = Qt::UserRole + 1;

QString disciplineNote(Discipline d)
{
    switch (d) {
    case Discipline::Football:
        return QStringLiteral("A tavolino: 3-0 per chi vince e un punto di penalizzazione per chi perde.");
    case Discipline::Volleyball:
        return QStringLiteral("Il risultato sono i set vinti (3-1), con i punti di ogni set se si vuole. A tavolino: "
                              "3-0, con tre set a 25-0.");
    case Discipline::Basketball: return QStringLiteral("Nessun pareggio. A tavolino: 20-0.");
    case Discipline::Chess:
        return QStringLiteral("Vittoria 1-0, patta \u00bd-\u00bd (si scrive anche = o 0,5-0,5), sconfitta 0-1. A "
                              "tavolino: 1-0.");
    case Discipline::Custom: return QStringLiteral("Punti a scelta; a tavolino: 3-0.");
    }
    return QString();
}

} // namespace

void PointsFields::setUp() const
{
    discipline->addItem(QStringLiteral("Calcio (3 punti la vittoria, 1 il pareggio)"), int(Discipline::Football));
    discipline->addItem(QStringLiteral("Pallavolo (a set: 3-0 e 3-1 valgono 3 punti, 3-2 ne vale 2 e 1)"),
                        int(Discipline::Volleyball));
    discipline->addItem(QStringLiteral("Pallacanestro (2 punti la vittoria)"), int(Discipline::Basketball));
    discipline->addItem(QStringLiteral("Scacchi (1 punto la vittoria, \u00bd la patta)"), int(Discipline::Chess));
    discipline->addItem(QStringLiteral("Altra disciplina (punti a scelta)"), int(Discipline::Custom));
}

Discipline PointsFields::chosenDiscipline() const
{
    return Discipline(discipline->currentData().toInt());
}

void PointsFields::presetChosen() const
{
    const Discipline d = chosenDiscipline();
    const PointsRules p = PointsRules::preset(d);
    win->setValue(p.win);
    draw->setValue(p.draw);
    loss->setValue(p.loss);
    for (QDoubleSpinBox *s : {win, draw, loss})
        s->setEnabled(d == Discipline::Custom);
    note->setText(disciplineNote(d));
}

void PointsFields::show(const PointsRules &points) const
{
    discipline->setCurrentIndex(qMax(0, discipline->findData(int(points.discipline))));
    presetChosen();
    win->setValue(points.win);
    draw->setValue(points.draw);
    loss->setValue(points.loss);
}

PointsRules PointsFields::chosen() const
{
    const Discipline d = chosenDiscipline();
    PointsRules p = PointsRules::preset(d);
    if (d == Discipline::Custom) {
        p.win = win->value();
        p.draw = draw->value();
        p.loss = loss->value();
    }
    return p;
}

void showTieRules(QListWidget *list, const QList<TieRule> &on)
{
    list->clear();
    auto add = [list](TieRule r, bool ticked) {
        auto *item = new QListWidgetItem(tieRuleName(r), list);
        item->setData(kRuleRole, int(r));
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        item->setCheckState(ticked ? Qt::Checked : Qt::Unchecked);
        item->setForeground(Qt::black);
    };
    for (TieRule r : on)
        add(r, true);
    for (int r = 0; r <= int(TieRule::Lots); ++r)
        if (!on.contains(TieRule(r)))
            add(TieRule(r), false);
}

QList<TieRule> tieRulesChosen(const QListWidget *list)
{
    QList<TieRule> rules;
    for (int i = 0; i < list->count(); ++i) {
        const QListWidgetItem *item = list->item(i);
        if (item->checkState() == Qt::Checked)
            rules << TieRule(item->data(kRuleRole).toInt());
    }
    return rules;
}

std::optional<QList<int>> typedPositions(const QString &typed)
{
    static const QRegularExpression between(QStringLiteral("[\\s,;]+"));
    QList<int> positions;
    for (const QString &part : typed.split(between, Qt::SkipEmptyParts)) {
        bool ok = false;
        const int p = part.toInt(&ok);
        if (!ok || part.size() > 6)
            return std::nullopt;
        if (!positions.contains(p))
            positions << p;
    }
    std::sort(positions.begin(), positions.end());
    return positions;
}

QString positionsText(const QList<int> &positions)
{
    QStringList parts;
    for (int p : positions)
        parts << QString::number(p);
    return parts.join(QStringLiteral(", "));
}
