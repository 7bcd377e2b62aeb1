// A vertical list of real row widgets, driven by three callbacks: the number
// of rows, the creation of a row object and the update that ties a row object
// to a row. Each row object sits in a cell that the list owns; a tap on a cell
// (or keyboard focus on it) selects the row, and the selection is drawn. Every
// cell and every control in a row is a widget of its own, so screen readers
// and the keyboard reach all of them.
#pragma once

#include <QScrollArea>
#include <functional>
#include <vector>

namespace vardolin::gui {

class Qslist : public QScrollArea {
    Q_OBJECT
public:
    using Length = std::function<int()>;
    using CreateItem = std::function<QWidget*()>;
    using UpdateItem = std::function<void(int id, QWidget* item)>;

    Qslist(Length length, CreateItem createItem, UpdateItem updateItem, QWidget* parent = nullptr);

    // Runs the row update again for every row (and adds or drops rows when
    // the row count changed).
    void Refresh();
    // The selected row, -1 when none is.
    int selected() const { return selected_; }
    // Selects row `id` (-1: none) and, with `focus`, moves the keyboard focus
    // to it and scrolls it into view.
    void Select(int id, bool focus = false);
    // The row object of row `id`; nullptr when there is no such row.
    QWidget* item(int id) const;
    int rowCount() const { return static_cast<int>(cells_.size()); }

signals:
    void selectionChanged(int id);

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    class Cell;
    void matchRowCount();
    void updateRow(int id);
    // Notes which rows are in view; with `update`, first updates those that
    // have come into view since the last look.
    void updateRowsComingIntoView(bool update = true);
    void chainTabOrder();

    Length length_;
    CreateItem createItem_;
    UpdateItem updateItem_;
    QWidget* column_;
    std::vector<Cell*> cells_;
    std::vector<bool> inView_;
    int selected_ = -1;
};

} // namespace vardolin::gui
