#include "gui/quickstart/qslist.h"

#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionFocusRect>
#include <QVBoxLayout>

namespace vardolin::gui {

class Qslist::Cell : public QWidget {
public:
    Cell(Qslist* list, int id, QWidget* item) : list_(list), id_(id), item_(item) {
        setObjectName(QStringLiteral("qslistrow"));
        setFocusPolicy(Qt::StrongFocus);
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(4, 2, 4, 2);
        layout->addWidget(item);
    }
    QWidget* item() const { return item_; }
    void setSelected(bool selected) {
        if (selected == selected_)
            return;
        selected_ = selected;
        if (selected) {
            // Text on the highlight takes the highlight's own text colour.
            QPalette p = list_->palette();
            p.setColor(QPalette::WindowText, p.color(QPalette::HighlightedText));
            setPalette(p);
        } else {
            setPalette(QPalette());
        }
        update();
    }
    bool isSelected() const { return selected_; }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        if (selected_)
            painter.fillRect(rect(), palette().brush(QPalette::Highlight));
        if (hasFocus()) {
            QStyleOptionFocusRect option;
            option.initFrom(this);
            option.backgroundColor =
                palette().color(selected_ ? QPalette::Highlight : QPalette::Window);
            style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
        }
    }
    void mousePressEvent(QMouseEvent* event) override {
        if (event->button() == Qt::LeftButton)
            list_->Select(id_, true);
        event->accept();
    }
    void focusInEvent(QFocusEvent* event) override {
        list_->Select(id_);
        QWidget::focusInEvent(event);
        update();
    }
    void focusOutEvent(QFocusEvent* event) override {
        QWidget::focusOutEvent(event);
        update();
    }
    void keyPressEvent(QKeyEvent* event) override {
        const int last = list_->rowCount() - 1;
        int target = -1;
        switch (event->key()) {
        case Qt::Key_Up:
            target = std::max(0, id_ - 1);
            break;
        case Qt::Key_Down:
            target = std::min(last, id_ + 1);
            break;
        case Qt::Key_Home:
            target = 0;
            break;
        case Qt::Key_End:
            target = last;
            break;
        default:
            QWidget::keyPressEvent(event);
            return;
        }
        list_->Select(target, true);
        event->accept();
    }

private:
    Qslist* list_;
    int id_;
    QWidget* item_;
    bool selected_ = false;
};

Qslist::Qslist(Length length, CreateItem createItem, UpdateItem updateItem, QWidget* parent)
    : QScrollArea(parent), length_(std::move(length)), createItem_(std::move(createItem)),
      updateItem_(std::move(updateItem)), column_(new QWidget) {
    column_->setObjectName(QStringLiteral("qslistcolumn"));
    auto* layout = new QVBoxLayout(column_);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addStretch(1);
    setWidget(column_);
    setWidgetResizable(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFocusPolicy(Qt::NoFocus); // the rows take the focus, not the frame around them
    matchRowCount();
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this,
            [this] { updateRowsComingIntoView(); });
}

void Qslist::matchRowCount() {
    const int wanted = std::max(0, length_());
    auto* layout = static_cast<QVBoxLayout*>(column_->layout());
    bool changed = false;
    while (rowCount() > wanted) {
        if (selected_ == rowCount() - 1)
            Select(-1);
        delete cells_.back();
        cells_.pop_back();
        changed = true;
    }
    while (rowCount() < wanted) {
        auto* cell = new Cell(this, rowCount(), createItem_());
        layout->insertWidget(rowCount(), cell);
        cells_.push_back(cell);
        changed = true;
    }
    inView_.assign(cells_.size(), false);
    if (changed)
        chainTabOrder();
}

// Tab goes through the rows in order: a row, then the controls inside it.
void Qslist::chainTabOrder() {
    QWidget* previous = nullptr;
    auto chain = [&previous](QWidget* next) {
        if (previous)
            QWidget::setTabOrder(previous, next);
        previous = next;
    };
    for (Cell* cell : cells_) {
        chain(cell);
        for (QWidget* child : cell->item()->findChildren<QWidget*>())
            if (child->focusPolicy() & Qt::TabFocus)
                chain(child);
    }
}

QWidget* Qslist::item(int id) const {
    if (id < 0 || id >= rowCount())
        return nullptr;
    return cells_[static_cast<std::size_t>(id)]->item();
}

void Qslist::updateRow(int id) {
    Cell* cell = cells_[static_cast<std::size_t>(id)];
    updateItem_(id, cell->item());
    cell->setAccessibleName(cell->item()->accessibleName());
}

void Qslist::Refresh() {
    matchRowCount();
    for (int id = 0; id < rowCount(); ++id)
        updateRow(id);
    updateRowsComingIntoView(false);
}

void Qslist::updateRowsComingIntoView(bool update) {
    if (!isVisible())
        return;
    const QRect shown(column_->mapFrom(viewport(), QPoint(0, 0)), viewport()->size());
    for (std::size_t i = 0; i < cells_.size(); ++i) {
        const bool inView = cells_[i]->geometry().intersects(shown);
        if (update && inView && !inView_[i])
            updateRow(static_cast<int>(i));
        inView_[i] = inView;
    }
}

void Qslist::Select(int id, bool focus) {
    if (id < -1 || id >= rowCount())
        return;
    if (focus && id >= 0) {
        Cell* cell = cells_[static_cast<std::size_t>(id)];
        ensureWidgetVisible(cell, 0, 0);
        cell->setFocus(Qt::OtherFocusReason);
    }
    if (id == selected_)
        return;
    for (std::size_t i = 0; i < cells_.size(); ++i)
        cells_[i]->setSelected(static_cast<int>(i) == id);
    selected_ = id;
    emit selectionChanged(id);
}

void Qslist::showEvent(QShowEvent* event) {
    QScrollArea::showEvent(event);
    // Shown again (the tab was switched back, the window reopened): every row
    // is brought up to date from what it shows now.
    for (int id = 0; id < rowCount(); ++id)
        updateRow(id);
    updateRowsComingIntoView(false);
}

void Qslist::resizeEvent(QResizeEvent* event) {
    QScrollArea::resizeEvent(event);
    updateRowsComingIntoView();
}

} // namespace vardolin::gui
