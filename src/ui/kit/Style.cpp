#include "ui/kit/Style.h"

#include <QAbstractItemView>
#include <QKeyEvent>
#include <QListView>
#include <QStyledItemDelegate>

#include <QPainter>
#include <QPen>
#include <QWidget>

namespace style {

namespace {
// Windows and controls say what they are by their role ("role" property,
// set in their forms or by the window's kind); classes are the program's own
// widgets. Colours keep the values the windows were designed with.
const char kSheet[] = R"(
/* window backgrounds */
QDialog[role="workingWindow"] {
    background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #427aa8, stop:1 #ffffff);
}
QDialog[role="listWindow"], QDialog[role="cardWindow"] {
    background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #4682b4, stop:1 #ffffff);
}
QDialog[role="calculatorWindow"] {
    background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #000000, stop:1 #ffffff);
}
QDialog[role="exportWindow"] { background: #eeeded; }

/* panels */
QFrame[role="panel"] { background-color: rgba(255,255,255,215); border: 1px solid #9bbbd8; border-radius: 12px; }
QFrame[role="toolGroup"] { background-color: #ffffff; border: 1px solid #9bbbd8; border-radius: 10px; }
QFrame[role="instructionBox"] { background-color: #ffffff; border: 1px solid #9bbbd8; border-radius: 14px; }
QFrame[role="whitePanel"] { background: #ffffff; }
QFrame[role="lightGradient"] { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #e6eff8, stop:1 #ffffff); }
QFrame[role="titleBand"] { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #2e6da4, stop:1 #15324f); }
QFrame[role="calcPanel"] { background: white; border: 1px solid #9aa5b1; border-radius: 6px; }
QFrame[role="exportStatusBand"] { background: #6a5acd; }

/* texts */
QLabel[role="bannerTitle"] { color: white; }
QLabel[role="bannerText"] { color: #f0f6fc; }
QLabel[role="instructionTitle"] { color: #1d4f7c; }
QLabel[role="instructionText"] { color: #223344; }
QLabel[role="fieldLabel"] { color: #163a5c; }
QCheckBox[role="fieldLabel"] { color: #163a5c; }
QCheckBox[role="fieldLabel"]::indicator { width: 20px; height: 20px; }
QLabel[role="filterLabel"] { color: #1f3f5f; }
QLabel[role="count"] { color: green; }
QLabel[role="chooserText"] { color: #006400; }
QLabel[role="notice"] { color: #005555; }
QLabel[role="hint"] { color: #a0102c; }
QLabel[role="helpTitle"] { color: #b0102c; }
QLabel[role="rankingTitle"] { color: #800000; }
QLabel[role="footLabel"] { color: black; }
QLabel[role="exportStatus"] { color: white; }
QCheckBox[role="exportOption"] { color: white; }
QLabel[role="calcDisplay"] { color: #10161c; background: transparent; }
QLabel[role="nameBar"] {
    background-color: #0000cd; color: #ffff00; border: 2px solid #ffff00; border-radius: 6px; padding: 0 10px;
}
QLabel[role="statusLine"] {
    background-color: #0000cd; color: white; border: 2px solid #ffff00; border-radius: 4px; padding: 0 8px;
}

/* check boxes, on a window and in a list's rows: a white box in a dark frame
   that reads on any background, ticked or not (the platform's light grey
   frame all but vanished on white), and a dark tick of its own (the
   platform's takes the text's colour, white on the export's dark band) */
QCheckBox::indicator, QAbstractItemView::indicator {
    width: 16px; height: 16px; background: white; border: 1px solid #10203a; border-radius: 3px;
}
QCheckBox::indicator:hover, QAbstractItemView::indicator:hover { background: #eef0fb; }
QCheckBox::indicator:pressed, QAbstractItemView::indicator:pressed { background: #d6daf2; }
QCheckBox::indicator:checked, QAbstractItemView::indicator:checked { image: url(:/art/tick.svg); }
QCheckBox::indicator:disabled, QAbstractItemView::indicator:disabled { background: #e4e7ea; border-color: #8a949e; }
/* a list's box fits the height of its row */
QAbstractItemView::indicator { width: 10px; height: 10px; border-radius: 2px; }
/* radio buttons: a white disc in the same dark frame, the chosen one with a
   dark dot (the platform's faint grey ring all but vanished on the windows'
   light gradients); the ring is two pixels wide (one, drawn round, blurs to
   half its colour), the disc keeps the platform's 14 pixels, so that the text
   stays where it was */
QRadioButton::indicator {
    width: 10px; height: 10px; background: white; border: 2px solid #10203a; border-radius: 7px;
}
QRadioButton::indicator:hover { background: #eef0fb; }
QRadioButton::indicator:pressed { background: #d6daf2; }
QRadioButton::indicator:checked { image: url(:/art/dot.svg); }
QRadioButton::indicator:disabled { background: #e4e7ea; border-color: #8a949e; }

/* push buttons: the look of the picture buttons (blue; grey for the ones
   that close or cancel, role "closeButton"), a yellow ring while focused */
QPushButton {
    color: white; border: 2px solid #0f2a45; border-radius: 9px; padding: 2px 10px;
    background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #3f7fbf, stop:0.5 #245f96, stop:1 #173f66);
}
QPushButton:hover { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #4a8ac8, stop:0.5 #2b6aa3, stop:1 #1c4a78); }
QPushButton:pressed { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #173f66, stop:1 #245f96); }
QPushButton[role="closeButton"] {
    border-color: #262d33;
    background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #6f7b87, stop:0.5 #4e5964, stop:1 #38414a);
}
QPushButton[role="closeButton"]:pressed {
    background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #38414a, stop:1 #4e5964);
}
QPushButton:focus, QPushButton[role="closeButton"]:focus { border: 3px solid #ffd400; }
QPushButton:disabled { color: #d0d4d8; border-color: #8a949e; background: #9aa4ae; }

/* message boxes: plain text buttons, as every other button of the program */
* { dialogbuttonbox-buttons-have-icons: 0; }

/* entry fields and lists */
FocusField { background-color: #f0f8ff; border: 1px solid #87ceeb; padding: 0px 3px; }
FocusField[highlighted="true"] { background-color: #ffff00; }
QPlainTextEdit[role="entry"] { background: white; border: 1px solid #87ceeb; }
QListWidget[role="catalogue"], QListWidget[role="catalogueSelect"] { background: white; border: 1px solid #87ceeb; }
/* A row is either plainly white or plainly selected: the current row keeps
   the white of the others (only its focus frame marks it), the selection is
   dark blue with white text, a little lighter when the list is not focused. */
QListWidget[role="catalogue"]::item, QListWidget[role="catalogueSelect"]::item, SummaryList::item,
QListWidget::item:focus, SummaryList::item:focus, QListWidget::item:hover, SummaryList::item:hover {
    background: white; color: black; }
QListWidget::item:selected, SummaryList::item:selected {
    background: #1c4f8c; color: white; }
QListWidget::item:selected:!active, SummaryList::item:selected:!active {
    background: #3d6ea8; color: white; }
SummaryList { background: white; border: 1px solid #87ceeb; }
/* the export grid: every other row tinted, plainly visible */
ExportGridView { background: white; alternate-background-color: #e4edf7; }
)";
} // namespace

void paintFocusRing(QPainter &p, const QRectF &bounds)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(0x10, 0x10, 0x10), 2));
    p.drawRoundedRect(bounds.adjusted(1, 1, -1, -1), 6, 6);
    p.setPen(QPen(QColor::fromRgba(colors::Yellow), 2));
    p.drawRoundedRect(bounds.adjusted(3, 3, -3, -3), 5, 5);
    p.restore();
}

const QString &sheet()
{
    static const QString s = QString::fromLatin1(kSheet);
    return s;
}

namespace {

// Item views mark their current row with a dotted frame only. The platform
// style fills the focus frame of a view's current item with a tint of the
// selection colour, so that a row nobody selected looked selected.
class PlainCurrentRow : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *p, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QStyleOptionViewItem o(option);
        const bool focused = o.state & QStyle::State_HasFocus;
        o.state &= ~QStyle::State_HasFocus;
        QStyledItemDelegate::paint(p, o, index);
        if (!focused)
            return;
        p->save();
        QPen pen(o.state & QStyle::State_Selected ? QColor(Qt::white) : QColor(0x1c, 0x4f, 0x8c));
        pen.setStyle(Qt::DotLine);
        p->setPen(pen);
        p->setBrush(Qt::NoBrush);
        p->drawRect(o.rect.adjusted(0, 0, -1, -1));
        p->restore();
    }
};

// A list with no selected row takes the first arrow key to select the row the
// view holds as current (the first one once it has the focus) rather than to
// move past a row that, not looking selected, the user never saw as current.
class FirstArrowSelects : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *e) override
    {
        if (e->type() != QEvent::KeyPress)
            return false;
        switch (static_cast<QKeyEvent *>(e)->key()) {
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown: break;
        default: return false;
        }
        auto *view = static_cast<QAbstractItemView *>(watched);
        QAbstractItemModel *model = view->model();
        if (!model || model->rowCount() == 0 || view->selectionModel()->hasSelection())
            return false;
        const QModelIndex current = view->currentIndex();
        const QModelIndex row = current.isValid() ? current : model->index(0, 0);
        view->selectionModel()->setCurrentIndex(row, QItemSelectionModel::ClearAndSelect);
        view->scrollTo(row);
        return true;
    }
};

} // namespace

void apply(QWidget *window)
{
    window->setStyleSheet(sheet());
}

void plainCurrentRows(QWidget *window)
{
    for (QAbstractItemView *view : window->findChildren<QAbstractItemView *>()) {
        const QAbstractItemDelegate *d = view->itemDelegate();
        if (!d || d->metaObject() != &QStyledItemDelegate::staticMetaObject)
            continue; // a delegate of its own, or done at an earlier showing
        view->setItemDelegate(new PlainCurrentRow(view));
        if (qobject_cast<QListView *>(view))
            view->installEventFilter(new FirstArrowSelects(view));
    }
}

} // namespace style

QFont makeFont(const QString &family, int pointSize, bool bold)
{
    QFont f(family);
    f.setPointSize(pointSize);
    f.setBold(bold);
    return f;
}
