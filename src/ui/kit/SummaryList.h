#pragma once
// The list of summary lines shared by the search, matches-to-play and ranking
// windows: a model/view list (lists may hold one line per card of a whole
// archive) whose lines are made as they are shown, every entry in
// "Courier New" 12 black, a fixed item width so that whole lines scroll
// sideways, both scroll bars shown.
#include "core/lists/Lists.h"

#include <QAbstractListModel>
#include <QFont>
#include <QListView>
#include <QStringList>
#include <functional>
#include <memory>

class SummaryListModel : public QAbstractListModel {
    Q_OBJECT
public:
    explicit SummaryListModel(QObject *parent = nullptr);
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;

    // The lines, made by `source` when shown, and the item width, in one
    // reset of the model.
    void setContent(std::shared_ptr<const LineSource> source, int itemWidth);
    int count() const { return m_source->count(); }
    QString line(int row) const { return m_source->line(row); }
    // The lines themselves, for find and print to walk.
    const std::shared_ptr<const LineSource> &source() const { return m_source; }
    int itemWidth() const { return m_itemWidth; }
    // The entries' font; the rows follow its height, keeping the current row
    // and the selection.
    void setFont(const QFont &font);
    const QFont &font() const { return m_font; }

private:
    std::shared_ptr<const LineSource> m_source;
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
    // The same with lines made only when shown, kept as long as the list
    // shows them.
    void setLines(std::shared_ptr<const LineSource> source);
    template <class Source> void setLinesOf(Source source)
    {
        setLines(std::make_shared<const Source>(std::move(source)));
    }
    void clear();
    // The lines, for find and print: they are made one at a time from it.
    const std::shared_ptr<const LineSource> &lines() const { return m_model->source(); }
    int count() const { return m_model->count(); }
    int itemWidth() const { return m_model->itemWidth(); }
    SummaryListModel *listModel() const { return m_model; }

    // Keeps `characters` characters of a line (the labels and the columns up
    // to the score's) inside the list: the entries' font shrinks from
    // "Courier New" 12 as far as it must when the list is narrower than
    // that, down to a floor that stays readable, and grows back with the
    // list. 0: the font stays as designed.
    void keepWholeLines(int characters);
    // The smallest pixel size the entries' font shrinks to.
    static constexpr int kSmallestPixelSize = 10;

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
    // Enter on a selected entry does what a double click does.
    void keyPressEvent(QKeyEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;

private:
    void fitFont();

    SummaryListModel *m_model;
    QFont m_designedFont;
    int m_wholeLine = 0;
};
