/*
 * Runs the shared life of a list window: wireList must come before the first showing, since the
 * show, close and button handlers all use the controls it stores. The find text is held by
 * reference, so the caller's string must outlive the window and is changed by both searching and
 * showing.
 */
#include "ui/forms/ListWindow.h"

#include "ui/forms/ListFind.h"
#include "ui/kit/CardEditor.h"
#include "ui/kit/FieldRules.h"
#include "ui/kit/SummaryList.h"
#include "ui/seams/Printing.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QShowEvent>

ListWindow::ListWindow(const QString &archivePath, CardEditor *editor, QString &rememberedFind, QWidget *owner)
    : FixedDialog(owner), m_archivePath(archivePath), m_editor(editor), m_remembered(rememberedFind)
{
}

void ListWindow::wireList(const ListControls &controls, const QString &printTitle)
{
    m_controls = controls;
    m_printTitle = printTitle;
    (new FieldRules(this))->enterMovesTo(controls.find, controls.trova); // txtTrovaKeyDown
    connect(controls.trova, &QAbstractButton::clicked, this, &ListWindow::btnTrovaClick);
    connect(controls.stampa, &QAbstractButton::clicked, this, &ListWindow::btnStampaClick);
    connect(controls.chiudi, &QAbstractButton::clicked, this, &ListWindow::btnChiudiClick);
    connect(controls.list, &SummaryList::listDoubleClicked, this, &ListWindow::lstRecordsDblClick);
}

void ListWindow::showEvent(QShowEvent *e)
{
    FixedDialog::showEvent(e);
    // A spontaneous show comes from the window system, as when a minimized window is restored; the
    // find text then stays.
    if (e->spontaneous())
        return;
    m_remembered.clear();
    m_controls.find->clear();
}

void ListWindow::closeEvent(QCloseEvent *e)
{
    m_controls.list->clear();
    FixedDialog::closeEvent(e);
}

void ListWindow::btnTrovaClick()
{
    findInSummaryList(m_controls.list, m_controls.find, m_remembered);
}

void ListWindow::btnStampaClick()
{
    printListSummary(this, QStringLiteral("Riepilogo dati"), m_printTitle, m_controls.list->lines());
}

void ListWindow::btnChiudiClick()
{
    close();
}

void ListWindow::lstRecordsDblClick()
{
    // With no line selected, or when the derived window refuses, nothing is loaded, yet the window
    // still closes.
    if (m_controls.list->selectedRow() >= 0 && mayRecall())
        LoadCardFromLine(m_archivePath, m_controls.list->selectedText(), m_editor, this);
    close();
}
