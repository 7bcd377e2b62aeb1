// One quick-start row: picture | name | "打开".
#pragma once

#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QWidget>
#include <functional>

namespace vardolin::gui {

// Draws an icon scaled into its own space, keeping the picture's aspect, in
// the middle. A null icon draws nothing.
class QsIcon : public QWidget {
    Q_OBJECT
public:
    explicit QsIcon(QWidget* parent = nullptr);
    void setIcon(const QIcon& icon);
    const QIcon& icon() const { return icon_; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QIcon icon_;
};

class QsRow : public QWidget {
    Q_OBJECT
public:
    explicit QsRow(QWidget* parent = nullptr);
    // What "打开" does; the row update replaces it.
    std::function<void()> action;
    QsIcon* icon;
    QLabel* name;
    QPushButton* open;
};

} // namespace vardolin::gui
