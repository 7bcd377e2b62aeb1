// Input that goes through the window system's queue, as real clicks and keys
// do, instead of being sent straight to a widget.
#pragma once

#include <QWidget>
#include <QWindow>
#include <qpa/qwindowsysteminterface.h>

namespace vardolin::testing {

using Async = QWindowSystemInterface::AsynchronousDelivery;

inline void queueClick(QWidget* widget) {
    QWindow* window = widget->window()->windowHandle();
    const QPointF local = widget->mapTo(widget->window(), widget->rect().center());
    const QPointF global = widget->mapToGlobal(widget->rect().center());
    QWindowSystemInterface::handleMouseEvent<Async>(window, local, global, Qt::LeftButton,
                                                    Qt::LeftButton, QEvent::MouseButtonPress);
    QWindowSystemInterface::handleMouseEvent<Async>(window, local, global, Qt::NoButton,
                                                    Qt::LeftButton, QEvent::MouseButtonRelease);
}

inline void queueKey(QWidget* widget, Qt::Key key, const QString& text) {
    QWindow* window = widget->window()->windowHandle();
    QWindowSystemInterface::handleKeyEvent<Async>(window, QEvent::KeyPress, key, Qt::NoModifier,
                                                  text);
    QWindowSystemInterface::handleKeyEvent<Async>(window, QEvent::KeyRelease, key,
                                                  Qt::NoModifier, text);
}

inline void queueClose(QWidget* widget) {
    QWindowSystemInterface::handleCloseEvent<Async>(widget->window()->windowHandle());
}

} // namespace vardolin::testing
