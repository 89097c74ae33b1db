#pragma once
#include "Widgets.h"

class TfrmGuida : public FixedDialog {
    Q_OBJECT
public:
    explicit TfrmGuida(QWidget *owner = nullptr);
    QLabel *lblTitolo;
};

// The four help topics and the buttons' way of opening them.
enum class HelpTopic { Overview, GestioneTornei, Esportazione, Classifiche };
QString helpTitle(HelpTopic topic);
QString helpText(HelpTopic topic);
// Creates a new help window owned by `owner`, fills it with the topic,
// shows it modally and destroys it when it closes.
void openHelp(QWidget *owner, HelpTopic topic);
