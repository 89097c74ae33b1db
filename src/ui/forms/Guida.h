#pragma once
#include "ui/kit/Windows.h"

#include <memory>

namespace Ui {
class TfrmGuida;
}

// The help topics.
enum class HelpTopic { Overview, GestioneTornei, Esportazione, Classifiche, Calendario };
QString helpTitle(HelpTopic topic);
QString helpText(HelpTopic topic);

// The help window: a topic's title and its text, a link to the help document.
class TfrmGuida : public FixedDialog {
    Q_OBJECT
public:
    explicit TfrmGuida(HelpTopic topic, QWidget *owner = nullptr);
    ~TfrmGuida() override;

private slots:
    void lnkWebClick();
    void btnChiudiClick();

private:
    std::unique_ptr<Ui::TfrmGuida> ui;
};

// The buttons' way of opening a topic: a new help window owned by `owner`,
// shown modally and destroyed when it closes.
void openHelp(QWidget *owner, HelpTopic topic);
