// Closing the main window while quick-start windows are open: the program
// runs on (a save still works) until the last of them is closed, then exits
// with 0.
#include "gui/ipsetting/configstore.h"
#include "gui/quickstart/quickstart.h"
#include "gui/shell/mainwindow.h"

#include <QApplication>
#include <QComboBox>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>

using namespace vardolin::gui;

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QTemporaryDir configDir;
    useConfigDirectory(configDir.path().toStdString());
    QWidget* window = startProgram();
    Configdate().Qsconfig_(1).Name = "甲";
    QPointer<QWidget> config, message;
    bool ranAfterMainClosed = false, savedAfterMainClosed = false, ranAfterConfigClosed = false;
    bool timedOut = false;

    QTimer::singleShot(0, [&] {
        qsconfigwindows();
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == QLatin1String("qsconfigwindow"))
                config = w;
        message = Errwindow(QStringLiteral("请选择配置"));
        window->close();
        QTimer::singleShot(100, [&] {
            ranAfterMainClosed = true;
            // A save now refreshes a list that is gone with the main window.
            auto* select = config->findChild<QComboBox*>("Selectqsconfig");
            emit select->textActivated(select->itemText(0));
            for (auto* b : config->findChildren<QPushButton*>())
                if (b->text() == QStringLiteral("提交并保存"))
                    b->click();
            savedAfterMainClosed = !config || !config->isVisible();
            QTimer::singleShot(100, [&] {
                ranAfterConfigClosed = true;
                message->close();
            });
        });
    });
    QTimer::singleShot(20000, [&] {
        timedOut = true;
        app.quit();
    });
    const int status = app.exec();
    const bool ok = status == 0 && ranAfterMainClosed && savedAfterMainClosed &&
                    ranAfterConfigClosed && !timedOut;
    std::printf("%s: status=%d afterMain=%d saved=%d afterConfig=%d timedOut=%d\n",
                ok ? "PASS" : "FAIL", status, ranAfterMainClosed, savedAfterMainClosed,
                ranAfterConfigClosed, timedOut);
    return ok ? 0 : 1;
}
