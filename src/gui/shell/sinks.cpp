#include "gui/shell/sinks.h"

#include "gui/shell/ipcalc.h"

#include <QMetaObject>
#include <QPointer>
#include <QScrollBar>
#include <QTextCursor>
#include <QTextDocument>
#include <QThread>

namespace vardolin::gui {
namespace {

// Runs `apply` on the box's thread: at once when called there, otherwise as a
// queued call that the caller does not wait for.
template <class F> void onGuiThread(QObject* box, F apply) {
    if (!box)
        return;
    if (QThread::currentThread() == box->thread()) {
        apply();
        return;
    }
    QPointer<QObject> guard(box);
    QMetaObject::invokeMethod(
        box,
        [guard, apply] {
            if (guard)
                apply();
        },
        Qt::QueuedConnection);
}

} // namespace

QPlainTextEdit* IpsettingOutPut(const QString& str) {
    QPlainTextEdit* box = ipcalc().IpsettingOutPutWindow;
    onGuiThread(box, [box, str] {
        box->setReadOnly(true);
        box->setPlainText(str);
        box->update();
    });
    return box;
}

QPlainTextEdit* IpsettingOutPut(const std::string& str) {
    return IpsettingOutPut(QString::fromStdString(str));
}

void IpscannerOutPut(const QString& str) {
    QPlainTextEdit* box = ipcalc().IpscannerOutPutWindow;
    onGuiThread(box, [box, str] {
        box->setPlainText(str);
        box->update();
    });
}

void IpscannerOutPut(const std::string& str) {
    IpscannerOutPut(QString::fromStdString(str));
}

void IpscannerOutPutAppend(const QString& str) {
    QPlainTextEdit* box = ipcalc().IpscannerOutPutWindow;
    onGuiThread(box, [box, str] {
        QScrollBar* bar = box->verticalScrollBar();
        const bool atBottom = bar->value() == bar->maximum();
        QTextDocument* doc = box->document();
        // Appending keeps no undo record: like a whole-text write, it starts
        // the box's editing history afresh, and a long scan's lines would
        // otherwise pile up in it.
        doc->setUndoRedoEnabled(false);
        QTextCursor end(doc);
        end.movePosition(QTextCursor::End);
        end.insertText(str);
        doc->setUndoRedoEnabled(true);
        if (atBottom)
            bar->setValue(bar->maximum());
        box->update();
    });
}

void ClearInPut() {
    const auto entries = ipcalc().formEntries();
    for (QLineEdit* e : entries)
        e->clear();
    for (QLineEdit* e : entries)
        e->update();
}

} // namespace vardolin::gui
