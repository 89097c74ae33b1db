#pragma once
// The list of summary lines shared by the search, matches-to-play and ranking
// windows: a model/view list (lists may hold one line per card of a whole
// archive), every entry in "Courier New" 12 black, a fixed item width so that
// whole lines scroll sideways, both scroll bars shown.
#include "Lists.h"

#include <QAbstractListModel>
#include <QFont>
#include <QListView>
#include <QStringList>
#include <functional>
#include <memory>

class QLineEdit;

class SummaryListModel : public QAbstractListModel {
    Q_OBJECT
public:
    explicit SummaryListModel(QObject *parent = nullptr);
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    // Makes a line when the list needs it.
    using LineSource = std::function<QString(int row)>;

    // The lines and the item width in one reset of the model.
    void setContent(QStringList lines, int itemWidth);
    // `count` lines made by `source` when shown, and the item width, in one
    // reset of the model.
    void setContent(int count, LineSource source, int itemWidth);
    int count() const { return m_count; }
    QString line(int row) const;
    // Every line; lines from a source are all made at the first call.
    const QStringList &lines() const;
    int itemWidth() const { return m_itemWidth; }

private:
    int m_count = 0;
    // Lines still to be made; once lines() has made them all, they are in m_lines.
    mutable LineSource m_source;
    mutable QStringList m_lines;
    QFont m_font;
    int m_itemWidth = 0;
    int m_rowHeight = 20;
    // What data() hands out for every entry, made once.
    QVariant m_fontValue, m_colorValue;
};

class SummaryList : public QListView {
    Q_OBJECT
public:
    explicit SummaryList(QWidget *parent = nullptr);

    // Fills the list (from empty), then sets the item width to 1600 and shows
    // the scroll bars.
    void setLines(QStringList lines);
    // The same with lines made only when shown (or when every line is asked for).
    void setLines(int count, SummaryListModel::LineSource source);
    // The same from anything with count() and line(int), kept as long as the
    // list shows its lines.
    template <class Source> void setLinesOf(Source source)
    {
        auto kept = std::make_shared<const Source>(std::move(source));
        setLines(kept->count(), [kept](int row) { return kept->line(row); });
    }
    void clear();
    const QStringList &lines() const { return m_model->lines(); }
    int count() const { return m_model->count(); }
    int itemWidth() const { return m_model->itemWidth(); }
    SummaryListModel *listModel() const { return m_model; }

    // The selected entry, -1 when none.
    int selectedRow() const;
    QString selectedText() const;
    // Selects an entry and brings it into view.
    void selectRow(int row);

signals:
    // A double-click anywhere on the list, on an entry or not; Enter on the
    // list is the same, so that an entry is taken without the mouse.
    void listDoubleClicked();

protected:
    void mouseDoubleClickEvent(QMouseEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;

private:
    SummaryListModel *m_model;
};

// The "Trova" button of the four list windows: the find text of `field`, the
// window's remembered text. On an empty list a plain message box.
void findInSummaryList(SummaryList *list, QLineEdit *field, QString &remembered);
