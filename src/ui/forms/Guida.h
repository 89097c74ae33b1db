#pragma once
#include "ui/kit/Windows.h"
#include "ui_Guida.h"

#include <QPlainTextEdit>

// The help window: a topic title and its text, a link to the help document.
class TfrmGuida : public FixedDialog, public Ui::TfrmGuida {
    Q_OBJECT
public:
    explicit TfrmGuida(QWidget *owner = nullptr);

    // Fills the title and the text (paragraphs separated by CR LF CR LF).
    void setTopic(const QString &title, const QString &text);

public slots:
    void lnkWebClick();
    void btnChiudiClick();
};

// The four help topics and the buttons' way of opening them.
enum class HelpTopic { Overview, GestioneTornei, Esportazione, Classifiche };
QString helpTitle(HelpTopic topic);
QString helpText(HelpTopic topic);
// Creates a new help window owned by `owner`, fills it with the topic,
// shows it modally and destroys it when it closes.
void openHelp(QWidget *owner, HelpTopic topic);
